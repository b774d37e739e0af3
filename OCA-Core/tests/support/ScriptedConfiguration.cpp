#include "ScriptedConfiguration.h"

#include <algorithm>

bool ScriptedConfiguration::Allow()
{
    ++setCalls;
    return !refuseSets;
}

bool ScriptedConfiguration::SetDeviceName(const std::string &name)
{
    if (!Allow()) {
        return false;
    }
    return LinuxOcfConfiguration::SetDeviceName(nameLimit > 0 ? name.substr(0, nameLimit) : name);
}

bool ScriptedConfiguration::SetRole(const std::string &role)
{
    return Allow() && LinuxOcfConfiguration::SetRole(role);
}

bool ScriptedConfiguration::SetUserInventoryCode(const std::string &code)
{
    return Allow() && LinuxOcfConfiguration::SetUserInventoryCode(code);
}

bool ScriptedConfiguration::SetMessage(const std::string &message)
{
    return Allow() && LinuxOcfConfiguration::SetMessage(message);
}

bool ScriptedConfiguration::SetEnabled(bool enabled)
{
    return Allow() && LinuxOcfConfiguration::SetEnabled(enabled);
}

bool ScriptedConfiguration::SetResetCause(ResetCause cause)
{
    if (refuseSets) {
        return false;
    }
    resetCause = cause;
    return true;
}

bool ScriptedConfiguration::ClearResetCause()
{
    return SetResetCause(ResetCausePowerOn);
}

bool ScriptedConfiguration::GetModelGUID(std::uint32_t &manufacturerCode,
                                         std::uint32_t &modelCode) const
{
    if (guidFails) {
        return false;
    }
    manufacturerCode = 0xAB123456u;
    modelCode = 0xA7000007u;
    return true;
}

bool ScriptedConfiguration::AddPsk(const std::string &identity, const std::uint8_t *key,
                                   std::uint16_t keyLength)
{
    if (refuseKeyAdds > 0) {
        --refuseKeyAdds;
        return false;
    }
    keys[identity].assign(key, key + keyLength);
    return true;
}

bool ScriptedConfiguration::RemovePsk(const std::string &identity, const std::uint8_t *key,
                                      std::uint16_t keyLength)
{
    auto const found = keys.find(identity);
    if (found == keys.end() || found->second != std::vector<std::uint8_t>(key, key + keyLength)) {
        return false;
    }
    keys.erase(found);
    return true;
}

std::uint16_t ScriptedConfiguration::GetPsk(const std::string &identity, std::uint8_t *buffer,
                                            std::uint16_t capacity) const
{
    auto const found = keys.find(identity);
    if (found == keys.end()) {
        return 0;
    }
    std::size_t const copied = std::min<std::size_t>(capacity, found->second.size());
    std::copy(found->second.begin(), found->second.begin() + copied, buffer);
    auto const reported = reportedKeyLength.find(identity);
    return reported != reportedKeyLength.end() ? reported->second
                                               : static_cast<std::uint16_t>(found->second.size());
}

IOcfConfigure *ScriptedHostFactory::CreateConfigurationObject() const
{
    return new ScriptedConfiguration();
}
