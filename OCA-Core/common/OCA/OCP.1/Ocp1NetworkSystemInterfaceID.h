#pragma once

#include "OcaBlobFixedLen.h"
#include "OcaList.h"
#include "OcaNetworkSystemInterfaceID.h"
#include "Ocp1IPParametersType.h"
#include "astrel_global.h"

// An OCP.1 system interface: the interface's values, kept in step with the handle blob and
// the network address (the IP address alone).
class ASTREL_EXPORT Ocp1NetworkSystemInterfaceID : public OcaNetworkSystemInterfaceID
{
public:
    Ocp1NetworkSystemInterfaceID();
    explicit Ocp1NetworkSystemInterfaceID(unsigned int interfaceIndex);
    Ocp1NetworkSystemInterfaceID(unsigned int interfaceIndex, OcaString const &ipAddress,
                                 unsigned char subnetMaskLength, OcaString const &defaultGateway,
                                 OcaString const &dnsServer, OcaString const &dnsDomainName,
                                 bool linkUp, unsigned long long adapterSpeed,
                                 Ocp1IPParametersType ipParametersType,
                                 OcaBlobFixedLen<6> const &macAddress);
    Ocp1NetworkSystemInterfaceID(Ocp1NetworkSystemInterfaceID const &other);
    Ocp1NetworkSystemInterfaceID &operator=(Ocp1NetworkSystemInterfaceID const &other);

    unsigned int GetInterfaceIndex() const { return m_interfaceIndex; }
    OcaString const &GetIPAddress() const { return m_ipAddress; }
    unsigned char GetSubnetMaskLength() const { return m_subnetMaskLength; }
    OcaString const &GetDefaultGateway() const { return m_defaultGateway; }
    OcaString const &GetDnsServer() const { return m_dnsServer; }
    OcaString const &GetDnsDomainName() const { return m_dnsDomainName; }
    bool GetLinkUp() const { return m_linkUp; }
    unsigned long long GetAdapterSpeed() const { return m_adapterSpeed; }
    Ocp1IPParametersType GetIPParametersType() const { return m_ipParametersType; }
    OcaBlobFixedLen<6> const &GetMacAddress() const { return m_macAddress; }

    // A new interface ID that the caller owns, or null (logged) when the blobs hold none.
    static Ocp1NetworkSystemInterfaceID *CreateFromBase(OcaNetworkSystemInterfaceID const &base);
    // The out values receive what was read, also on a false result.
    static bool GetValuesFromBase(OcaNetworkSystemInterfaceID const &base,
                                  unsigned int &interfaceIndex, OcaString &ipAddress,
                                  unsigned char &subnetMaskLength, OcaString &defaultGateway,
                                  OcaString &dnsServer, OcaString &dnsDomainName, bool &linkUp,
                                  unsigned long long &adapterSpeed,
                                  Ocp1IPParametersType &ipParametersType,
                                  OcaBlobFixedLen<6> &macAddress);
    // The base values of a list, for the network's SystemInterfaces property.
    static OcaList<OcaNetworkSystemInterfaceID>
    ToBaseList(OcaList<Ocp1NetworkSystemInterfaceID> const &list);

    bool Unmarshal(unsigned int &bytesLeft, unsigned char const **cursor,
                   IOcaReader const &reader) override;

private:
    void UpdateBlob();

    unsigned int m_interfaceIndex = 0;
    OcaString m_ipAddress;
    unsigned char m_subnetMaskLength = 0;
    OcaString m_defaultGateway;
    OcaString m_dnsServer;
    OcaString m_dnsDomainName;
    bool m_linkUp = false;
    unsigned long long m_adapterSpeed = 0;
    Ocp1IPParametersType m_ipParametersType = OCP1IPPARAMETERSTYPE_UNKNOWN;
    OcaBlobFixedLen<6> m_macAddress;
};
