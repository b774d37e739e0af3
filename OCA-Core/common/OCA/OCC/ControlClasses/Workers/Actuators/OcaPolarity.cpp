#include "OcaPolarity.h"

#include "OcaMethodTable.h"
#include "OcaPropertyDescriptorDefinition.h"

namespace {
OcaMethodHandler<OcaPolarity> const stateMethods[] = {
    &OcaMethod<&OcaPolarity::GetState>,
    &OcaMethod<&OcaPolarity::SetState>,
};
} // namespace

OcaPolarity::OcaPolarity(unsigned int objectNumber, bool lockable, OcaString const &role,
                         OcaList<OcaPort> const &ports)
    : OcaSettingPatterns<OcaActuator>(objectNumber, lockable, role, ports)
{ }

OcaStatus OcaPolarity::Execute(IOcaReader const &reader, IOcaWriter const &writer,
                               unsigned short sessionID, OcaMethodID const &methodID,
                               OcaMessageParameters const &parameters, OcaMessageResponse *response)
{
    OcaMethodCall const call { reader, writer, sessionID, methodID, parameters, response };
    return OcaExecuteLevel<OcaPolarity, OcaActuator>(*this, call, OcaMakeMethodTable(stateMethods));
}

OcaClassID const &OcaPolarity::GetClassID() const
{
    return OcaClassIDOf<CLASS_ID>();
}

unsigned short OcaPolarity::GetClassVersion() const
{
    return OcaActuator::GetClassVersion();
}

OcaStatus OcaPolarity::GetStateValue(OcaPolarityState &state) const
{
    state = m_state;
    return OCASTATUS_OK;
}

OcaStatus OcaPolarity::GetState(OcaPolarityState &state) const
{
    return GetHooked(&OcaPolarity::GetStateValue, state);
}

OcaStatus OcaPolarity::SetState(OcaPolarityState state)
{
    return SetValue(m_state, state, OcaPropertyID(4, 1), &OcaPolarity::GetStateValue,
                    &OcaPolarity::SetStateValue);
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaPolarity, State, 4, 1, OCABASEDATATYPE_UINT8, 4, 1, 4, 2)
