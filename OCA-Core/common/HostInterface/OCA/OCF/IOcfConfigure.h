#pragma once

#include "ResetCause.h"
#include "astrel_global.h"

#include <cstdint>
#include <string>

// The device's identity and user-settable descriptive values, and the pre-shared keys.
class ASTREL_EXPORT IOcfConfigure
{
public:
    virtual ~IOcfConfigure() = default;

    virtual bool Initialize() = 0;
    virtual void Terminate() = 0;
    virtual bool AddPsk(const std::string &identity, const std::uint8_t *key,
                        std::uint16_t keyLength) = 0;
    virtual bool RemovePsk(const std::string &identity, const std::uint8_t *key,
                           std::uint16_t keyLength) = 0;
    // Copies the stored key (at most bufferLength bytes) and answers its length; 0: none.
    virtual std::uint16_t GetPsk(const std::string &identity, std::uint8_t *key,
                                 std::uint16_t bufferLength) const = 0;
    virtual bool GetModelGUID(std::uint32_t &manufacturerCode, std::uint32_t &modelCode) const = 0;
    virtual bool GetModelDescription(std::string &manufacturer, std::string &name,
                                     std::string &version) const = 0;
    virtual const std::string &GetSerialNumber() const = 0;
    virtual const std::string &GetDeviceName() const = 0;
    virtual bool SetDeviceName(const std::string &name) = 0;
    virtual const std::string &GetRole() const = 0;
    virtual bool SetRole(const std::string &role) = 0;
    virtual const std::string &GetUserInventoryCode() const = 0;
    virtual bool SetUserInventoryCode(const std::string &code) = 0;
    virtual const std::string &GetMessage() const = 0;
    virtual bool SetMessage(const std::string &message) = 0;
    virtual bool GetEnabled() const = 0;
    virtual bool SetEnabled(bool enabled) = 0;
    virtual ResetCause GetResetCause() const = 0;
    virtual bool SetResetCause(ResetCause cause) = 0;
    virtual bool ClearResetCause() = 0;
    virtual bool ResetToDefaultSettings() = 0;
};
