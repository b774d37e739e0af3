#pragma once

#include "Ocp1HostInterfaceTypes.h"
#include "astrel_global.h"

#include <cstdint>
#include <string>

// The host's network interfaces and their configuration.
class ASTREL_EXPORT IOcp1Network
{
public:
    virtual ~IOcp1Network() = default;

    virtual bool Initialize() = 0;
    virtual void Terminate() = 0;
    virtual bool GetMACAddress(std::uint32_t interfaceIndex, std::uint8_t *buffer,
                               std::uint8_t bufferSize) const = 0;
    // Returns the number found, which may exceed the maximum; only that many are written.
    virtual std::uint32_t GetAvailableInterfaceIndexes(std::uint32_t *indexes,
                                                       std::uint32_t maximum) = 0;
    virtual bool GetNetworkConfiguration(std::uint32_t interfaceIndex, IPParametersType &type,
                                         std::string &ipAddress, std::uint8_t &subnetMaskLength,
                                         std::string &defaultGateway, std::string &dnsServer,
                                         std::string &dnsDomainName, std::uint64_t &adapterSpeed,
                                         bool &linkUp) const = 0;
    virtual bool SetNetworkConfiguration(std::uint32_t interfaceIndex, IPParametersType type,
                                         const std::string &ipAddress,
                                         std::uint8_t subnetMaskLength,
                                         const std::string &defaultGateway,
                                         const std::string &dnsServer,
                                         const std::string &dnsDomainName) = 0;
    virtual bool BeginPassiveComponentUpdate(const std::string &, std::uint16_t,
                                             const std::string &) const = 0;
    virtual bool GetNetworkStatistics(std::uint32_t interfaceIndex, std::uint32_t &transmitErrors,
                                      std::uint32_t &receiveErrors) = 0;
    virtual bool ClearNetworkStatistics(std::uint32_t interfaceIndex) = 0;
};
