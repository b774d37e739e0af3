// The services around the sessions of Ocp1Network: system interfaces and statistics, DNS-SD
// registration, control security, the UDP notification socket and the device reset.

#include "IOcp1Service.h"
#include "IOcp1Socket.h"
#include "OcaDeviceManager.h"
#include "OcaSecurityManager.h"
#include "OcfLog.h"
#include "Ocp1HostInterface.h"
#include "Ocp1Network.h"

#include <algorithm>

namespace {
constexpr std::uint32_t MaxGatheredInterfaces = 10;

const char *DomainOrLocal(const OcaString &domain)
{
    return domain.GetByteLength() > 0 ? domain.GetValue() : "local";
}
} // namespace

bool Ocp1Network::ReadSystemInterface(std::uint32_t index,
                                      Ocp1NetworkSystemInterfaceID &entry) const
{
    IOcp1Network *host = Ocp1HostInterface::GetInstance()->GetNetworkObject();
    OcaBlobFixedLen<6> mac;
    IPParametersType type = IPParametersUnknown;
    std::string address, gateway, dns, domain;
    std::uint8_t mask = 0;
    std::uint64_t speed = 0;
    bool linkUp = false;
    if (host == nullptr || !host->GetMACAddress(index, mac.GetData(), 6) ||
        !host->GetNetworkConfiguration(index, type, address, mask, gateway, dns, domain, speed,
                                       linkUp)) {
        return false;
    }
    entry = Ocp1NetworkSystemInterfaceID(index, OcaString(address), mask, OcaString(gateway),
                                         OcaString(dns), OcaString(domain), linkUp, speed,
                                         static_cast<Ocp1IPParametersType>(type), mac);
    return true;
}

bool Ocp1Network::GatherSystemInterfaces()
{
    IOcp1Network *host = Ocp1HostInterface::GetInstance()->GetNetworkObject();
    if (host == nullptr) {
        return false;
    }
    OcaList<Ocp1NetworkSystemInterfaceID> gathered;
    if (m_systemInterfaces.GetCount() == 0) {
        std::uint32_t indexes[MaxGatheredInterfaces] = {};
        const std::uint32_t count =
            std::min(host->GetAvailableInterfaceIndexes(indexes, MaxGatheredInterfaces),
                     MaxGatheredInterfaces);
        for (std::uint32_t i = 0; i < count; ++i) {
            Ocp1NetworkSystemInterfaceID entry;
            if (!ReadSystemInterface(indexes[i], entry)) {
                OCA_LOG_WARNING("Failed to retreive interface information for index %u",
                                indexes[i]);
                break;
            }
            gathered.Add(entry);
        }
    } else {
        for (const Ocp1NetworkSystemInterfaceID &given : m_systemInterfaces.GetItems()) {
            Ocp1NetworkSystemInterfaceID entry;
            if (!ReadSystemInterface(given.GetInterfaceIndex(), entry)) {
                OCA_LOG_ERROR("Failed to retreive interface information for index %u",
                              given.GetInterfaceIndex());
                return false;
            }
            gathered.Add(entry);
        }
    }
    m_systemInterfaces = gathered;
    return true;
}

OcaStatus
Ocp1Network::GetSystemInterfacesValue(OcaList<OcaNetworkSystemInterfaceID> &systemInterfaces) const
{
    systemInterfaces = Ocp1NetworkSystemInterfaceID::ToBaseList(m_systemInterfaces);
    return OCASTATUS_OK;
}

OcaStatus
Ocp1Network::SetSystemInterfacesValue(OcaList<OcaNetworkSystemInterfaceID> const &systemInterfaces)
{
    IOcp1Network *host = Ocp1HostInterface::GetInstance()->GetNetworkObject();
    if (host == nullptr) {
        return OCASTATUS_PARAMETER_ERROR;
    }
    for (const OcaNetworkSystemInterfaceID &item : systemInterfaces.GetItems()) {
        std::unique_ptr<Ocp1NetworkSystemInterfaceID> entry(
            Ocp1NetworkSystemInterfaceID::CreateFromBase(item));
        if (!entry) {
            return OCASTATUS_INVALID_REQUEST;
        }
        if (!host->SetNetworkConfiguration(
                entry->GetInterfaceIndex(),
                static_cast<IPParametersType>(entry->GetIPParametersType()),
                entry->GetIPAddress().GetText(), entry->GetSubnetMaskLength(),
                entry->GetDefaultGateway().GetText(), entry->GetDnsServer().GetText(),
                entry->GetDnsDomainName().GetText())) {
            OCA_LOG_ERROR("Failed to set IP Parameters for index %u", entry->GetInterfaceIndex());
            return OCASTATUS_PROCESSING_FAILED;
        }
    }
    return OCASTATUS_OK;
}

void Ocp1Network::OnInterfaceStatusChanged(std::uint32_t interfaceIndex, IPParametersType type,
                                           std::string ipAddress, std::uint8_t subnetMaskLength,
                                           std::string defaultGateway, std::string dnsServer,
                                           std::string dnsDomainName, std::uint64_t adapterSpeed,
                                           bool linkUp)
{
    TakeMutex();
    unsigned short position = 0;
    while (position < m_systemInterfaces.GetCount() &&
           m_systemInterfaces.GetItem(position).GetInterfaceIndex() != interfaceIndex) {
        ++position;
    }
    if (position == m_systemInterfaces.GetCount()) {
        ReleaseMutex();
        return;
    }
    const Ocp1NetworkSystemInterfaceID old = m_systemInterfaces.GetItem(position);
    const bool domainChanged = old.GetDnsDomainName().GetText() != dnsDomainName;
    m_systemInterfaces.RemovePosition(position);
    m_systemInterfaces.Add(Ocp1NetworkSystemInterfaceID(
        interfaceIndex, OcaString(ipAddress), subnetMaskLength, OcaString(defaultGateway),
        OcaString(dnsServer), OcaString(dnsDomainName), linkUp, adapterSpeed,
        static_cast<Ocp1IPParametersType>(type), old.GetMacAddress()));
    const OcaList<OcaNetworkSystemInterfaceID> list =
        Ocp1NetworkSystemInterfaceID::ToBaseList(m_systemInterfaces);
    ReleaseMutex();
    SystemInterfaceIDsChanged(list);
    TakeMutex();
    if (domainChanged) {
        UnregisterFromAllRegistrationServices(false);
        if (RegisterRegistrationServices(true) != OCASTATUS_OK) {
            OCA_LOG_ERROR("Failed to perform new secure service registration on changed network "
                          "information.");
        } else if (RegisterRegistrationServices(false) != OCASTATUS_OK) {
            OCA_LOG_ERROR("Failed to perform new insecure service registration on changed network "
                          "information.");
        }
    }
    ReleaseMutex();
}

OcaList<Ocp1NetworkSystemInterfaceID> Ocp1Network::GetSystemInterfaces() const
{
    Lock lock(*this);
    return m_systemInterfaces;
}

OcaStatus Ocp1Network::GetStatistics(OcaNetworkStatistics &statistics) const
{
    IOcp1Network *host = Ocp1HostInterface::GetInstance()->GetNetworkObject();
    if (host == nullptr) {
        return OCASTATUS_NOT_IMPLEMENTED;
    }
    std::uint32_t transmitErrors = 0;
    std::uint32_t receiveErrors = 0;
    bool answered = false;
    {
        Lock lock(*this);
        for (const Ocp1NetworkSystemInterfaceID &entry : m_systemInterfaces.GetItems()) {
            std::uint32_t transmit = 0;
            std::uint32_t receive = 0;
            if (host->GetNetworkStatistics(entry.GetInterfaceIndex(), transmit, receive)) {
                transmitErrors += transmit;
                receiveErrors += receive;
                answered = true;
            } else {
                OCA_LOG_WARNING("Unable to retrieve statistics for interface %u",
                                entry.GetInterfaceIndex());
            }
        }
    }
    if (!answered) {
        return OCASTATUS_NOT_IMPLEMENTED;
    }
    statistics = OcaNetworkStatistics(transmitErrors, receiveErrors);
    return OCASTATUS_OK;
}

OcaStatus Ocp1Network::ResetStatistics()
{
    IOcp1Network *host = Ocp1HostInterface::GetInstance()->GetNetworkObject();
    if (host == nullptr) {
        return OCASTATUS_NOT_IMPLEMENTED;
    }
    bool cleared = false;
    {
        Lock lock(*this);
        for (const Ocp1NetworkSystemInterfaceID &entry : m_systemInterfaces.GetItems()) {
            if (host->ClearNetworkStatistics(entry.GetInterfaceIndex())) {
                cleared = true;
            } else {
                OCA_LOG_WARNING("Unable to clear statistics for interface %u",
                                entry.GetInterfaceIndex());
            }
        }
    }
    if (!cleared) {
        return OCASTATUS_NOT_IMPLEMENTED;
    }
    StatisticsChanged(OcaNetworkStatistics(0, 0));
    return OCASTATUS_OK;
}

OcaStatus Ocp1Network::FillTxtRecords(std::vector<std::string> &records) const
{
    records.clear();
    records.reserve(2 + m_txtRecords.size());
    unsigned short version = 0;
    const OcaStatus status = OcaDeviceManager::GetInstance()->GetOcaVersion(version);
    if (status != OCASTATUS_OK) {
        return status;
    }
    records.push_back("txtvers=1");
    records.push_back("protovers=" + std::to_string(version));
    records.insert(records.end(), m_txtRecords.begin(), m_txtRecords.end());
    return OCASTATUS_OK;
}

OcaStatus Ocp1Network::RegisterService(bool secure, std::uint32_t interfaceIndex,
                                       const std::string &domain, std::uint16_t port,
                                       const std::vector<std::string> &txtRecords)
{
    Ocp1HostInterface *host = Ocp1HostInterface::GetInstance();
    IOcp1Service *service = host->RetrieveRegistrationService();
    if (service == nullptr) {
        OCA_LOG_ERROR("No registration service available");
        return OCASTATUS_PROCESSING_FAILED;
    }
    const ZeroConfStatusCode status =
        service->Register(interfaceIndex, m_nodeName.GetText(),
                          secure ? SECURE_REGISTRATION_TYPE : INSECURE_REGISTRATION_TYPE, port,
                          txtRecords, domain, nullptr);
    if (status != ZeroConfStatusSuccess) {
        if (m_registerOnAllInterfaces) {
            OCA_LOG_ERROR("Failed to register service");
        } else {
            OCA_LOG_ERROR("Failed to register service on interface %u", interfaceIndex);
        }
        host->ReleaseRegistrationService(service);
        return OCASTATUS_OK;
    }
    (secure ? m_secureRegistrations : m_insecureRegistrations).push_back(service);
    return OCASTATUS_OK;
}

OcaStatus Ocp1Network::RegisterRegistrationServices(bool secure)
{
    OcaSecurityManager *security = OcaSecurityManager::GetInstance();
    if (secure ? !security->AllowSecureControlData() : security->IsSecureControlData()) {
        return OCASTATUS_OK;
    }
    std::vector<std::string> records;
    const OcaStatus status = FillTxtRecords(records);
    if (status != OCASTATUS_OK) {
        return status;
    }
    const std::uint16_t port = secure ? m_securePort : m_insecurePort;
    if (m_registerOnAllInterfaces) {
        return RegisterService(secure, 0, DomainOrLocal(m_registrationDomain), port, records);
    }
    for (const Ocp1NetworkSystemInterfaceID &entry : m_systemInterfaces.GetItems()) {
        const std::string domain = m_registrationDomain.GetByteLength() > 0
            ? m_registrationDomain.GetText()
            : entry.GetDnsDomainName().GetText();
        const OcaStatus result =
            RegisterService(secure, entry.GetInterfaceIndex(), domain, port, records);
        if (result != OCASTATUS_OK) {
            return result;
        }
    }
    return OCASTATUS_OK;
}

void Ocp1Network::UnregisterFromRegistrationService(IOcp1Service *service)
{
    if (service != nullptr) {
        Ocp1HostInterface::GetInstance()->ReleaseRegistrationService(service);
    }
}

void Ocp1Network::UnregisterFromAllRegistrationServices(bool insecureOnly)
{
    for (IOcp1Service *service : m_insecureRegistrations) {
        UnregisterFromRegistrationService(service);
    }
    m_insecureRegistrations.clear();
    if (!insecureOnly) {
        for (IOcp1Service *service : m_secureRegistrations) {
            UnregisterFromRegistrationService(service);
        }
        m_secureRegistrations.clear();
    }
}

OcaStatus Ocp1Network::GetIDAdvertisedValue(OcaNetworkNodeID &idAdvertised) const
{
    idAdvertised = Ocp1NetworkNodeID(m_nodeName);
    return OCASTATUS_OK;
}

OcaStatus Ocp1Network::SetIDAdvertisedValue(OcaNetworkNodeID const &idAdvertised)
{
    std::unique_ptr<Ocp1NetworkNodeID> nodeID(Ocp1NetworkNodeID::CreateFromBase(idAdvertised));
    if (!nodeID) {
        return OCASTATUS_PARAMETER_ERROR;
    }
    m_nodeName = nodeID->GetNodeID();
    UnregisterFromAllRegistrationServices(false);
    OcaStatus status = RegisterRegistrationServices(true);
    if (status != OCASTATUS_OK) {
        UnregisterFromAllRegistrationServices(false);
        return status;
    }
    status = RegisterRegistrationServices(false);
    if (status != OCASTATUS_OK) {
        UnregisterFromAllRegistrationServices(false);
    }
    return status;
}

OcaStatus Ocp1Network::SetIDAdvertisedAndTxtRecords(const Ocp1NetworkNodeID &idAdvertised,
                                                    const std::vector<std::string> &txtRecords)
{
    {
        Lock lock(*this);
        m_txtRecords = txtRecords;
    }
    return SetIDAdvertised(idAdvertised);
}

std::string Ocp1Network::GetNodeName() const
{
    Lock lock(*this);
    return m_nodeName.GetText();
}

bool Ocp1Network::EnableControlSecurity()
{
    Lock lock(*this);
    m_controlSecurityRequested = true;
    return true;
}

bool Ocp1Network::ExecuteEnableControlSecurity()
{
    m_controlSecurityRequested = false;
    if (m_pInsecureListenSocket == nullptr || m_secureRegistrations.empty()) {
        return false;
    }
    UnregisterFromAllRegistrationServices(true);
    ReleaseListenSocket(m_pInsecureListenSocket);
    ShutdownSessions(m_insecureSessions);
    return true;
}

bool Ocp1Network::DisableControlSecurity()
{
    Lock lock(*this);
    if (m_pInsecureListenSocket == nullptr && m_insecureRegistrations.empty()) {
        m_pInsecureListenSocket = OpenListenSocket(
            "Unable to retrieve TCP listen socket for insecure connections", m_insecurePort);
        if (m_pInsecureListenSocket != nullptr &&
            RegisterRegistrationServices(false) == OCASTATUS_OK) {
            return true;
        }
    }
    UnregisterFromAllRegistrationServices(true);
    ReleaseListenSocket(m_pInsecureListenSocket);
    return false;
}

bool Ocp1Network::OpenUdpNotificationSocket(std::uint16_t port)
{
    Lock lock(*this);
    if (m_pNotificationReceiveSocket != nullptr) {
        return false;
    }
    m_notificationReceiveBuffer.reset(new unsigned char[m_bufferSize > 0 ? m_bufferSize : 1]);
    m_pNotificationReceiveSocket = Ocp1HostInterface::GetInstance()->RetrieveSocket(
        SocketNetworkProtocolIPv4, SocketTransportProtocolUDP);
    if (m_pNotificationReceiveSocket == nullptr) {
        OCA_LOG_ERROR("Unable to retrieve socket");
        m_notificationReceiveBuffer.reset();
        return false;
    }
    if (m_pNotificationReceiveSocket->Open() && m_pNotificationReceiveSocket->Bind(port)) {
        OCA_LOG_INFO("UDP notification socket bound to port %u",
                     static_cast<unsigned int>(m_pNotificationReceiveSocket->GetPort()));
        return true;
    }
    OCA_LOG_ERROR("Unable to bind socket to port %u", static_cast<unsigned int>(port));
    ReleaseListenSocket(m_pNotificationReceiveSocket);
    m_notificationReceiveBuffer.reset();
    return false;
}

bool Ocp1Network::CloseUdpNotificationSocket()
{
    Lock lock(*this);
    if (m_pNotificationReceiveSocket == nullptr) {
        return true;
    }
    if (!m_pNotificationReceiveSocket->Close()) {
        OCA_LOG_ERROR("Unable to close socket");
        return false;
    }
    ReleaseSocket(m_pNotificationReceiveSocket);
    m_notificationReceiveBuffer.reset();
    return true;
}

std::uint16_t Ocp1Network::GetUdpNotificationSocketPort() const
{
    Lock lock(*this);
    return m_pNotificationReceiveSocket != nullptr ? m_pNotificationReceiveSocket->GetPort() : 0;
}

bool Ocp1Network::UdpNotificationGroupAction(const Ocp1NetworkAddress &group, bool join)
{
    Lock lock(*this);
    if (m_pNotificationReceiveSocket == nullptr ||
        (group.GetPort() != 0 && group.GetPort() != m_pNotificationReceiveSocket->GetPort())) {
        return false;
    }
    const std::string &host = group.GetDestHostOrIPAddress().GetText();
    if (join && !m_pNotificationReceiveSocket->JoinMulticastGroup(host)) {
        OCA_LOG_ERROR("Unable to join multicast group on address %s", host.c_str());
        return false;
    }
    if (!join && !m_pNotificationReceiveSocket->LeaveMulticastGroup(host)) {
        OCA_LOG_ERROR("Unable to leave multicast group on address %s", host.c_str());
        return false;
    }
    return true;
}

bool Ocp1Network::JoinUdpNotificationMulticastGroup(const Ocp1NetworkAddress &group)
{
    return UdpNotificationGroupAction(group, true);
}

bool Ocp1Network::LeaveUdpNotificationMulticastGroup(const Ocp1NetworkAddress &group)
{
    return UdpNotificationGroupAction(group, false);
}
