#pragma once

#include "OcaConnectParameters.h"
#include "Ocp1SocketTypes.h"

// Where and how a controller opens an OCP.1 session.
class ASTREL_EXPORT Ocp1ConnectParameters : public OcaConnectParameters
{
public:
    Ocp1ConnectParameters(OcaString const &destHostOrIPAddress, unsigned short port,
                          SocketNetworkProtocolType socketNetworkType,
                          IOcp1ServiceBrowser *serviceBrowser, OcaString const &deviceName,
                          bool secure, OcaString const &pskIdentity);
    // The browser is not owned.
    ~Ocp1ConnectParameters() override;

    OcaString ToString() const override;

    OcaString const &GetDestHostOrIPAddress() const { return m_destHostOrIPAddress; }
    unsigned short GetPort() const { return m_port; }
    SocketNetworkProtocolType GetSocketNetworkType() const { return m_socketNetworkType; }
    IOcp1ServiceBrowser *GetServiceBrowser() const { return m_serviceBrowser; }
    OcaString const &GetDeviceName() const { return m_deviceName; }
    bool GetSecure() const { return m_secure; }
    OcaString const &GetPskIdentity() const { return m_pskIdentity; }

private:
    OcaString m_destHostOrIPAddress;
    unsigned short m_port;
    SocketNetworkProtocolType m_socketNetworkType;
    IOcp1ServiceBrowser *m_serviceBrowser;
    OcaString m_deviceName;
    bool m_secure;
    OcaString m_pskIdentity;
};
