#include "Ocp1RecordingServices.h"

#include <algorithm>

Ocp1RegistrationLog &Ocp1RegistrationLog::instance()
{
    static Ocp1RegistrationLog log;
    return log;
}

std::size_t Ocp1RegistrationLog::add(const Ocp1Registration &registration)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_registrations.push_back(registration);
    return m_registrations.size() - 1;
}

void Ocp1RegistrationLog::dispose(std::size_t id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (id < m_registrations.size()) {
        m_registrations[id].disposed = true;
    }
}

std::vector<Ocp1Registration> Ocp1RegistrationLog::all() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_registrations;
}

std::vector<Ocp1Registration> Ocp1RegistrationLog::active() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<Ocp1Registration> result;
    for (const Ocp1Registration &registration : m_registrations) {
        if (!registration.disposed) {
            result.push_back(registration);
        }
    }
    return result;
}

void Ocp1RegistrationLog::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_registrations.clear();
    m_result = ZeroConfStatusSuccess;
}

void Ocp1RegistrationLog::setResult(ZeroConfStatusCode result)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_result = result;
}

ZeroConfStatusCode Ocp1RegistrationLog::result() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_result;
}

ZeroConfStatusCode
Ocp1RecordingService::Register(std::uint32_t interfaceIndex, const std::string &name,
                               const std::string &registrationType, std::uint16_t port,
                               const std::vector<std::string> &txtRecords,
                               const std::string &domain, IOcp1ServiceRegisterReply *)
{
    if (m_registered) {
        return ZeroConfStatusRefused;
    }
    const ZeroConfStatusCode result = Ocp1RegistrationLog::instance().result();
    if (result != ZeroConfStatusSuccess) {
        return result;
    }
    m_record = Ocp1Registration { interfaceIndex, name, registrationType, port, txtRecords,
                                  domain,         false };
    m_id = Ocp1RegistrationLog::instance().add(m_record);
    m_registered = true;
    return ZeroConfStatusSuccess;
}

std::string Ocp1RecordingService::GetFullName() const
{
    return m_record.name + "." + m_record.registrationType + "." + m_record.domain;
}

void Ocp1RecordingService::Dispose()
{
    if (m_registered) {
        Ocp1RegistrationLog::instance().dispose(m_id);
    }
    m_registered = false;
    m_record = Ocp1Registration();
}

void Ocp1RecordingService::SetBrowsedParameters(std::uint32_t interfaceIndex,
                                                const std::string &name,
                                                const std::string &registrationType,
                                                const std::string &domain)
{
    m_record.interfaceIndex = interfaceIndex;
    m_record.name = name;
    m_record.registrationType = registrationType;
    m_record.domain = domain;
}

bool Ocp1RecordingService::SetParameters(const std::string &, const std::string &hostName,
                                         std::uint16_t port,
                                         const std::vector<std::string> &txtRecords)
{
    m_hostName = hostName;
    m_record.port = port;
    m_record.txtRecords = txtRecords;
    return true;
}

bool Ocp1RecordingBrowser::ReconfirmService(const std::string &hostOrName)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_reconfirmed.push_back(hostOrName);
    return true;
}

std::vector<std::string> Ocp1RecordingBrowser::reconfirmed() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_reconfirmed;
}

bool Ocp1ScriptedNetworkObject::GetMACAddress(std::uint32_t interfaceIndex, std::uint8_t *buffer,
                                              std::uint8_t bufferSize) const
{
    if (interfaceIndex == 0 || interfaceIndex > m_domains.size() || bufferSize < 6) {
        return false;
    }
    const std::uint8_t mac[6] = { 2, 0, 0, 0, 1, static_cast<std::uint8_t>(interfaceIndex) };
    std::copy(mac, mac + 6, buffer);
    return true;
}

std::uint32_t Ocp1ScriptedNetworkObject::GetAvailableInterfaceIndexes(std::uint32_t *indexes,
                                                                      std::uint32_t maximum)
{
    const auto count = static_cast<std::uint32_t>(m_domains.size());
    for (std::uint32_t i = 0; i < count && i < maximum; ++i) {
        indexes[i] = i + 1;
    }
    return count;
}

bool Ocp1ScriptedNetworkObject::GetNetworkConfiguration(
    std::uint32_t interfaceIndex, IPParametersType &type, std::string &ipAddress,
    std::uint8_t &subnetMaskLength, std::string &, std::string &, std::string &dnsDomainName,
    std::uint64_t &adapterSpeed, bool &linkUp) const
{
    if (interfaceIndex == 0 || interfaceIndex > m_domains.size()) {
        return false;
    }
    type = IPParametersDhcp;
    ipAddress = "192.0.2." + std::to_string(100 + interfaceIndex);
    subnetMaskLength = 24;
    dnsDomainName = m_domains[interfaceIndex - 1];
    adapterSpeed = 100000000;
    linkUp = true;
    return true;
}

IOcp1Network *Ocp1RecordingFactory::CreateNetworkObject() const
{
    if (domains.empty()) {
        return Ocp1HostInterfaceLinuxFactory::CreateNetworkObject();
    }
    return new Ocp1ScriptedNetworkObject(domains);
}
