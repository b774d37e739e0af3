#include "OcaBooleanActuator.h"

#include "OcaClassLevel.h"
#include "OcaPropertyDescriptorDefinition.h"

namespace {
OcaMethodHandler<OcaBooleanActuator> const booleanActuatorMethods[] = {
    &OcaMethodEntry<&OcaBooleanActuator::GetSetting>,
    &OcaMethodEntry<&OcaBooleanActuator::SetSetting>,
};
} // namespace

OcaBooleanActuator::OcaBooleanActuator(unsigned int objectNumber, bool lockable,
                                       OcaString const &role, OcaList<OcaPort> const &ports)
    : OcaSettingPatterns<OcaBasicActuator>(objectNumber, lockable, role, ports)
{ }

OCA_DEFINE_CLASS_LEVEL(OcaBooleanActuator, OcaBasicActuator,
                       OcaMakeMethodTable(booleanActuatorMethods))

OCA_DEFINE_HOOKED_SETTING(OcaBooleanActuator, Setting, bool, bool, m_setting, 5, 1)

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaBooleanActuator, Setting, 5, 1, OCABASEDATATYPE_BOOLEAN, 5, 1, 5,
                               2)
