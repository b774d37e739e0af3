#pragma once

#include "OcaList.h"
#include "OcaMap.h"
#include "OcaNetworkMediaConnection.h"
#include "OcaNetworkMediaPortID.h"
#include "OcaNetworkMediaPortStatus.h"
#include "OcaNetworkMediaProtocol.h"
#include "OcaNetworkMediaSourceOrSink.h"
#include "OcaWorker.h"

class OcaNetwork;

// One media stream end of the device on a media network: its network, advertised ID,
// direction, channel map, connections and status. The work on the real network is the
// subclass's, through the hooks; every hook runs with the port's mutex held.
class ASTREL_EXPORT OcaNetworkMediaPort : public OcaWorker
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 3, { 1, 1, 6 } };
    using ChannelMap = OcaMap<unsigned short, OcaPortID>;
    using Connections = OcaList<OcaNetworkMediaConnection>;

    OcaNetworkMediaPort(unsigned int objectNumber, bool lockable, OcaString const &role,
                        OcaList<OcaPort> const &ports, unsigned int network,
                        OcaNetworkMediaPortID const &idAdvertised,
                        OcaNetworkMediaProtocol mediaProtocol,
                        OcaNetworkMediaSourceOrSink sourceOrSink, ChannelMap map);
    ~OcaNetworkMediaPort() override;

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;

    virtual OcaStatus AddConnection(OcaNetworkMediaConnection const &connection,
                                    unsigned short &connectionID);
    virtual OcaStatus DeleteConnection(unsigned short connectionID);
    virtual OcaStatus GetNetworkValue(unsigned int &network) const;
    virtual OcaStatus SetNetworkValue(unsigned int network) = 0;
    virtual OcaStatus GetIDAdvertisedValue(OcaNetworkMediaPortID &idAdvertised) const;
    virtual OcaStatus SetIDAdvertisedValue(OcaNetworkMediaPortID const &idAdvertised) = 0;
    virtual OcaStatus GetSourceOrSinkValue(OcaNetworkMediaSourceOrSink &sourceOrSink) const;
    virtual OcaStatus SetSourceOrSinkValue(OcaNetworkMediaSourceOrSink sourceOrSink) = 0;
    virtual OcaStatus GetMapValue(ChannelMap &map) const;
    virtual OcaStatus SetMapValue(ChannelMap const &map) = 0;
    virtual OcaStatus GetConnectionsValue(Connections &connections) const;
    virtual OcaStatus InternalAddConnection(OcaNetworkMediaConnection const &connection) = 0;
    virtual OcaStatus InternalDeleteConnection(OcaNetworkMediaConnection const &connection) = 0;
    virtual OcaStatus GetStatusValue(OcaNetworkMediaPortStatus &status) const;

    OcaStatus GetNetwork(unsigned int &network) const;
    OcaStatus SetNetwork(unsigned int network);
    OcaStatus GetIDAdvertised(OcaNetworkMediaPortID &idAdvertised) const;
    OcaStatus SetIDAdvertised(OcaNetworkMediaPortID const &idAdvertised);
    OcaStatus GetSourceOrSink(OcaNetworkMediaSourceOrSink &sourceOrSink) const;
    OcaStatus SetSourceOrSink(OcaNetworkMediaSourceOrSink sourceOrSink);
    OcaStatus GetMap(ChannelMap &map) const;
    OcaStatus SetMap(ChannelMap const &map);
    OcaStatus GetConnections(Connections &connections) const;
    OcaStatus GetStatus(OcaNetworkMediaPortStatus &status) const;

    // For callers that hold the mutex.
    OcaStatus InternalGetSourceOrSink(OcaNetworkMediaSourceOrSink &sourceOrSink) const;
    // The next free connection ID; 9 when every ID is in use.
    OcaStatus GenerateId(unsigned short &connectionID);
    static OcaNetwork *GetNetworkObject(unsigned int network);

    static OcaPropertyDescriptor const &GetNetworkPropertyDescriptor();
    static OcaPropertyDescriptor const &GetIDAdvertisedPropertyDescriptor();
    static OcaPropertyDescriptor const &GetSourceOrSinkPropertyDescriptor();
    static OcaPropertyDescriptor const &GetMapPropertyDescriptor();
    static OcaPropertyDescriptor const &GetConnectionsPropertyDescriptor();
    static OcaPropertyDescriptor const &GetStatusPropertyDescriptor();

protected:
    // The only way the Status property changes.
    OcaStatus StatusChanged(OcaNetworkMediaPortStatus status);

private:
    // The setter sequence: compare through the getter hook, apply, store, read back, report.
    template<typename T, typename Get, typename Set>
    OcaStatus SetProperty(T const &value, T &field, Get get, Set set, unsigned short index);
    // The caller holds the mutex.
    OcaStatus InternalGenerateId(unsigned short &connectionID);
    OcaStatus ReportConnections(MutexGuard &guard, OcaPropertyChangeType changeType,
                                char const *failure);

    unsigned int m_network;
    OcaNetworkMediaPortID m_idAdvertised;
    OcaNetworkMediaSourceOrSink m_sourceOrSink;
    ChannelMap m_map;
    OcaMap<unsigned short, OcaNetworkMediaConnection> m_connections;
    OcaNetworkMediaPortStatus m_status = OCANETWORKMEDIAPORTSTATUS_CLOSED;
    unsigned short m_lastConnectionID = 0;
};
