#pragma once

#include "IOcp1Network.h"
#include "astrel_global.h"

// The host's interfaces from getifaddrs: link-layer (AF_PACKET) entries give indexes and MAC
// addresses, AF_INET entries the IPv4 address and link state. Keeps no state.
class LinuxOcp1Network : public IOcp1Network
{
public:
    bool Initialize() override { return true; }
    void Terminate() override { }
    bool GetMACAddress(std::uint32_t interfaceIndex, std::uint8_t *buffer,
                       std::uint8_t bufferSize) const override;
    std::uint32_t GetAvailableInterfaceIndexes(std::uint32_t *indexes,
                                               std::uint32_t maximum) override;
    // Type DHCP and 100000000 bit/s; mask, gateway, DNS server and domain are not written.
    bool GetNetworkConfiguration(std::uint32_t interfaceIndex, IPParametersType &type,
                                 std::string &ipAddress, std::uint8_t &subnetMaskLength,
                                 std::string &defaultGateway, std::string &dnsServer,
                                 std::string &dnsDomainName, std::uint64_t &adapterSpeed,
                                 bool &linkUp) const override;
    // Not supported on this platform.
    bool SetNetworkConfiguration(std::uint32_t, IPParametersType, const std::string &, std::uint8_t,
                                 const std::string &, const std::string &,
                                 const std::string &) override
    {
        return false;
    }
    bool BeginPassiveComponentUpdate(const std::string &, std::uint16_t,
                                     const std::string &) const override
    {
        return false;
    }
    bool GetNetworkStatistics(std::uint32_t interfaceIndex, std::uint32_t &transmitErrors,
                              std::uint32_t &receiveErrors) override;
    bool ClearNetworkStatistics(std::uint32_t interfaceIndex) override;

private:
    static bool RetrieveMACAddress(std::uint32_t interfaceIndex, std::uint8_t *buffer,
                                   std::uint8_t bufferSize);
};
