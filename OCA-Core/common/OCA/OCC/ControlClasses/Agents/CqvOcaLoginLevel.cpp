#include "CqvOcaLoginLevel.h"

#include "OcaClassLevel.h"
#include "OcaPropertyDescriptorDefinition.h"

namespace {
OcaMethodHandler<CqvOcaLoginLevel> const loginLevelMethods[] = {
    &OcaMethodEntry<&CqvOcaLoginLevel::GetLoginLevel>,
    &OcaMethodEntry<&CqvOcaLoginLevel::SetLoginLevel>,
};
} // namespace

CqvOcaLoginLevel::CqvOcaLoginLevel(unsigned int objectNumber, bool lockable, OcaString const &role,
                                   qvOcaLoginLevel loginLevel)
    : OcaSettingPatterns<OcaAgent>(objectNumber, lockable, role)
    , m_loginLevel(loginLevel)
{ }

OCA_DEFINE_CLASS_LEVEL(CqvOcaLoginLevel, OcaAgent, OcaMakeMethodTable(loginLevelMethods))

OcaStatus CqvOcaLoginLevel::GetLoginLevelValue(qvOcaLoginLevel &loginLevel) const
{
    loginLevel = m_loginLevel;
    return OCASTATUS_OK;
}

OcaStatus CqvOcaLoginLevel::GetLoginLevel(qvOcaLoginLevel &loginLevel) const
{
    return GetHooked(&CqvOcaLoginLevel::GetLoginLevelValue, loginLevel);
}

OcaStatus CqvOcaLoginLevel::SetLoginLevel(qvOcaLoginLevel loginLevel)
{
    return SetValue(m_loginLevel, loginLevel, OcaPropertyID(3, 1),
                    &CqvOcaLoginLevel::GetLoginLevelValue, &CqvOcaLoginLevel::SetLoginLevelValue,
                    false);
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(CqvOcaLoginLevel, LoginLevel, 3, 1, OCABASEDATATYPE_UINT8, 3, 1, 0,
                               0)
