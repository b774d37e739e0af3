#pragma once

#include "OcaActuator.h"
#include "OcaSettingPatterns.h"

// A signal delay in seconds within fixed bounds; the apply operation is the device's.
class ASTREL_EXPORT OcaDelay : public OcaSettingPatterns<OcaActuator>
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 4, { 1, 1, 1, 7 } };

    OcaDelay(unsigned int objectNumber, bool lockable, OcaString const &role,
             OcaList<OcaPort> const &ports, float minimumDelayTime, float maximumDelayTime);

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;

    OCA_DECLARE_RANGED_SETTING(DelayTime, float, float, float)

private:
    OcaRangedSetting<float> m_delayTime;
};
