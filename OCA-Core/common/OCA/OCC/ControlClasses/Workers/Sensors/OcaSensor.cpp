#include "OcaSensor.h"

#include "OcaMethodTable.h"
#include "OcaPropertyDescriptorDefinition.h"

namespace {
OcaMethodHandler<OcaSensor> const sensorMethods[] = {
    &OcaMethod<&OcaSensor::GetReadingState>,
};
} // namespace

OcaSensor::OcaSensor(unsigned int objectNumber, bool lockable, OcaString const &role,
                     OcaList<OcaPort> const &ports)
    : OcaSettingPatterns<OcaWorker>(objectNumber, lockable, role, ports)
{ }

OcaStatus OcaSensor::Execute(IOcaReader const &reader, IOcaWriter const &writer,
                             unsigned short sessionID, OcaMethodID const &methodID,
                             OcaMessageParameters const &parameters, OcaMessageResponse *response)
{
    OcaMethodCall const call { reader, writer, sessionID, methodID, parameters, response };
    return OcaExecuteLevel<OcaSensor, OcaWorker>(*this, call, OcaMakeMethodTable(sensorMethods));
}

OcaClassID const &OcaSensor::GetClassID() const
{
    return OcaClassIDOf<CLASS_ID>();
}

unsigned short OcaSensor::GetClassVersion() const
{
    return OcaWorker::GetClassVersion();
}

OcaStatus OcaSensor::GetReadingState(OcaSensorReadingState &state) const
{
    return GetHooked(&OcaSensor::GetReadingStateValue, state);
}

void OcaSensor::ReadingStateChanged(OcaSensorReadingState state)
{
    AnnounceReading(OcaPropertyID(3, 1), state);
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaSensor, ReadingState, 3, 1, OCABASEDATATYPE_UINT8, 3, 1, 0, 0)
