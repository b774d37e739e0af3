#pragma once

#include "OcaActuator.h"
#include "OcaLevelDetectionLaw.h"
#include "OcaSettingPatterns.h"

// The level detector of a dynamics processor: its law and its attack, release and hold times
// within fixed bounds. The apply operations are the device's.
class ASTREL_EXPORT OcaDynamicsDetector : public OcaSettingPatterns<OcaActuator>
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 4, { 1, 1, 1, 15 } };

    OcaDynamicsDetector(unsigned int objectNumber, bool lockable, OcaString const &role,
                        OcaList<OcaPort> const &ports, float minAttackTime, float maxAttackTime,
                        float minReleaseTime, float maxReleaseTime, float minHoldTime,
                        float maxHoldTime);

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;

    OCA_DECLARE_HOOKED_SETTING(Law, OcaLevelDetectionLaw, OcaLevelDetectionLaw)
    OCA_DECLARE_RANGED_SETTING(AttackTime, float, float, float)
    OCA_DECLARE_RANGED_SETTING(ReleaseTime, float, float, float)
    OCA_DECLARE_RANGED_SETTING(HoldTime, float, float, float)

private:
    OcaLevelDetectionLaw m_law = OCALEVELDETECTIONLAW_NONE;
    OcaRangedSetting<float> m_attackTime;
    OcaRangedSetting<float> m_releaseTime;
    OcaRangedSetting<float> m_holdTime;
};
