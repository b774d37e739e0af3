#pragma once

#include "OcaActuator.h"
#include "OcaDynamicsFunction.h"
#include "OcaLevelDetectionLaw.h"
#include "OcaPresentationUnit.h"
#include "OcaSettingPatterns.h"

// A dynamics processor (compressor, limiter, expander, gate, AGC): function, ratio,
// threshold, its presentation unit, detection law, times, gain ceiling and floor and knee,
// each numeric setting within fixed bounds. Whether it acts (Triggered) and its gain come
// from the device alone, which reports their changes.
class ASTREL_EXPORT OcaDynamics : public OcaSettingPatterns<OcaActuator>
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 4, { 1, 1, 1, 14 } };

    // The limits in pairs; note the ceiling's before the floor's.
    OcaDynamics(unsigned int objectNumber, bool lockable, OcaString const &role,
                OcaList<OcaPort> const &ports, float minRatio, float maxRatio, float minThreshold,
                float maxThreshold, float minAttackTime, float maxAttackTime, float minReleaseTime,
                float maxReleaseTime, float minHoldTime, float maxHoldTime,
                float minDynamicGainCeiling, float maxDynamicGainCeiling, float minDynamicGainFloor,
                float maxDynamicGainFloor, float minKneeParameter, float maxKneeParameter);

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;

    virtual OcaStatus GetTriggeredValue(bool &triggered) const = 0;
    virtual OcaStatus GetDynamicGainValue(float &gain) const = 0;
    OCA_DECLARE_HOOKED_SETTING(Function, OcaDynamicsFunction, OcaDynamicsFunction)
    OCA_DECLARE_RANGED_SETTING(Ratio, float, float, float)
    // Bounded by its actual level; equal to another of the same actual level.
    OCA_DECLARE_RANGED_SETTING(Threshold, OcaDBr, float, OcaDBr const &)
    OCA_DECLARE_HOOKED_SETTING(ThresholdPresentationUnits, OcaPresentationUnit, OcaPresentationUnit)
    OCA_DECLARE_HOOKED_SETTING(DetectionLaw, OcaLevelDetectionLaw, OcaLevelDetectionLaw)
    OCA_DECLARE_RANGED_SETTING(AttackTime, float, float, float)
    OCA_DECLARE_RANGED_SETTING(ReleaseTime, float, float, float)
    OCA_DECLARE_RANGED_SETTING(HoldTime, float, float, float)
    OCA_DECLARE_RANGED_SETTING(DynamicGainFloor, float, float, float)
    OCA_DECLARE_RANGED_SETTING(DynamicGainCeiling, float, float, float)
    OCA_DECLARE_RANGED_SETTING(KneeParameter, float, float, float)

    OcaStatus GetTriggered(bool &triggered) const;
    OcaStatus GetDynamicGain(float &gain) const;
    // For the device: each call sends the event, whatever the last value was.
    void TriggeredChanged(bool triggered);
    void DynamicGainChanged(float gain);

    static OcaPropertyDescriptor const &GetTriggeredPropertyDescriptor();
    static OcaPropertyDescriptor const &GetDynamicGainPropertyDescriptor();

private:
    OcaDynamicsFunction m_function = OCADYNAMICSFUNCTION_NONE;
    OcaRangedSetting<float> m_ratio;
    OcaRangedSetting<OcaDBr, float> m_threshold;
    OcaPresentationUnit m_thresholdPresentationUnits = OCAPRESENTATIONUNIT_DBU;
    OcaLevelDetectionLaw m_detectionLaw = OCALEVELDETECTIONLAW_NONE;
    OcaRangedSetting<float> m_attackTime;
    OcaRangedSetting<float> m_releaseTime;
    OcaRangedSetting<float> m_holdTime;
    OcaRangedSetting<float> m_dynamicGainFloor;
    OcaRangedSetting<float> m_dynamicGainCeiling;
    OcaRangedSetting<float> m_kneeParameter;
};
