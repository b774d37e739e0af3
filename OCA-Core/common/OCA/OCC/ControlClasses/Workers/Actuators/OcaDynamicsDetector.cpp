#include "OcaDynamicsDetector.h"

#include "OcaClassLevel.h"
#include "OcaPropertyDescriptorDefinition.h"

namespace {
OcaMethodHandler<OcaDynamicsDetector> const detectorMethods[] = {
    &OcaMethodEntry<&OcaDynamicsDetector::GetLaw>,
    &OcaMethodEntry<&OcaDynamicsDetector::SetLaw>,
    &OcaMethodEntry<&OcaDynamicsDetector::GetAttackTime>,
    &OcaMethodEntry<&OcaDynamicsDetector::SetAttackTime>,
    &OcaMethodEntry<&OcaDynamicsDetector::GetReleaseTime>,
    &OcaMethodEntry<&OcaDynamicsDetector::SetReleaseTime>,
    &OcaMethodEntry<&OcaDynamicsDetector::GetHoldTime>,
    &OcaMethodEntry<&OcaDynamicsDetector::SetHoldTime>,
};
} // namespace

OcaDynamicsDetector::OcaDynamicsDetector(unsigned int objectNumber, bool lockable,
                                         OcaString const &role, OcaList<OcaPort> const &ports,
                                         float minAttackTime, float maxAttackTime,
                                         float minReleaseTime, float maxReleaseTime,
                                         float minHoldTime, float maxHoldTime)
    : OcaSettingPatterns<OcaActuator>(objectNumber, lockable, role, ports)
    , m_attackTime(minAttackTime, maxAttackTime)
    , m_releaseTime(minReleaseTime, maxReleaseTime)
    , m_holdTime(minHoldTime, maxHoldTime)
{ }

OCA_DEFINE_CLASS_LEVEL(OcaDynamicsDetector, OcaActuator, OcaMakeMethodTable(detectorMethods))

OCA_DEFINE_HOOKED_SETTING(OcaDynamicsDetector, Law, OcaLevelDetectionLaw, OcaLevelDetectionLaw,
                          m_law, 4, 1)
OCA_DEFINE_RANGED_SETTING(OcaDynamicsDetector, AttackTime, float, float, float, m_attackTime, 4, 2)
OCA_DEFINE_RANGED_SETTING(OcaDynamicsDetector, ReleaseTime, float, float, float, m_releaseTime, 4,
                          3)
OCA_DEFINE_RANGED_SETTING(OcaDynamicsDetector, HoldTime, float, float, float, m_holdTime, 4, 4)

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaDynamicsDetector, Law, 4, 1, OCABASEDATATYPE_UINT8, 4, 1, 4, 2)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaDynamicsDetector, AttackTime, 4, 2, OCABASEDATATYPE_FLOAT32, 4, 3,
                               4, 4)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaDynamicsDetector, ReleaseTime, 4, 3, OCABASEDATATYPE_FLOAT32, 4,
                               5, 4, 6)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaDynamicsDetector, HoldTime, 4, 4, OCABASEDATATYPE_FLOAT32, 4, 7,
                               4, 8)
