#pragma once

#include "LinuxOcfConfiguration.h"
#include "OcfHostInterfaceLinuxFactory.h"

#include <cstdint>
#include <string>

// Who a simulated amplifier is: model GUID, serial number and device name.
struct AmpIdentity
{
    std::uint32_t modelGuid = 0;
    std::string model;
    std::string serialNumber;
    std::string deviceName;
};

// The configuration object with the amplifier's identity (the device name can be changed).
class AmpConfiguration : public LinuxOcfConfiguration
{
public:
    explicit AmpConfiguration(const AmpIdentity &identity);
    bool GetModelGUID(std::uint32_t &manufacturerCode, std::uint32_t &modelCode) const override;
    const std::string &GetSerialNumber() const override { return m_identity.serialNumber; }
    const std::string &GetDeviceName() const override { return m_identity.deviceName; }
    bool SetDeviceName(const std::string &name) override;

private:
    AmpIdentity m_identity;
};

// The Linux host factory whose configuration object is an AmpConfiguration.
class AmpHostFactory : public OcfHostInterfaceLinuxFactory
{
public:
    explicit AmpHostFactory(const AmpIdentity &identity)
        : m_identity(identity)
    { }
    IOcfConfigure *CreateConfigurationObject() const override;

private:
    AmpIdentity m_identity;
};
