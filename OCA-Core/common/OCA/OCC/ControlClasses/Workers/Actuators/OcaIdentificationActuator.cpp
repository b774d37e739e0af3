#include "OcaIdentificationActuator.h"

#include "OcaMethodTable.h"
#include "OcaPropertyDescriptorDefinition.h"

namespace {
OcaMethodHandler<OcaIdentificationActuator> const identificationMethods[] = {
    &OcaMethod<&OcaIdentificationActuator::GetActive>,
    &OcaMethod<&OcaIdentificationActuator::SetActive>,
};
} // namespace

OcaIdentificationActuator::OcaIdentificationActuator(unsigned int objectNumber, bool lockable,
                                                     OcaString const &role,
                                                     OcaList<OcaPort> const &ports)
    : OcaSettingPatterns<OcaActuator>(objectNumber, lockable, role, ports)
{ }

OcaStatus OcaIdentificationActuator::Execute(IOcaReader const &reader, IOcaWriter const &writer,
                                             unsigned short sessionID, OcaMethodID const &methodID,
                                             OcaMessageParameters const &parameters,
                                             OcaMessageResponse *response)
{
    OcaMethodCall const call { reader, writer, sessionID, methodID, parameters, response };
    return OcaExecuteLevel<OcaIdentificationActuator, OcaActuator>(
        *this, call, OcaMakeMethodTable(identificationMethods));
}

OcaClassID const &OcaIdentificationActuator::GetClassID() const
{
    return OcaClassIDOf<CLASS_ID>();
}

unsigned short OcaIdentificationActuator::GetClassVersion() const
{
    return OcaActuator::GetClassVersion();
}

OcaStatus OcaIdentificationActuator::GetActiveValue(bool &active) const
{
    active = m_active;
    return OCASTATUS_OK;
}

OcaStatus OcaIdentificationActuator::GetActive(bool &active) const
{
    return GetHooked(&OcaIdentificationActuator::GetActiveValue, active);
}

OcaStatus OcaIdentificationActuator::SetActive(bool active)
{
    return SetValue(m_active, active, OcaPropertyID(4, 1),
                    &OcaIdentificationActuator::GetActiveValue,
                    &OcaIdentificationActuator::SetActiveValue);
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaIdentificationActuator, Active, 4, 1, OCABASEDATATYPE_BOOLEAN, 4,
                               1, 4, 2)
