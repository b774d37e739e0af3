#pragma once

#include "OcaNetworkAddress.h"
#include "astrel_global.h"

// An OCP.1 network address: host or IP address text and port, kept in step with the blob.
class ASTREL_EXPORT Ocp1NetworkAddress : public OcaNetworkAddress
{
public:
    Ocp1NetworkAddress();
    Ocp1NetworkAddress(OcaString const &destHostOrIPAddress, unsigned short port);
    Ocp1NetworkAddress(Ocp1NetworkAddress const &other);
    Ocp1NetworkAddress &operator=(Ocp1NetworkAddress const &other);

    OcaString const &GetDestHostOrIPAddress() const { return m_destHostOrIPAddress; }
    unsigned short GetPort() const { return m_port; }

    // A new address that the caller owns, or null (logged) when the blob holds none.
    static Ocp1NetworkAddress *CreateFromBase(OcaNetworkAddress const &base);
    static bool GetValuesFromBase(OcaNetworkAddress const &base, OcaString &destHostOrIPAddress,
                                  unsigned short &port);

    bool Unmarshal(unsigned int &bytesLeft, unsigned char const **cursor,
                   IOcaReader const &reader) override;

private:
    void UpdateBlob();

    OcaString m_destHostOrIPAddress;
    unsigned short m_port = 0;
};
