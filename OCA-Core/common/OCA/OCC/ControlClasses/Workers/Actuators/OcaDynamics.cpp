#include "OcaDynamics.h"

#include "OcaClassLevel.h"
#include "OcaPropertyDescriptorDefinition.h"

namespace {
// The ceiling is property 4.11 and the floor 4.12, but the floor's methods come first.
OcaMethodHandler<OcaDynamics> const dynamicsMethods[] = {
    &OcaMethodEntry<&OcaDynamics::GetTriggered>,
    &OcaMethodEntry<&OcaDynamics::GetDynamicGain>,
    &OcaMethodEntry<&OcaDynamics::GetFunction>,
    &OcaMethodEntry<&OcaDynamics::SetFunction>,
    &OcaMethodEntry<&OcaDynamics::GetRatio>,
    &OcaMethodEntry<&OcaDynamics::SetRatio>,
    &OcaMethodEntry<&OcaDynamics::GetThreshold>,
    &OcaMethodEntry<&OcaDynamics::SetThreshold>,
    &OcaMethodEntry<&OcaDynamics::GetThresholdPresentationUnits>,
    &OcaMethodEntry<&OcaDynamics::SetThresholdPresentationUnits>,
    &OcaMethodEntry<&OcaDynamics::GetDetectionLaw>,
    &OcaMethodEntry<&OcaDynamics::SetDetectionLaw>,
    &OcaMethodEntry<&OcaDynamics::GetAttackTime>,
    &OcaMethodEntry<&OcaDynamics::SetAttackTime>,
    &OcaMethodEntry<&OcaDynamics::GetReleaseTime>,
    &OcaMethodEntry<&OcaDynamics::SetReleaseTime>,
    &OcaMethodEntry<&OcaDynamics::GetHoldTime>,
    &OcaMethodEntry<&OcaDynamics::SetHoldTime>,
    &OcaMethodEntry<&OcaDynamics::GetDynamicGainFloor>,
    &OcaMethodEntry<&OcaDynamics::SetDynamicGainFloor>,
    &OcaMethodEntry<&OcaDynamics::GetDynamicGainCeiling>,
    &OcaMethodEntry<&OcaDynamics::SetDynamicGainCeiling>,
    &OcaMethodEntry<&OcaDynamics::GetKneeParameter>,
    &OcaMethodEntry<&OcaDynamics::SetKneeParameter>,
};
} // namespace

OcaDynamics::OcaDynamics(unsigned int objectNumber, bool lockable, OcaString const &role,
                         OcaList<OcaPort> const &ports, float minRatio, float maxRatio,
                         float minThreshold, float maxThreshold, float minAttackTime,
                         float maxAttackTime, float minReleaseTime, float maxReleaseTime,
                         float minHoldTime, float maxHoldTime, float minDynamicGainCeiling,
                         float maxDynamicGainCeiling, float minDynamicGainFloor,
                         float maxDynamicGainFloor, float minKneeParameter, float maxKneeParameter)
    : OcaSettingPatterns<OcaActuator>(objectNumber, lockable, role, ports)
    , m_ratio(minRatio, maxRatio)
    , m_threshold(OcaDBr(0.0f, minThreshold), minThreshold, maxThreshold)
    , m_attackTime(minAttackTime, maxAttackTime)
    , m_releaseTime(minReleaseTime, maxReleaseTime)
    , m_holdTime(minHoldTime, maxHoldTime)
    , m_dynamicGainFloor(minDynamicGainFloor, maxDynamicGainFloor)
    , m_dynamicGainCeiling(minDynamicGainCeiling, maxDynamicGainCeiling)
    , m_kneeParameter(minKneeParameter, maxKneeParameter)
{ }

OCA_DEFINE_CLASS_LEVEL(OcaDynamics, OcaActuator, OcaMakeMethodTable(dynamicsMethods))

OcaStatus OcaDynamics::GetTriggered(bool &triggered) const
{
    return GetHooked(&OcaDynamics::GetTriggeredValue, triggered);
}

OcaStatus OcaDynamics::GetDynamicGain(float &gain) const
{
    return GetHooked(&OcaDynamics::GetDynamicGainValue, gain);
}

void OcaDynamics::TriggeredChanged(bool triggered)
{
    ReportPropertyChanged(OcaPropertyID(4, 1), triggered, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
}

void OcaDynamics::DynamicGainChanged(float gain)
{
    ReportPropertyChanged(OcaPropertyID(4, 2), gain, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
}

OCA_DEFINE_HOOKED_SETTING(OcaDynamics, Function, OcaDynamicsFunction, OcaDynamicsFunction,
                          m_function, 4, 3)
OCA_DEFINE_RANGED_SETTING(OcaDynamics, Ratio, float, float, float, m_ratio, 4, 4)
OCA_DEFINE_RANGED_SETTING(OcaDynamics, Threshold, OcaDBr, float, OcaDBr const &, m_threshold, 4, 5)
OCA_DEFINE_HOOKED_SETTING(OcaDynamics, ThresholdPresentationUnits, OcaPresentationUnit,
                          OcaPresentationUnit, m_thresholdPresentationUnits, 4, 6)
OCA_DEFINE_HOOKED_SETTING(OcaDynamics, DetectionLaw, OcaLevelDetectionLaw, OcaLevelDetectionLaw,
                          m_detectionLaw, 4, 7)
OCA_DEFINE_RANGED_SETTING(OcaDynamics, AttackTime, float, float, float, m_attackTime, 4, 8)
OCA_DEFINE_RANGED_SETTING(OcaDynamics, ReleaseTime, float, float, float, m_releaseTime, 4, 9)
OCA_DEFINE_RANGED_SETTING(OcaDynamics, HoldTime, float, float, float, m_holdTime, 4, 10)
OCA_DEFINE_RANGED_SETTING(OcaDynamics, DynamicGainCeiling, float, float, float,
                          m_dynamicGainCeiling, 4, 11)
OCA_DEFINE_RANGED_SETTING(OcaDynamics, DynamicGainFloor, float, float, float, m_dynamicGainFloor, 4,
                          12)
OCA_DEFINE_RANGED_SETTING(OcaDynamics, KneeParameter, float, float, float, m_kneeParameter, 4, 13)

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaDynamics, Triggered, 4, 1, OCABASEDATATYPE_BOOLEAN, 4, 1, 0, 0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaDynamics, DynamicGain, 4, 2, OCABASEDATATYPE_FLOAT32, 4, 2, 0, 0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaDynamics, Function, 4, 3, OCABASEDATATYPE_UINT8, 4, 3, 4, 4)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaDynamics, Ratio, 4, 4, OCABASEDATATYPE_FLOAT32, 4, 5, 4, 6)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaDynamics, Threshold, 4, 5, OCABASEDATATYPE_NONE, 4, 7, 4, 8)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaDynamics, ThresholdPresentationUnits, 4, 6, OCABASEDATATYPE_UINT8,
                               4, 9, 4, 10)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaDynamics, DetectionLaw, 4, 7, OCABASEDATATYPE_UINT8, 4, 11, 4, 12)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaDynamics, AttackTime, 4, 8, OCABASEDATATYPE_FLOAT32, 4, 13, 4, 14)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaDynamics, ReleaseTime, 4, 9, OCABASEDATATYPE_FLOAT32, 4, 15, 4,
                               16)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaDynamics, HoldTime, 4, 10, OCABASEDATATYPE_FLOAT32, 4, 17, 4, 18)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaDynamics, DynamicGainCeiling, 4, 11, OCABASEDATATYPE_FLOAT32, 4,
                               21, 4, 22)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaDynamics, DynamicGainFloor, 4, 12, OCABASEDATATYPE_FLOAT32, 4, 19,
                               4, 20)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaDynamics, KneeParameter, 4, 13, OCABASEDATATYPE_FLOAT32, 4, 23, 4,
                               24)
