#pragma once

#include "OcaActuator.h"
#include "OcaBaseDataType.h"
#include "OcaMethodTable.h"
#include "OcaSettingPatterns.h"

// A two-valued state actuator of class ID 1.1.1.Index, starting at state 1. SetState takes
// any value: only the message reader limits it to the enumeration's range.
template<typename State, unsigned short Index>
class OcaStateActuator : public OcaSettingPatterns<OcaActuator>
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 4, { 1, 1, 1, Index } };

    OcaStateActuator(unsigned int objectNumber, bool lockable, OcaString const &role,
                     OcaList<OcaPort> const &ports)
        : OcaSettingPatterns<OcaActuator>(objectNumber, lockable, role, ports)
    { }

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override
    {
        static OcaMethodHandler<OcaStateActuator> const methods[] = {
            &OcaMethodEntry<&OcaStateActuator::GetState>,
            &OcaMethodEntry<&OcaStateActuator::SetState>,
        };
        OcaMethodCall const call { reader, writer, sessionID, methodID, parameters, response };
        return OcaExecuteLevel<OcaStateActuator, OcaActuator>(*this, call,
                                                              OcaMakeMethodTable(methods));
    }
    OcaClassID const &GetClassID() const override { return OcaClassIDOf<CLASS_ID>(); }
    unsigned short GetClassVersion() const override { return OcaActuator::GetClassVersion(); }

    virtual OcaStatus GetStateValue(State &state) const
    {
        state = m_state;
        return OCASTATUS_OK;
    }
    virtual OcaStatus SetStateValue(State state) = 0;

    OcaStatus GetState(State &state) const
    {
        return GetHooked(&OcaStateActuator::GetStateValue, state);
    }
    OcaStatus SetState(State state)
    {
        return SetValue(m_state, state, OcaPropertyID(4, 1), &OcaStateActuator::GetStateValue,
                        &OcaStateActuator::SetStateValue);
    }

    static OcaPropertyDescriptor const &GetStatePropertyDescriptor()
    {
        static OcaPropertyDescriptor const descriptor(OcaPropertyID(4, 1), OCABASEDATATYPE_UINT8,
                                                      OcaMethodID(4, 1), OcaMethodID(4, 2));
        return descriptor;
    }

private:
    State m_state = static_cast<State>(1);
};
