#include "Ocp1ConnectParameters.h"

#include "OcaValueTemplates.h"

Ocp1ConnectParameters::Ocp1ConnectParameters(OcaString const &destHostOrIPAddress,
                                             unsigned short port,
                                             SocketNetworkProtocolType socketNetworkType,
                                             IOcp1ServiceBrowser *serviceBrowser,
                                             OcaString const &deviceName, bool secure,
                                             OcaString const &pskIdentity)
    : m_destHostOrIPAddress(destHostOrIPAddress)
    , m_port(port)
    , m_socketNetworkType(socketNetworkType)
    , m_serviceBrowser(serviceBrowser)
    , m_deviceName(deviceName)
    , m_secure(secure)
    , m_pskIdentity(pskIdentity)
{ }

Ocp1ConnectParameters::~Ocp1ConnectParameters()
{
    m_serviceBrowser = nullptr;
}

OcaString Ocp1ConnectParameters::ToString() const
{
    OcaString text = OcaConnectParameters::ToString();
    text += OcaString("destHostOrIPAddress: ");
    text += m_destHostOrIPAddress;
    text += OcaString(",port: ");
    text += ValueToString(m_port);
    text += OcaString(",socketNetworkType: ");
    switch (m_socketNetworkType) {
    case SocketNetworkProtocolIPv4:
        text += OcaString("IPv4");
        break;
    case SocketNetworkProtocolIPv6:
        text += OcaString("IPv6");
        break;
    default:
        text += ValueToString(static_cast<unsigned int>(m_socketNetworkType));
        break;
    }
    text += OcaString(",deviceName: ");
    text += m_deviceName;
    text += OcaString(",secure: ");
    text += ValueToString(m_secure);
    text += OcaString(",pskIdentity: ");
    text += m_pskIdentity;
    return text;
}
