#include "Ocp1NetworkSystemInterfaceID.h"

#include "OcfLog.h"
#include "Ocp1BlobCodec.h"

Ocp1NetworkSystemInterfaceID::Ocp1NetworkSystemInterfaceID()
{
    UpdateBlob();
}

Ocp1NetworkSystemInterfaceID::Ocp1NetworkSystemInterfaceID(unsigned int interfaceIndex)
    : m_interfaceIndex(interfaceIndex)
{
    UpdateBlob();
}

Ocp1NetworkSystemInterfaceID::Ocp1NetworkSystemInterfaceID(
    unsigned int interfaceIndex, OcaString const &ipAddress, unsigned char subnetMaskLength,
    OcaString const &defaultGateway, OcaString const &dnsServer, OcaString const &dnsDomainName,
    bool linkUp, unsigned long long adapterSpeed, Ocp1IPParametersType ipParametersType,
    OcaBlobFixedLen<6> const &macAddress)
    : m_interfaceIndex(interfaceIndex)
    , m_ipAddress(ipAddress)
    , m_subnetMaskLength(subnetMaskLength)
    , m_defaultGateway(defaultGateway)
    , m_dnsServer(dnsServer)
    , m_dnsDomainName(dnsDomainName)
    , m_linkUp(linkUp)
    , m_adapterSpeed(adapterSpeed)
    , m_ipParametersType(ipParametersType)
    , m_macAddress(macAddress)
{
    UpdateBlob();
}

Ocp1NetworkSystemInterfaceID::Ocp1NetworkSystemInterfaceID(
    Ocp1NetworkSystemInterfaceID const &other)
    : OcaNetworkSystemInterfaceID(other)
{
    *this = other;
    UpdateBlob();
}

Ocp1NetworkSystemInterfaceID &
Ocp1NetworkSystemInterfaceID::operator=(Ocp1NetworkSystemInterfaceID const &other)
{
    OcaNetworkSystemInterfaceID::operator=(other);
    m_interfaceIndex = other.m_interfaceIndex;
    m_ipAddress = other.m_ipAddress;
    m_subnetMaskLength = other.m_subnetMaskLength;
    m_defaultGateway = other.m_defaultGateway;
    m_dnsServer = other.m_dnsServer;
    m_dnsDomainName = other.m_dnsDomainName;
    m_linkUp = other.m_linkUp;
    m_adapterSpeed = other.m_adapterSpeed;
    m_ipParametersType = other.m_ipParametersType;
    m_macAddress = other.m_macAddress;
    return *this;
}

void Ocp1NetworkSystemInterfaceID::UpdateBlob()
{
    SetMyNetworkAddress(OcaNetworkAddress(Ocp1ToBlob(m_ipAddress)));
    SetSystemInterfaceHandle(Ocp1ToBlob(m_interfaceIndex, m_subnetMaskLength, m_defaultGateway,
                                        m_dnsServer, m_dnsDomainName, m_linkUp, m_adapterSpeed,
                                        m_ipParametersType, m_macAddress));
}

bool Ocp1NetworkSystemInterfaceID::GetValuesFromBase(
    OcaNetworkSystemInterfaceID const &base, unsigned int &interfaceIndex, OcaString &ipAddress,
    unsigned char &subnetMaskLength, OcaString &defaultGateway, OcaString &dnsServer,
    OcaString &dnsDomainName, bool &linkUp, unsigned long long &adapterSpeed,
    Ocp1IPParametersType &ipParametersType, OcaBlobFixedLen<6> &macAddress)
{
    return Ocp1FromBlob(base.GetMyNetworkAddress().GetValue(), true, ipAddress) &&
        Ocp1FromBlob(base.GetSystemInterfaceHandle(), true, interfaceIndex, subnetMaskLength,
                     defaultGateway, dnsServer, dnsDomainName, linkUp, adapterSpeed,
                     ipParametersType, macAddress);
}

Ocp1NetworkSystemInterfaceID *
Ocp1NetworkSystemInterfaceID::CreateFromBase(OcaNetworkSystemInterfaceID const &base)
{
    Ocp1NetworkSystemInterfaceID values;
    if (!GetValuesFromBase(base, values.m_interfaceIndex, values.m_ipAddress,
                           values.m_subnetMaskLength, values.m_defaultGateway, values.m_dnsServer,
                           values.m_dnsDomainName, values.m_linkUp, values.m_adapterSpeed,
                           values.m_ipParametersType, values.m_macAddress)) {
        OCA_LOG_WARNING("%s", "Network System Interface ID not an Ocp1NetworkSystemInterfaceID.");
        return nullptr;
    }
    values.UpdateBlob();
    return new Ocp1NetworkSystemInterfaceID(values);
}

OcaList<OcaNetworkSystemInterfaceID>
Ocp1NetworkSystemInterfaceID::ToBaseList(OcaList<Ocp1NetworkSystemInterfaceID> const &list)
{
    OcaList<OcaNetworkSystemInterfaceID> bases;
    for (Ocp1NetworkSystemInterfaceID const &item : list.GetItems()) {
        bases.Add(item);
    }
    return bases;
}

bool Ocp1NetworkSystemInterfaceID::Unmarshal(unsigned int &bytesLeft, unsigned char const **cursor,
                                             IOcaReader const &reader)
{
    return OcaNetworkSystemInterfaceID::Unmarshal(bytesLeft, cursor, reader) &&
        GetValuesFromBase(*this, m_interfaceIndex, m_ipAddress, m_subnetMaskLength,
                          m_defaultGateway, m_dnsServer, m_dnsDomainName, m_linkUp, m_adapterSpeed,
                          m_ipParametersType, m_macAddress);
}
