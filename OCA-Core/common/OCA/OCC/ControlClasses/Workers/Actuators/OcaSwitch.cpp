#include "OcaSwitch.h"

#include "OcaClassLevel.h"
#include "OcaPropertyDescriptorDefinition.h"

namespace {
OcaMethodHandler<OcaSwitch> const switchMethods[] = {
    &OcaMethodEntry<&OcaSwitch::GetPosition>,         &OcaMethodEntry<&OcaSwitch::SetPosition>,
    &OcaMethodEntry<&OcaSwitch::GetPositionName>,     &OcaMethodEntry<&OcaSwitch::SetPositionName>,
    &OcaMethodEntry<&OcaSwitch::GetPositionNames>,    &OcaMethodEntry<&OcaSwitch::SetPositionNames>,
    &OcaMethodEntry<&OcaSwitch::GetPositionEnabled>,  &OcaMethodEntry<&OcaSwitch::SetPositionEnabled>,
    &OcaMethodEntry<&OcaSwitch::GetPositionEnableds>, &OcaMethodEntry<&OcaSwitch::SetPositionEnableds>,
};
} // namespace

OcaSwitch::OcaSwitch(unsigned int objectNumber, bool lockable, OcaString const &role,
                     OcaList<OcaPort> const &ports, unsigned short minimumPosition,
                     unsigned short maximumPosition, OcaList<OcaString> const &positionNames,
                     OcaList<bool> const &positionEnables)
    : OcaSettingPatterns<OcaActuator>(objectNumber, lockable, role, ports)
    , m_position(minimumPosition)
    , m_minimumPosition(minimumPosition)
    , m_maximumPosition(maximumPosition)
    , m_positionNames(positionNames)
    , m_positionEnables(positionEnables)
{ }

OCA_DEFINE_CLASS_LEVEL(OcaSwitch, OcaActuator, OcaMakeMethodTable(switchMethods))

template<typename E>
E const *OcaSwitch::Entry(OcaList<E> const &list, unsigned short position) const
{
    if (!InRange(position, m_minimumPosition, m_maximumPosition)) {
        return nullptr;
    }
    unsigned int const index = static_cast<unsigned int>(position - m_minimumPosition);
    return index < list.GetCount() ? &list.GetItem(static_cast<unsigned short>(index)) : nullptr;
}

OcaStatus OcaSwitch::GetPositionValue(unsigned short &position) const
{
    position = m_position;
    return OCASTATUS_OK;
}

OcaStatus OcaSwitch::GetPositionNameValue(unsigned short position, OcaString &name) const
{
    OcaString const *entry = Entry(m_positionNames, position);
    if (entry == nullptr) {
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    name = *entry;
    return OCASTATUS_OK;
}

OcaStatus OcaSwitch::GetPositionNamesValue(OcaList<OcaString> &names) const
{
    names = m_positionNames;
    return OCASTATUS_OK;
}

OcaStatus OcaSwitch::GetPositionEnabledValue(unsigned short position, bool &enabled) const
{
    bool const *entry = Entry(m_positionEnables, position);
    if (entry == nullptr) {
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    enabled = *entry;
    return OCASTATUS_OK;
}

OcaStatus OcaSwitch::GetPositionEnabledsValue(OcaList<bool> &enableds) const
{
    enableds = m_positionEnables;
    return OCASTATUS_OK;
}

OcaStatus OcaSwitch::GetPosition(unsigned short &position, unsigned short &minimum,
                                 unsigned short &maximum) const
{
    return GetRanged(&OcaSwitch::GetPositionValue, position, m_minimumPosition, m_maximumPosition,
                     minimum, maximum);
}

OcaStatus OcaSwitch::SetPosition(unsigned short position)
{
    return SetRanged(m_position, position, m_minimumPosition, m_maximumPosition,
                     OcaPropertyID(4, 1), &OcaSwitch::GetPositionValue,
                     &OcaSwitch::SetPositionValue);
}

OcaStatus OcaSwitch::GetPositionName(unsigned short position, OcaString &name) const
{
    MutexGuard guard(*this);
    return GetPositionNameValue(position, name);
}

OcaStatus OcaSwitch::SetPositionName(unsigned short position, OcaString const &name)
{
    return SetListEntry(m_positionNames, position, m_minimumPosition, m_maximumPosition, name,
                        OcaPropertyID(4, 2), &OcaSwitch::GetPositionNameValue,
                        &OcaSwitch::SetPositionNameValue, &OcaSwitch::GetPositionNamesValue);
}

OcaStatus OcaSwitch::GetPositionNames(OcaList<OcaString> &names) const
{
    return GetHooked(&OcaSwitch::GetPositionNamesValue, names);
}

OcaStatus OcaSwitch::SetPositionNames(OcaList<OcaString> const &names)
{
    return SetWholeList(m_positionNames, names, OcaPropertyID(4, 2),
                        &OcaSwitch::GetPositionNamesValue, &OcaSwitch::SetPositionNamesValue);
}

OcaStatus OcaSwitch::GetPositionEnabled(unsigned short position, bool &enabled) const
{
    MutexGuard guard(*this);
    return GetPositionEnabledValue(position, enabled);
}

OcaStatus OcaSwitch::SetPositionEnabled(unsigned short position, bool enabled)
{
    return SetListEntry(m_positionEnables, position, m_minimumPosition, m_maximumPosition, enabled,
                        OcaPropertyID(4, 3), &OcaSwitch::GetPositionEnabledValue,
                        &OcaSwitch::SetPositionEnabledValue, &OcaSwitch::GetPositionEnabledsValue);
}

OcaStatus OcaSwitch::GetPositionEnableds(OcaList<bool> &enableds) const
{
    return GetHooked(&OcaSwitch::GetPositionEnabledsValue, enableds);
}

OcaStatus OcaSwitch::SetPositionEnableds(OcaList<bool> const &enableds)
{
    return SetWholeList(m_positionEnables, enableds, OcaPropertyID(4, 3),
                        &OcaSwitch::GetPositionEnabledsValue, &OcaSwitch::SetPositionEnabledsValue);
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaSwitch, Position, 4, 1, OCABASEDATATYPE_UINT16, 4, 1, 4, 2)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaSwitch, PositionNames, 4, 2, OCABASEDATATYPE_NONE, 4, 5, 4, 6)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaSwitch, PositionEnable, 4, 3, OCABASEDATATYPE_NONE, 4, 9, 4, 10)
