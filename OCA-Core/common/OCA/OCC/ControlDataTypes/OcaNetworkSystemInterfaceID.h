#pragma once

#include "OcaBlob.h"
#include "OcaCompound.h"
#include "OcaNetworkAddress.h"

// A network system interface and its address.
class OcaNetworkSystemInterfaceID : public OcaCompound<OcaNetworkSystemInterfaceID>
{
public:
    OcaNetworkSystemInterfaceID() = default;
    OcaNetworkSystemInterfaceID(OcaBlob const &systemInterfaceHandle,
                                OcaNetworkAddress const &myNetworkAddress)
        : m_systemInterfaceHandle(systemInterfaceHandle)
        , m_myNetworkAddress(myNetworkAddress)
    { }

    OcaBlob const &GetSystemInterfaceHandle() const { return m_systemInterfaceHandle; }
    void SetSystemInterfaceHandle(OcaBlob const &value) { m_systemInterfaceHandle = value; }
    OcaNetworkAddress const &GetMyNetworkAddress() const { return m_myNetworkAddress; }
    void SetMyNetworkAddress(OcaNetworkAddress const &value) { m_myNetworkAddress = value; }

    static constexpr auto Fields()
    {
        return std::make_tuple(
            OcaField(&OcaNetworkSystemInterfaceID::m_systemInterfaceHandle,
                     "systemInterfaceHandle"),
            OcaField(&OcaNetworkSystemInterfaceID::m_myNetworkAddress, "myNetworkAddress"));
    }

private:
    OcaBlob m_systemInterfaceHandle;
    OcaNetworkAddress m_myNetworkAddress;
};
