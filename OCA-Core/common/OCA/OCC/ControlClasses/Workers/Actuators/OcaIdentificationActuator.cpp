#include "OcaIdentificationActuator.h"

#include "OcaClassLevel.h"
#include "OcaPropertyDescriptorDefinition.h"

namespace {
OcaMethodHandler<OcaIdentificationActuator> const identificationMethods[] = {
    &OcaMethodEntry<&OcaIdentificationActuator::GetActive>,
    &OcaMethodEntry<&OcaIdentificationActuator::SetActive>,
};
} // namespace

OcaIdentificationActuator::OcaIdentificationActuator(unsigned int objectNumber, bool lockable,
                                                     OcaString const &role,
                                                     OcaList<OcaPort> const &ports)
    : OcaSettingPatterns<OcaActuator>(objectNumber, lockable, role, ports)
{ }

OCA_DEFINE_CLASS_LEVEL(OcaIdentificationActuator, OcaActuator,
                       OcaMakeMethodTable(identificationMethods))

OcaStatus OcaIdentificationActuator::GetActiveValue(bool &active) const
{
    active = m_active;
    return OCASTATUS_OK;
}

OcaStatus OcaIdentificationActuator::GetActive(bool &active) const
{
    return GetHooked(&OcaIdentificationActuator::GetActiveValue, active);
}

OcaStatus OcaIdentificationActuator::SetActive(bool active)
{
    return SetValue(m_active, active, OcaPropertyID(4, 1),
                    &OcaIdentificationActuator::GetActiveValue,
                    &OcaIdentificationActuator::SetActiveValue);
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaIdentificationActuator, Active, 4, 1, OCABASEDATATYPE_BOOLEAN, 4,
                               1, 4, 2)
