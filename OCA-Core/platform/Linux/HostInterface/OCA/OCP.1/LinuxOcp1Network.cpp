#include "LinuxOcp1Network.h"

#include "HostInterfaceSockets.h"
#include "OcfLog.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <unistd.h>

namespace {
constexpr int MacLength = 6;

bool IsLinkLayer(const ifaddrs *entry)
{
    return entry->ifa_addr != nullptr && entry->ifa_addr->sa_family == AF_PACKET;
}
} // namespace

std::uint32_t LinuxOcp1Network::GetAvailableInterfaceIndexes(std::uint32_t *indexes,
                                                             std::uint32_t maximum)
{
    const int probe = HostInterfaceSocket(AF_INET, SOCK_STREAM, 0);
    if (probe == -1) {
        const int error = errno;
        OCA_LOG_ERROR("GetAvailableInterfaceIndexes: failed to create a a socket, errno = %d =%s",
                      error, std::strerror(error));
        return 0;
    }
    ifaddrs *list = nullptr;
    if (getifaddrs(&list) != 0) {
        const int error = errno;
        OCA_LOG_ERROR("GetAvailableInterfaceIndexes: getifaddrs failed, errno = %d =%s", error,
                      std::strerror(error));
        HostInterfaceCloseSocket(probe);
        return 0;
    }
    std::uint32_t count = 0;
    for (const ifaddrs *entry = list; entry != nullptr; entry = entry->ifa_next) {
        if ((entry->ifa_flags & IFF_LOOPBACK) != 0 || !IsLinkLayer(entry)) {
            continue;
        }
        const auto *link = reinterpret_cast<const sockaddr_ll *>(entry->ifa_addr);
        if (link->sll_halen == 0) {
            continue;
        }
        if (count < maximum && indexes != nullptr) {
            indexes[count] = if_nametoindex(entry->ifa_name);
        }
        ++count;
    }
    freeifaddrs(list);
    HostInterfaceCloseSocket(probe);
    return count;
}

bool LinuxOcp1Network::GetMACAddress(std::uint32_t interfaceIndex, std::uint8_t *buffer,
                                     std::uint8_t bufferSize) const
{
    if (bufferSize < MacLength) {
        return false;
    }
    if (buffer == nullptr) {
        OCA_LOG_ERROR("Error copying MAC address, pBuffer=0x%x", 0U);
        return false;
    }
    return RetrieveMACAddress(interfaceIndex, buffer, bufferSize);
}

bool LinuxOcp1Network::RetrieveMACAddress(std::uint32_t interfaceIndex, std::uint8_t *buffer,
                                          std::uint8_t bufferSize)
{
    if (bufferSize < MacLength) {
        OCA_LOG_ERROR("RetrieveMACAddress: bufferSize=%d too small to hold a MAC address having "
                      "%d bytes",
                      static_cast<int>(bufferSize), MacLength);
        return false;
    }
    char name[IF_NAMESIZE] = {};
    if (if_indextoname(interfaceIndex, name) == nullptr) {
        OCA_LOG_ERROR("if_indextoname failed, errno=%d", errno);
        return false;
    }
    ifaddrs *list = nullptr;
    if (getifaddrs(&list) != 0) {
        const int error = errno;
        OCA_LOG_ERROR("RetrieveMACAddress: getifaddrs() failed, errno = %d = '%s'", error,
                      std::strerror(error));
        return false;
    }
    bool found = false;
    for (const ifaddrs *entry = list; entry != nullptr && !found; entry = entry->ifa_next) {
        if (!IsLinkLayer(entry) || std::strcmp(entry->ifa_name, name) != 0) {
            continue;
        }
        const auto *link = reinterpret_cast<const sockaddr_ll *>(entry->ifa_addr);
        if (link->sll_halen < MacLength) {
            OCA_LOG_ERROR("RetrieveMACAddress: for interface '%s' hardware address length=%d not "
                          "matching ethernet MAC addres length: %d",
                          name, static_cast<int>(link->sll_halen), MacLength);
            continue;
        }
        const std::size_t size = std::min<std::size_t>(
            std::min<std::size_t>(link->sll_halen, sizeof(link->sll_addr)), bufferSize);
        std::memcpy(buffer, link->sll_addr, size);
        std::printf("%s: MAC address: %02x:%02x:%02x:%02x:%02x:%02x\n", name, buffer[0], buffer[1],
                    buffer[2], buffer[3], buffer[4], buffer[5]);
        std::fflush(stdout);
        found = true;
    }
    freeifaddrs(list);
    return found;
}

bool LinuxOcp1Network::GetNetworkConfiguration(std::uint32_t interfaceIndex, IPParametersType &type,
                                               std::string &ipAddress, std::uint8_t &,
                                               std::string &, std::string &, std::string &,
                                               std::uint64_t &adapterSpeed, bool &linkUp) const
{
    ifaddrs *list = nullptr;
    if (getifaddrs(&list) != 0) {
        const int error = errno;
        OCA_LOG_ERROR("GetNetworkConfiguration: getifaddrs() failed, errno = %d = '%s'", error,
                      std::strerror(error));
        return false;
    }
    char name[IF_NAMESIZE] = {};
    if (if_indextoname(interfaceIndex, name) != nullptr) {
        for (const ifaddrs *entry = list; entry != nullptr; entry = entry->ifa_next) {
            if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET ||
                std::strcmp(entry->ifa_name, name) != 0) {
                continue;
            }
            char text[INET_ADDRSTRLEN] = {};
            const auto *v4 = reinterpret_cast<const sockaddr_in *>(entry->ifa_addr);
            if (inet_ntop(AF_INET, &v4->sin_addr, text, sizeof(text)) != nullptr) {
                ipAddress = text;
            }
            linkUp = (entry->ifa_flags & IFF_UP) != 0;
            break;
        }
    }
    freeifaddrs(list);
    type = IPParametersDhcp;
    adapterSpeed = 100000000ULL;
    return true;
}

bool LinuxOcp1Network::GetNetworkStatistics(std::uint32_t interfaceIndex,
                                            std::uint32_t &transmitErrors,
                                            std::uint32_t &receiveErrors)
{
    return HostInterfaceGetNetworkStatistics(interfaceIndex, transmitErrors, receiveErrors);
}

bool LinuxOcp1Network::ClearNetworkStatistics(std::uint32_t interfaceIndex)
{
    return HostInterfaceClearNetworkStatistics(interfaceIndex);
}
