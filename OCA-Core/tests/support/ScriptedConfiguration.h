#pragma once

#include "LinuxOcfConfiguration.h"
#include "OcfHostInterfaceLinuxFactory.h"

#include <atomic>
#include <map>
#include <string>
#include <utility>
#include <vector>

// A configuration object whose answers a test scripts: refused sets, shortened names, an
// unknown reset cause, a failing model GUID and an in-memory key store.
class ScriptedConfiguration : public LinuxOcfConfiguration
{
public:
    // Every setter answers false and changes nothing.
    bool refuseSets = false;
    // SetDeviceName keeps at most this many bytes (0: all).
    std::size_t nameLimit = 0;
    // A reset cause the host reports, also one outside the known range.
    ResetCause resetCause = ResetCausePowerOn;
    bool guidFails = false;
    // The next so many AddPsk calls answer false.
    int refuseKeyAdds = 0;
    // Calls of the string and enabled setters.
    std::atomic<int> setCalls { 0 };
    // Stored key lengths reported longer than stored, to model oversized keys.
    std::map<std::string, std::uint16_t> reportedKeyLength;

    bool SetDeviceName(const std::string &name) override;
    bool SetRole(const std::string &role) override;
    bool SetUserInventoryCode(const std::string &code) override;
    bool SetMessage(const std::string &message) override;
    bool SetEnabled(bool enabled) override;
    ResetCause GetResetCause() const override { return resetCause; }
    bool SetResetCause(ResetCause cause) override;
    bool ClearResetCause() override;
    bool GetModelGUID(std::uint32_t &manufacturerCode, std::uint32_t &modelCode) const override;

    bool AddPsk(const std::string &identity, const std::uint8_t *key,
                std::uint16_t keyLength) override;
    bool RemovePsk(const std::string &identity, const std::uint8_t *key,
                   std::uint16_t keyLength) override;
    std::uint16_t GetPsk(const std::string &identity, std::uint8_t *key,
                         std::uint16_t bufferLength) const override;

    std::map<std::string, std::vector<std::uint8_t>> keys;

private:
    bool Allow();
};

// The Linux factory with a scripted configuration object.
class ScriptedHostFactory : public OcfHostInterfaceLinuxFactory
{
public:
    IOcfConfigure *CreateConfigurationObject() const override;
};
