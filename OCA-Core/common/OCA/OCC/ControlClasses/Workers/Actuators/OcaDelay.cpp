#include "OcaDelay.h"

#include "OcaClassLevel.h"
#include "OcaPropertyDescriptorDefinition.h"

namespace {
OcaMethodHandler<OcaDelay> const delayMethods[] = {
    &OcaMethodEntry<&OcaDelay::GetDelayTime>,
    &OcaMethodEntry<&OcaDelay::SetDelayTime>,
};
} // namespace

OcaDelay::OcaDelay(unsigned int objectNumber, bool lockable, OcaString const &role,
                   OcaList<OcaPort> const &ports, float minimumDelayTime, float maximumDelayTime)
    : OcaSettingPatterns<OcaActuator>(objectNumber, lockable, role, ports)
    , m_delayTime(minimumDelayTime, maximumDelayTime)
{ }

OCA_DEFINE_CLASS_LEVEL(OcaDelay, OcaActuator, OcaMakeMethodTable(delayMethods))

OCA_DEFINE_RANGED_SETTING(OcaDelay, DelayTime, float, float, float, m_delayTime, 4, 1)

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaDelay, DelayTime, 4, 1, OCABASEDATATYPE_FLOAT32, 4, 1, 4, 2)
