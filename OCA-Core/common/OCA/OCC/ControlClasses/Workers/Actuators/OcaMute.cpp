#include "OcaMute.h"

#include "OcaMethodTable.h"
#include "OcaPropertyDescriptorDefinition.h"

namespace {
OcaMethodHandler<OcaMute> const stateMethods[] = {
    &OcaMethod<&OcaMute::GetState>,
    &OcaMethod<&OcaMute::SetState>,
};
} // namespace

OcaMute::OcaMute(unsigned int objectNumber, bool lockable, OcaString const &role,
                 OcaList<OcaPort> const &ports)
    : OcaSettingPatterns<OcaActuator>(objectNumber, lockable, role, ports)
{ }

OcaStatus OcaMute::Execute(IOcaReader const &reader, IOcaWriter const &writer,
                           unsigned short sessionID, OcaMethodID const &methodID,
                           OcaMessageParameters const &parameters, OcaMessageResponse *response)
{
    OcaMethodCall const call { reader, writer, sessionID, methodID, parameters, response };
    return OcaExecuteLevel<OcaMute, OcaActuator>(*this, call, OcaMakeMethodTable(stateMethods));
}

OcaClassID const &OcaMute::GetClassID() const
{
    return OcaClassIDOf<CLASS_ID>();
}

unsigned short OcaMute::GetClassVersion() const
{
    return OcaActuator::GetClassVersion();
}

OcaStatus OcaMute::GetStateValue(OcaMuteState &state) const
{
    state = m_state;
    return OCASTATUS_OK;
}

OcaStatus OcaMute::GetState(OcaMuteState &state) const
{
    return GetHooked(&OcaMute::GetStateValue, state);
}

OcaStatus OcaMute::SetState(OcaMuteState state)
{
    return SetValue(m_state, state, OcaPropertyID(4, 1), &OcaMute::GetStateValue,
                    &OcaMute::SetStateValue);
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaMute, State, 4, 1, OCABASEDATATYPE_UINT8, 4, 1, 4, 2)
