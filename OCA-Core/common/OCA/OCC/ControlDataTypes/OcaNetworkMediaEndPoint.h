#pragma once

#include "OcaCompound.h"
#include "OcaNetworkAddress.h"
#include "OcaNetworkHostID.h"
#include "OcaNetworkMediaEndPointType.h"
#include "OcaNetworkMediaPortID.h"
#include "OcaNetworkNodeID.h"

// The remote end of a media connection.
class OcaNetworkMediaEndPoint : public OcaCompound<OcaNetworkMediaEndPoint>
{
public:
    OcaNetworkMediaEndPoint() = default;
    OcaNetworkMediaEndPoint(OcaNetworkMediaEndPointType type,
                            OcaNetworkAddress const &networkAddress, OcaNetworkHostID const &hostID,
                            OcaNetworkNodeID const &nodeID, OcaNetworkMediaPortID const &portID)
        : m_type(type)
        , m_networkAddress(networkAddress)
        , m_hostID(hostID)
        , m_nodeID(nodeID)
        , m_portID(portID)
    { }

    OcaNetworkMediaEndPointType GetType() const { return m_type; }
    void SetType(OcaNetworkMediaEndPointType value) { m_type = value; }
    OcaNetworkAddress const &GetNetworkAddress() const { return m_networkAddress; }
    void SetNetworkAddress(OcaNetworkAddress const &value) { m_networkAddress = value; }
    OcaNetworkHostID const &GetHostID() const { return m_hostID; }
    void SetHostID(OcaNetworkHostID const &value) { m_hostID = value; }
    OcaNetworkNodeID const &GetNodeID() const { return m_nodeID; }
    void SetNodeID(OcaNetworkNodeID const &value) { m_nodeID = value; }
    OcaNetworkMediaPortID const &GetPortID() const { return m_portID; }
    void SetPortID(OcaNetworkMediaPortID const &value) { m_portID = value; }

    static constexpr auto Fields()
    {
        return std::make_tuple(
            OcaField(&OcaNetworkMediaEndPoint::m_type, "type"),
            OcaField(&OcaNetworkMediaEndPoint::m_networkAddress, "networkAddress"),
            OcaField(&OcaNetworkMediaEndPoint::m_hostID, "hostID"),
            OcaField(&OcaNetworkMediaEndPoint::m_nodeID, "nodeID"),
            OcaField(&OcaNetworkMediaEndPoint::m_portID, "portID"));
    }

private:
    OcaNetworkMediaEndPointType m_type = GetDefaultValue<OcaNetworkMediaEndPointType>();
    OcaNetworkAddress m_networkAddress;
    OcaNetworkHostID m_hostID;
    OcaNetworkNodeID m_nodeID;
    OcaNetworkMediaPortID m_portID;
};
