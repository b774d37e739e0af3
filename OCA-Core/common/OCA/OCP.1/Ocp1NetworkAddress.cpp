#include "Ocp1NetworkAddress.h"

#include "OcfLog.h"
#include "Ocp1BlobCodec.h"

Ocp1NetworkAddress::Ocp1NetworkAddress()
{
    UpdateBlob();
}

Ocp1NetworkAddress::Ocp1NetworkAddress(OcaString const &destHostOrIPAddress, unsigned short port)
    : m_destHostOrIPAddress(destHostOrIPAddress)
    , m_port(port)
{
    UpdateBlob();
}

Ocp1NetworkAddress::Ocp1NetworkAddress(Ocp1NetworkAddress const &other)
    : OcaNetworkAddress(other)
    , m_destHostOrIPAddress(other.m_destHostOrIPAddress)
    , m_port(other.m_port)
{
    UpdateBlob();
}

Ocp1NetworkAddress &Ocp1NetworkAddress::operator=(Ocp1NetworkAddress const &other)
{
    OcaNetworkAddress::operator=(other);
    m_destHostOrIPAddress = other.m_destHostOrIPAddress;
    m_port = other.m_port;
    return *this;
}

void Ocp1NetworkAddress::UpdateBlob()
{
    SetValue(Ocp1ToBlob(m_destHostOrIPAddress, m_port));
}

bool Ocp1NetworkAddress::GetValuesFromBase(OcaNetworkAddress const &base,
                                           OcaString &destHostOrIPAddress, unsigned short &port)
{
    return Ocp1FromBlob(base.GetValue(), false, destHostOrIPAddress, port);
}

Ocp1NetworkAddress *Ocp1NetworkAddress::CreateFromBase(OcaNetworkAddress const &base)
{
    OcaString host;
    unsigned short port = 0;
    if (!GetValuesFromBase(base, host, port)) {
        OCA_LOG_WARNING("%s", "Network address not an Ocp1NetworkAddress");
        return nullptr;
    }
    return new Ocp1NetworkAddress(host, port);
}

bool Ocp1NetworkAddress::Unmarshal(unsigned int &bytesLeft, unsigned char const **cursor,
                                   IOcaReader const &reader)
{
    return OcaNetworkAddress::Unmarshal(bytesLeft, cursor, reader) &&
        GetValuesFromBase(*this, m_destHostOrIPAddress, m_port);
}
