#pragma once

#include "Ocp1HostInterfaceTypes.h"
#include "astrel_global.h"

#include <cstdint>
#include <string>
#include <vector>

// A DNS-SD service: one's own registration or a remote service seen by a browser.
class ASTREL_EXPORT IOcp1Service
{
public:
    // Told on the service's reply thread when the daemon answers a registration.
    class ASTREL_EXPORT IOcp1ServiceRegisterReply
    {
    public:
        virtual ~IOcp1ServiceRegisterReply() = default;
        virtual void OnServiceRegisterReply(ZeroConfStatusCode status, IOcp1Service *service) = 0;
    };

    virtual ~IOcp1Service() = default;

    // Interface index 0 registers on all interfaces.
    virtual ZeroConfStatusCode Register(std::uint32_t interfaceIndex, const std::string &name,
                                        const std::string &registrationType, std::uint16_t port,
                                        const std::vector<std::string> &txtRecords,
                                        const std::string &domain,
                                        IOcp1ServiceRegisterReply *reply) = 0;
    virtual const std::string &GetName() const = 0;
    virtual const std::string &GetRegistrationType() const = 0;
    virtual std::string GetFullName() const = 0;
    virtual const std::string &GetHostName() const = 0;
    virtual const std::string &GetHostIpAddress() const = 0;
    virtual std::uint16_t GetPort() const = 0;
    virtual const std::vector<std::string> &GetTxtRecord() const = 0;
    virtual const std::string &GetDomainName() const = 0;
    virtual std::uint32_t GetInterfaceIndex() const = 0;
    // Stops and forgets everything.
    virtual void Dispose() = 0;
    virtual void SetBrowsedParameters(std::uint32_t interfaceIndex, const std::string &name,
                                      const std::string &registrationType,
                                      const std::string &domain) = 0;
    virtual bool SetParameters(const std::string &fullName, const std::string &hostName,
                               std::uint16_t port, const std::vector<std::string> &txtRecords) = 0;
    virtual void SetIPAddress(const std::string &address) = 0;
};
