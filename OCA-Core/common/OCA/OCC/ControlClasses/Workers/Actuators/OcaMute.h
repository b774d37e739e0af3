#pragma once

#include "OcaActuator.h"
#include "OcaMuteState.h"
#include "OcaSettingPatterns.h"

// Muted (1) or unmuted (2); starts muted. SetState takes any value: only the message reader
// limits it to the enumeration's range.
class ASTREL_EXPORT OcaMute : public OcaSettingPatterns<OcaActuator>
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 4, { 1, 1, 1, 2 } };

    OcaMute(unsigned int objectNumber, bool lockable, OcaString const &role,
            OcaList<OcaPort> const &ports);

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;

    virtual OcaStatus GetStateValue(OcaMuteState &state) const;
    virtual OcaStatus SetStateValue(OcaMuteState state) = 0;

    OcaStatus GetState(OcaMuteState &state) const;
    OcaStatus SetState(OcaMuteState state);

    static OcaPropertyDescriptor const &GetStatePropertyDescriptor();

private:
    OcaMuteState m_state = static_cast<OcaMuteState>(1);
};
