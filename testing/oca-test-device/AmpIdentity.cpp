#include "AmpIdentity.h"

AmpConfiguration::AmpConfiguration(const AmpIdentity &identity)
    : m_identity(identity)
{ }

bool AmpConfiguration::GetModelGUID(std::uint32_t &manufacturerCode, std::uint32_t &modelCode) const
{
    std::uint32_t ignored = 0;
    LinuxOcfConfiguration::GetModelGUID(manufacturerCode, ignored);
    modelCode = m_identity.modelGuid;
    return true;
}

bool AmpConfiguration::SetDeviceName(const std::string &name)
{
    m_identity.deviceName = name;
    return true;
}

IOcfConfigure *AmpHostFactory::CreateConfigurationObject() const
{
    return new AmpConfiguration(m_identity);
}
