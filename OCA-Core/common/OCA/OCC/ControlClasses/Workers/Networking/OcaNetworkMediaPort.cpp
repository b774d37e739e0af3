#include "OcaNetworkMediaPort.h"

#include "OcaBlock.h"
#include "OcaMethodTable.h"
#include "OcaNetwork.h"
#include "OcaPropertyDescriptorDefinition.h"
#include "OcfLog.h"

namespace {
OcaMethodHandler<OcaNetworkMediaPort> const mediaPortMethods[] = {
    &OcaMethodEntry<&OcaNetworkMediaPort::GetNetwork>,
    &OcaMethodEntry<&OcaNetworkMediaPort::SetNetwork>,
    &OcaMethodEntry<&OcaNetworkMediaPort::GetIDAdvertised>,
    &OcaMethodEntry<&OcaNetworkMediaPort::SetIDAdvertised>,
    &OcaMethodEntry<&OcaNetworkMediaPort::GetSourceOrSink>,
    &OcaMethodEntry<&OcaNetworkMediaPort::SetSourceOrSink>,
    &OcaMethodEntry<&OcaNetworkMediaPort::GetMap>,
    &OcaMethodEntry<&OcaNetworkMediaPort::SetMap>,
    &OcaMethodEntry<&OcaNetworkMediaPort::GetConnections>,
    &OcaMethodEntry<&OcaNetworkMediaPort::AddConnection>,
    &OcaMethodEntry<&OcaNetworkMediaPort::DeleteConnection>,
    &OcaMethodEntry<&OcaNetworkMediaPort::GetStatus>,
};
} // namespace

OcaNetworkMediaPort::OcaNetworkMediaPort(unsigned int objectNumber, bool lockable,
                                         OcaString const &role, OcaList<OcaPort> const &ports,
                                         unsigned int network,
                                         OcaNetworkMediaPortID const &idAdvertised,
                                         OcaNetworkMediaProtocol,
                                         OcaNetworkMediaSourceOrSink sourceOrSink, ChannelMap map)
    : OcaWorker(objectNumber, lockable, role, ports)
    , m_network(network)
    , m_idAdvertised(idAdvertised)
    , m_sourceOrSink(sourceOrSink)
    , m_map(std::move(map))
{
    if (network == 0) {
        return;
    }
    OcaNetwork *networkObject = GetNetworkObject(network);
    OcaStatus const status = networkObject != nullptr ? networkObject->AddNetworkMediaPort(*this)
                                                      : OCASTATUS_DEVICE_ERROR;
    if (status != OCASTATUS_OK) {
        OCA_LOG_ERROR("Network Media Port %u could not be added to network %u (rc = %d)",
                      objectNumber, network, static_cast<int>(status));
    }
}

OcaNetworkMediaPort::~OcaNetworkMediaPort()
{
    unsigned int network = 0;
    {
        MutexGuard guard(*this);
        network = m_network;
    }
    if (OcaNetwork *networkObject = network != 0 ? GetNetworkObject(network) : nullptr) {
        // Not listed there when the registration was refused; that is not an error here.
        OcaList<unsigned int> ports;
        networkObject->GetMediaPorts(ports);
        if (ports.Contains(GetObjectNumber())) {
            networkObject->DeleteNetworkMediaPort(*this);
        }
    }
}

OcaNetwork *OcaNetworkMediaPort::GetNetworkObject(unsigned int network)
{
    return dynamic_cast<OcaNetwork *>(OcaBlock::GetRootBlock()->GetObject(network));
}

OcaStatus OcaNetworkMediaPort::Execute(IOcaReader const &reader, IOcaWriter const &writer,
                                       unsigned short sessionID, OcaMethodID const &methodID,
                                       OcaMessageParameters const &parameters,
                                       OcaMessageResponse *response)
{
    OcaMethodCall const call { reader, writer, sessionID, methodID, parameters, response };
    return OcaExecuteLevel<OcaNetworkMediaPort, OcaWorker>(*this, call,
                                                            OcaMakeMethodTable(mediaPortMethods));
}

OcaClassID const &OcaNetworkMediaPort::GetClassID() const
{
    return OcaClassIDOf<CLASS_ID>();
}

unsigned short OcaNetworkMediaPort::GetClassVersion() const
{
    return OcaWorker::GetClassVersion();
}

OcaStatus OcaNetworkMediaPort::GetNetworkValue(unsigned int &network) const
{
    network = m_network;
    return OCASTATUS_OK;
}

OcaStatus OcaNetworkMediaPort::GetIDAdvertisedValue(OcaNetworkMediaPortID &idAdvertised) const
{
    idAdvertised = m_idAdvertised;
    return OCASTATUS_OK;
}

OcaStatus OcaNetworkMediaPort::GetSourceOrSinkValue(OcaNetworkMediaSourceOrSink &sourceOrSink) const
{
    sourceOrSink = m_sourceOrSink;
    return OCASTATUS_OK;
}

OcaStatus OcaNetworkMediaPort::GetMapValue(ChannelMap &map) const
{
    map = m_map;
    return OCASTATUS_OK;
}

OcaStatus OcaNetworkMediaPort::GetConnectionsValue(Connections &connections) const
{
    connections.Clear();
    for (auto const &entry : m_connections.GetEntries()) {
        connections.Add(entry.second);
    }
    return OCASTATUS_OK;
}

OcaStatus OcaNetworkMediaPort::GetStatusValue(OcaNetworkMediaPortStatus &status) const
{
    status = m_status;
    return OCASTATUS_OK;
}

OcaStatus OcaNetworkMediaPort::GetNetwork(unsigned int &network) const
{
    MutexGuard guard(*this);
    return GetNetworkValue(network);
}

OcaStatus OcaNetworkMediaPort::GetIDAdvertised(OcaNetworkMediaPortID &idAdvertised) const
{
    MutexGuard guard(*this);
    return GetIDAdvertisedValue(idAdvertised);
}

OcaStatus OcaNetworkMediaPort::GetSourceOrSink(OcaNetworkMediaSourceOrSink &sourceOrSink) const
{
    MutexGuard guard(*this);
    return GetSourceOrSinkValue(sourceOrSink);
}

OcaStatus OcaNetworkMediaPort::InternalGetSourceOrSink(
    OcaNetworkMediaSourceOrSink &sourceOrSink) const
{
    return GetSourceOrSinkValue(sourceOrSink);
}

OcaStatus OcaNetworkMediaPort::GetMap(ChannelMap &map) const
{
    MutexGuard guard(*this);
    return GetMapValue(map);
}

OcaStatus OcaNetworkMediaPort::GetConnections(Connections &connections) const
{
    MutexGuard guard(*this);
    return GetConnectionsValue(connections);
}

OcaStatus OcaNetworkMediaPort::GetStatus(OcaNetworkMediaPortStatus &status) const
{
    MutexGuard guard(*this);
    return GetStatusValue(status);
}

template<typename T, typename Get, typename Set>
OcaStatus OcaNetworkMediaPort::SetProperty(T const &value, T &field, Get get, Set set,
                                           unsigned short index)
{
    MutexGuard guard(*this);
    T current;
    OcaStatus status = get(current);
    if (status != OCASTATUS_OK) {
        return status;
    }
    if (current == value) {
        return OCASTATUS_OK;
    }
    status = set(value);
    if (status != OCASTATUS_OK) {
        return status;
    }
    field = value;
    T readBack;
    status = get(readBack);
    if (status != OCASTATUS_OK) {
        OCA_LOG_WARNING("Unable to retrieve new value after setting (rc = %u)",
                        static_cast<unsigned int>(status));
        return status;
    }
    guard.Release();
    ReportPropertyChanged(OcaPropertyID(3, index), readBack, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    return OCASTATUS_OK;
}

OcaStatus OcaNetworkMediaPort::SetIDAdvertised(OcaNetworkMediaPortID const &idAdvertised)
{
    return SetProperty(
        idAdvertised, m_idAdvertised,
        [this](OcaNetworkMediaPortID &value) { return GetIDAdvertisedValue(value); },
        [this](OcaNetworkMediaPortID const &value) { return SetIDAdvertisedValue(value); }, 2);
}

OcaStatus OcaNetworkMediaPort::SetSourceOrSink(OcaNetworkMediaSourceOrSink sourceOrSink)
{
    return SetProperty(
        sourceOrSink, m_sourceOrSink,
        [this](OcaNetworkMediaSourceOrSink &value) { return GetSourceOrSinkValue(value); },
        [this](OcaNetworkMediaSourceOrSink value) { return SetSourceOrSinkValue(value); }, 3);
}

OcaStatus OcaNetworkMediaPort::SetMap(ChannelMap const &map)
{
    return SetProperty(
        map, m_map, [this](ChannelMap &value) { return GetMapValue(value); },
        [this](ChannelMap const &value) { return SetMapValue(value); }, 4);
}

OcaStatus OcaNetworkMediaPort::SetNetwork(unsigned int network)
{
    unsigned int const number = GetObjectNumber();
    MutexGuard guard(*this);
    unsigned int current = 0;
    OcaStatus status = GetNetworkValue(current);
    if (status != OCASTATUS_OK || current == network) {
        return status;
    }
    OcaNetwork *const old = current != 0 ? GetNetworkObject(current) : nullptr;
    if (current != 0) {
        status = old != nullptr ? old->DeleteNetworkMediaPort(*this) : OCASTATUS_DEVICE_ERROR;
        if (status != OCASTATUS_OK) {
            OCA_LOG_ERROR("Unable to remove media port %u from network %u", number, current);
            return status;
        }
    }
    m_network = 0;
    OcaNetwork *const joined = network != 0 ? GetNetworkObject(network) : nullptr;
    if (network != 0) {
        status = joined != nullptr ? joined->AddNetworkMediaPort(*this)
                                   : OCASTATUS_PARAMETER_ERROR;
        if (status != OCASTATUS_OK) {
            OCA_LOG_ERROR("Unable to add media port %u to network %u", number, network);
            return status;
        }
    }
    status = SetNetworkValue(network);
    if (status != OCASTATUS_OK) {
        // Refused: back to the old network, as if nothing had been asked.
        if (joined != nullptr) {
            joined->DeleteNetworkMediaPort(*this);
        }
        if (old != nullptr && old->AddNetworkMediaPort(*this) == OCASTATUS_OK) {
            m_network = current;
        }
        return status;
    }
    m_network = network;
    unsigned int readBack = 0;
    status = GetNetworkValue(readBack);
    if (status != OCASTATUS_OK) {
        OCA_LOG_WARNING("Unable to retrieve new value after setting (rc = %u)",
                        static_cast<unsigned int>(status));
        return status;
    }
    guard.Release();
    ReportPropertyChanged(OcaPropertyID(3, 1), readBack, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    return OCASTATUS_OK;
}

OcaStatus OcaNetworkMediaPort::InternalGenerateId(unsigned short &connectionID)
{
    auto const &stored = m_connections.GetEntries();
    unsigned short const start = m_lastConnectionID;
    for (;;) {
        ++m_lastConnectionID;
        if (m_lastConnectionID == start) {
            OCA_LOG_ERROR("%s", "All network media connection ids are in use");
            return OCASTATUS_INVALID_REQUEST;
        }
        if (m_lastConnectionID != 0 && stored.count(m_lastConnectionID) == 0) {
            connectionID = m_lastConnectionID;
            return OCASTATUS_OK;
        }
    }
}

OcaStatus OcaNetworkMediaPort::GenerateId(unsigned short &connectionID)
{
    MutexGuard guard(*this);
    return InternalGenerateId(connectionID);
}

OcaStatus OcaNetworkMediaPort::AddConnection(OcaNetworkMediaConnection const &connection,
                                             unsigned short &connectionID)
{
    MutexGuard guard(*this);
    OcaStatus status = InternalAddConnection(connection);
    if (status != OCASTATUS_OK) {
        return status;
    }
    unsigned short id = 0;
    status = InternalGenerateId(id);
    if (status != OCASTATUS_OK) {
        return status;
    }
    connectionID = id;
    OcaNetworkMediaConnection stored = connection;
    stored.SetID(id);
    m_connections.Add(OcaMapItem<unsigned short, OcaNetworkMediaConnection>(id, stored));
    return ReportConnections(guard, OCAPROPERTYCHANGETYPE_ITEM_ADDED,
                             "Unable to retrieve new list of connections after addition");
}

OcaStatus OcaNetworkMediaPort::DeleteConnection(unsigned short connectionID)
{
    MutexGuard guard(*this);
    auto const found = m_connections.GetEntries().find(connectionID);
    if (found == m_connections.GetEntries().end()) {
        OCA_LOG_ERROR("Connection %u not associated with media port %u",
                      static_cast<unsigned int>(connectionID), GetObjectNumber());
        return OCASTATUS_INVALID_REQUEST;
    }
    // A copy: the hook may release the mutex, and a report may remove the entry meanwhile.
    OcaNetworkMediaConnection const connection = found->second;
    OcaStatus const status = InternalDeleteConnection(connection);
    if (status != OCASTATUS_OK) {
        return status;
    }
    m_connections.Remove(connectionID);
    return ReportConnections(guard, OCAPROPERTYCHANGETYPE_ITEM_DELETED,
                             "Unable to retrieve new list of connections after deletion");
}

OcaStatus OcaNetworkMediaPort::ReportConnections(MutexGuard &guard,
                                                 OcaPropertyChangeType changeType,
                                                 char const *failure)
{
    guard.Release();
    guard.Take();
    Connections connections;
    OcaStatus const status = GetConnectionsValue(connections);
    guard.Release();
    if (status != OCASTATUS_OK) {
        OCA_LOG_WARNING("%s", failure);
        return status;
    }
    ReportPropertyChanged(OcaPropertyID(3, 5), connections, changeType);
    return OCASTATUS_OK;
}

OcaStatus OcaNetworkMediaPort::StatusChanged(OcaNetworkMediaPortStatus status)
{
    MutexGuard guard(*this);
    OcaNetworkMediaPortStatus current = OCANETWORKMEDIAPORTSTATUS_CLOSED;
    OcaStatus const result = GetStatusValue(current);
    if (result != OCASTATUS_OK || current == status) {
        return result;
    }
    m_status = status;
    guard.Release();
    ReportPropertyChanged(OcaPropertyID(3, 6), status, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    return OCASTATUS_OK;
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaNetworkMediaPort, Network, 3, 1, OCABASEDATATYPE_UINT32, 3, 1, 3,
                               2)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaNetworkMediaPort, IDAdvertised, 3, 2, OCABASEDATATYPE_NONE, 3, 3,
                               3, 4)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaNetworkMediaPort, SourceOrSink, 3, 3, OCABASEDATATYPE_UINT8, 3, 5,
                               3, 6)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaNetworkMediaPort, Map, 3, 4, OCABASEDATATYPE_NONE, 3, 7, 3, 8)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaNetworkMediaPort, Connections, 3, 5, OCABASEDATATYPE_NONE, 3, 9,
                               0, 0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaNetworkMediaPort, Status, 3, 6, OCABASEDATATYPE_UINT8, 3, 12, 0,
                               0)
