#pragma once

#include "OcaActuator.h"
#include "OcaPolarityState.h"
#include "OcaSettingPatterns.h"

// Not inverted (1) or inverted (2); starts not inverted. SetState takes any value: only the message
// reader limits it to the enumeration's range.
class ASTREL_EXPORT OcaPolarity : public OcaSettingPatterns<OcaActuator>
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 4, { 1, 1, 1, 3 } };

    OcaPolarity(unsigned int objectNumber, bool lockable, OcaString const &role,
                OcaList<OcaPort> const &ports);

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;

    virtual OcaStatus GetStateValue(OcaPolarityState &state) const;
    virtual OcaStatus SetStateValue(OcaPolarityState state) = 0;

    OcaStatus GetState(OcaPolarityState &state) const;
    OcaStatus SetState(OcaPolarityState state);

    static OcaPropertyDescriptor const &GetStatePropertyDescriptor();

private:
    OcaPolarityState m_state = static_cast<OcaPolarityState>(1);
};
