#pragma once

#include "IOcp1Network.h"
#include "IOcp1Service.h"
#include "IOcp1ServiceBrowser.h"
#include "Ocp1HostInterfaceLinuxFactory.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

// One registration as the recording service saw it.
struct Ocp1Registration
{
    std::uint32_t interfaceIndex = 0;
    std::string name;
    std::string registrationType;
    std::uint16_t port = 0;
    std::vector<std::string> txtRecords;
    std::string domain;
    bool disposed = false;
};

// The registrations of all recording services of the process.
class Ocp1RegistrationLog
{
public:
    static Ocp1RegistrationLog &instance();
    std::size_t add(const Ocp1Registration &registration);
    void dispose(std::size_t id);
    std::vector<Ocp1Registration> all() const;
    // The registrations not disposed of, in order.
    std::vector<Ocp1Registration> active() const;
    void clear();
    // Register answers this status from now on.
    void setResult(ZeroConfStatusCode result);
    ZeroConfStatusCode result() const;

private:
    mutable std::mutex m_mutex;
    std::vector<Ocp1Registration> m_registrations;
    ZeroConfStatusCode m_result = ZeroConfStatusSuccess;
};

// An in-memory DNS-SD registration that records into Ocp1RegistrationLog.
class Ocp1RecordingService : public IOcp1Service
{
public:
    ZeroConfStatusCode Register(std::uint32_t interfaceIndex, const std::string &name,
                                const std::string &registrationType, std::uint16_t port,
                                const std::vector<std::string> &txtRecords,
                                const std::string &domain,
                                IOcp1ServiceRegisterReply *reply) override;
    const std::string &GetName() const override { return m_record.name; }
    const std::string &GetRegistrationType() const override { return m_record.registrationType; }
    std::string GetFullName() const override;
    const std::string &GetHostName() const override { return m_hostName; }
    const std::string &GetHostIpAddress() const override { return m_address; }
    std::uint16_t GetPort() const override { return m_record.port; }
    const std::vector<std::string> &GetTxtRecord() const override { return m_record.txtRecords; }
    const std::string &GetDomainName() const override { return m_record.domain; }
    std::uint32_t GetInterfaceIndex() const override { return m_record.interfaceIndex; }
    void Dispose() override;
    void SetBrowsedParameters(std::uint32_t interfaceIndex, const std::string &name,
                              const std::string &registrationType,
                              const std::string &domain) override;
    bool SetParameters(const std::string &fullName, const std::string &hostName, std::uint16_t port,
                       const std::vector<std::string> &txtRecords) override;
    void SetIPAddress(const std::string &address) override { m_address = address; }

private:
    Ocp1Registration m_record;
    std::string m_hostName;
    std::string m_address;
    std::size_t m_id = 0;
    bool m_registered = false;
};

// A browser that finds nothing and records reconfirmations.
class Ocp1RecordingBrowser : public IOcp1ServiceBrowser
{
public:
    ZeroConfStatusCode Browse(std::uint32_t, const std::string &, const std::string &, bool,
                              IOcp1ServiceBrowseReply &) override
    {
        return ZeroConfStatusSuccess;
    }
    bool ReconfirmService(const std::string &hostOrName) override;
    void Terminate(bool) override { }
    std::vector<std::string> reconfirmed() const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_reconfirmed;
};

// A host network object with scripted interfaces: index i + 1 has the i-th domain.
class Ocp1ScriptedNetworkObject : public IOcp1Network
{
public:
    explicit Ocp1ScriptedNetworkObject(std::vector<std::string> domains)
        : m_domains(std::move(domains))
    { }
    bool Initialize() override { return true; }
    void Terminate() override { }
    bool GetMACAddress(std::uint32_t interfaceIndex, std::uint8_t *buffer,
                       std::uint8_t bufferSize) const override;
    std::uint32_t GetAvailableInterfaceIndexes(std::uint32_t *indexes,
                                               std::uint32_t maximum) override;
    bool GetNetworkConfiguration(std::uint32_t interfaceIndex, IPParametersType &type,
                                 std::string &ipAddress, std::uint8_t &subnetMaskLength,
                                 std::string &defaultGateway, std::string &dnsServer,
                                 std::string &dnsDomainName, std::uint64_t &adapterSpeed,
                                 bool &linkUp) const override;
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
    bool GetNetworkStatistics(std::uint32_t, std::uint32_t &, std::uint32_t &) override
    {
        return false;
    }
    bool ClearNetworkStatistics(std::uint32_t) override { return false; }

private:
    std::vector<std::string> m_domains;
};

// The Linux factory with the in-memory registration service and browser.
class Ocp1RecordingFactory : public Ocp1HostInterfaceLinuxFactory
{
public:
    IOcp1Service *CreateRegistrationService() const override { return new Ocp1RecordingService(); }
    IOcp1ServiceBrowser *CreateServiceBrowser(std::uint16_t) const override
    {
        return new Ocp1RecordingBrowser();
    }
    // With domains, the network object is scripted with one interface per domain.
    IOcp1Network *CreateNetworkObject() const override;

    std::vector<std::string> domains;
};
