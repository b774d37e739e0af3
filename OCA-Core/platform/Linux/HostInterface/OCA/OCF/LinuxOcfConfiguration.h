#pragma once

#include "IOcfConfigure.h"

#include <cstdint>
#include <string>

// The device configuration, kept in memory only: the identity is fixed at Initialize,
// setters hold until the process ends, and there is no key store.
class LinuxOcfConfiguration : public IOcfConfigure
{
public:
    // The device-type code of the modelled amplifier.
    static constexpr std::uint32_t ModelCode = 0xA7000007U;

    LinuxOcfConfiguration() = default;

    bool Initialize() override;
    void Terminate() override;
    bool AddPsk(const std::string &identity, const std::uint8_t *key,
                std::uint16_t keyLength) override;
    bool RemovePsk(const std::string &identity, const std::uint8_t *key,
                   std::uint16_t keyLength) override;
    std::uint16_t GetPsk(const std::string &identity, std::uint8_t *key,
                         std::uint16_t bufferLength) const override;
    bool GetModelGUID(std::uint32_t &manufacturerCode, std::uint32_t &modelCode) const override;
    bool GetModelDescription(std::string &manufacturer, std::string &name,
                             std::string &version) const override;
    const std::string &GetSerialNumber() const override { return m_serialNumber; }
    const std::string &GetDeviceName() const override { return m_deviceName; }
    bool SetDeviceName(const std::string &name) override;
    const std::string &GetRole() const override { return m_role; }
    bool SetRole(const std::string &role) override;
    const std::string &GetUserInventoryCode() const override { return m_userInventoryCode; }
    bool SetUserInventoryCode(const std::string &code) override;
    const std::string &GetMessage() const override { return m_message; }
    bool SetMessage(const std::string &message) override;
    bool GetEnabled() const override { return m_enabled; }
    bool SetEnabled(bool enabled) override;
    ResetCause GetResetCause() const override { return m_resetCause; }
    bool SetResetCause(ResetCause cause) override;
    bool ClearResetCause() override;
    bool ResetToDefaultSettings() override;

    void SetConfigFileName(const std::string &fileName) { m_configFileName = fileName; }
    const std::string &GetConfigFileName() const { return m_configFileName; }
    const std::string &GetConfigFileLocation() const { return m_configFileLocation; }

    // The file is never read or written: these keep their results only.
    bool InitializeConfigFileLocation();
    bool RetrieveConfiguration();
    bool SaveConfiguration() { return true; }
    bool SaveDeviceName() { return true; }
    bool SaveMessage() { return true; }
    bool SaveRole() { return true; }
    bool SaveUserInventoryCode() { return true; }
    bool SaveEnabled() { return true; }
    bool SaveResetCause() { return true; }
    bool SaveModelDescription() { return true; }
    bool SavePSKs(bool) { return true; }

private:
    std::uint64_t m_modelGUID = 0;
    std::string m_manufacturer = "err: unknown manf";
    std::string m_modelName = "err: unknown name";
    std::string m_modelVersion = "err: unknown version";
    std::string m_serialNumber = "err: unknown s/n";
    std::string m_deviceName = "?";
    std::string m_role;
    std::string m_userInventoryCode;
    std::string m_message;
    bool m_enabled = true;
    ResetCause m_resetCause = ResetCausePowerOn;
    std::string m_configFileName = "OcfConfig.ini";
    std::string m_configFileLocation;
};
