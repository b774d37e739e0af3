#include "LinuxOcfConfiguration.h"

#include "OcfLog.h"

#ifndef ASTREL_MANUFACTURER_OUI
#define ASTREL_MANUFACTURER_OUI 0x000000
#endif

static_assert((ASTREL_MANUFACTURER_OUI) >= 0 && (ASTREL_MANUFACTURER_OUI) <= 0xFFFFFF,
              "the manufacturer OUI has 24 bits");

bool LinuxOcfConfiguration::Initialize()
{
    InitializeConfigFileLocation();
    return RetrieveConfiguration();
}

void LinuxOcfConfiguration::Terminate() { }

bool LinuxOcfConfiguration::InitializeConfigFileLocation()
{
    const std::string &name = m_configFileName;
    const bool driveForm = name.size() > 1 && name[1] == ':';
    const bool networkForm = name.size() > 1 && name[0] == '\\' && name[1] == '\\';
    m_configFileLocation = driveForm || networkForm ? name : std::string();
    return true;
}

bool LinuxOcfConfiguration::RetrieveConfiguration()
{
    m_modelGUID = (static_cast<std::uint64_t>(ASTREL_MANUFACTURER_OUI) << 32) | ModelCode;
    m_manufacturer = "Quorvel";
    m_modelName.clear();
    m_modelVersion.clear();
    m_serialNumber.clear();
    m_deviceName = "Quorvel Remote";
    m_role.clear();
    m_userInventoryCode.clear();
    m_enabled = true;
    m_resetCause = ResetCausePowerOn;
    return true;
}

bool LinuxOcfConfiguration::AddPsk(const std::string &, const std::uint8_t *, std::uint16_t)
{
    return false;
}

bool LinuxOcfConfiguration::RemovePsk(const std::string &, const std::uint8_t *, std::uint16_t)
{
    return false;
}

std::uint16_t LinuxOcfConfiguration::GetPsk(const std::string &, std::uint8_t *,
                                            std::uint16_t) const
{
    return 0;
}

bool LinuxOcfConfiguration::GetModelGUID(std::uint32_t &manufacturerCode,
                                         std::uint32_t &modelCode) const
{
    manufacturerCode = static_cast<std::uint32_t>((m_modelGUID >> 32) & 0xFFFFFF);
    modelCode = static_cast<std::uint32_t>(m_modelGUID & 0xFFFFFFFFU);
    return true;
}

bool LinuxOcfConfiguration::GetModelDescription(std::string &manufacturer, std::string &name,
                                                std::string &version) const
{
    manufacturer = m_manufacturer;
    name = m_modelName;
    version = m_modelVersion;
    return true;
}

bool LinuxOcfConfiguration::SetDeviceName(const std::string &name)
{
    m_deviceName = name;
    return true;
}

bool LinuxOcfConfiguration::SetRole(const std::string &role)
{
    m_role = role;
    return true;
}

bool LinuxOcfConfiguration::SetUserInventoryCode(const std::string &code)
{
    m_userInventoryCode = code;
    return true;
}

bool LinuxOcfConfiguration::SetMessage(const std::string &message)
{
    m_message = message;
    return true;
}

bool LinuxOcfConfiguration::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    return true;
}

bool LinuxOcfConfiguration::SetResetCause(ResetCause cause)
{
    m_resetCause = cause;
    return true;
}

bool LinuxOcfConfiguration::ClearResetCause()
{
    return SetResetCause(ResetCausePowerOn);
}

bool LinuxOcfConfiguration::ResetToDefaultSettings()
{
    const bool ok = SetRole(std::string()) && SetUserInventoryCode(std::string()) &&
        SetEnabled(true) && SetMessage(std::string()) && ClearResetCause();
    if (!ok) {
        OCA_LOG_ERROR("%s", "Failed to clear the configuration");
    }
    return ok;
}
