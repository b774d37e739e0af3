#include "OcaNetworkDante.h"

#include "DanteHostInterface.h"
#include "IDanteNode.h"
#include "OcaBlock.h"
#include "OcaMessageSessionID.h"
#include "OcaMethodTable.h"
#include "OcaNetworkMediaPortDante.h"
#include "OcaPropertyDescriptorDefinition.h"
#include "OcfLog.h"

#include <cmath>
#include <string>

namespace {
OcaMethodHandler<OcaNetworkDante> const danteMethods[] = {
    &OcaMethodEntry<&OcaNetworkDante::CreateMulticastSourceFlow>,
    &OcaMethodEntry<&OcaNetworkDante::DeleteFlow>,
    &OcaMethodEntry<&OcaNetworkDante::GetMaxRxLatency>,
    &OcaMethodEntry<&OcaNetworkDante::GetMulticastFlow>,
    &OcaMethodEntry<&OcaNetworkDante::GetMulticastFlows>,
    &OcaMethodEntry<&OcaNetworkDante::GetRxLatency>,
    &OcaMethodEntry<&OcaNetworkDante::SetRxLatency>,
    &OcaMethodEntry<&OcaNetworkDante::GetEncoding>,
    &OcaMethodEntry<&OcaNetworkDante::SetEncoding>,
};

// The node takes at most this many channels per flow (its count is one byte).
constexpr std::size_t MaxFlowPorts = 255;

IDanteNode *DanteNode()
{
    return DanteHostInterface::GetInstance()->GetDanteNode();
}
} // namespace

void OcaNetworkDante::OcaDanteNodeEventHelper::OnTxFlowCreated(std::uint16_t flowId,
                                                               std::uint8_t count,
                                                               const std::uint16_t *channels)
{
    if (m_network != nullptr) {
        m_network->OnTxFlowCreated(flowId, count, channels);
    }
}

void OcaNetworkDante::OcaDanteNodeEventHelper::OnTxFlowDeleted(std::uint16_t flowId)
{
    if (m_network != nullptr) {
        m_network->OnTxFlowDeleted(flowId);
    }
}

void OcaNetworkDante::OcaDanteNodeEventHelper::OnSubscriptionAdded(std::uint16_t channel,
                                                                   const std::string &name)
{
    if (m_network != nullptr) {
        m_network->OnSubscriptionAdded(channel, name);
    }
}

void OcaNetworkDante::OcaDanteNodeEventHelper::OnSubscriptionDeleted(std::uint16_t channel)
{
    if (m_network != nullptr) {
        m_network->OnSubscriptionDeleted(channel);
    }
}

void OcaNetworkDante::OcaDanteNodeEventHelper::OnReceiveStatusChanged(
    std::uint16_t channel, DanteNodeHelper::ReceiverStatus status)
{
    if (m_network != nullptr) {
        m_network->OnReceiveStatusChanged(channel, status);
    }
}

OcaNetworkDante::OcaNetworkDante(unsigned int objectNumber, bool lockable, OcaString const &role,
                                 OcaNetworkDanteNodeID const &nodeID,
                                 OcaList<OcaNetworkSystemInterfaceID> const &systemInterfaces)
    : OcaNetwork(objectNumber, lockable, role, OCANETWORKLINKTYPE_ETHERNET_WIRED, nodeID,
                 OCANETWORKCONTROLPROTOCOL_NONE, OCANETWORKMEDIAPROTOCOL_DANTE, systemInterfaces)
    , m_nodeEventHelper(std::make_unique<OcaDanteNodeEventHelper>(this))
{
    // The helper takes one handler: a second Dante network gets no node events.
    DanteNodeHelper::RegisterEventHandler(*m_nodeEventHelper);
}

OcaNetworkDante::~OcaNetworkDante()
{
    DanteNodeHelper::UnregisterEventHandler(*m_nodeEventHelper);
    m_nodeEventHelper.reset();
    m_flows.Clear();
    // Ports left by a missing Teardown.
    DeletePorts();
}

OcaStatus OcaNetworkDante::Execute(IOcaReader const &reader, IOcaWriter const &writer,
                                   unsigned short sessionID, OcaMethodID const &methodID,
                                   OcaMessageParameters const &parameters,
                                   OcaMessageResponse *response)
{
    OcaMethodCall const call { reader, writer, sessionID, methodID, parameters, response };
    return OcaExecuteLevel<OcaNetworkDante, OcaNetwork>(*this, call,
                                                        OcaMakeMethodTable(danteMethods));
}

OcaClassID const &OcaNetworkDante::GetClassID() const
{
    return OcaClassIDOf<CLASS_ID>();
}

unsigned short OcaNetworkDante::GetClassVersion() const
{
    return OcaNetwork::GetClassVersion();
}

OcaStatus OcaNetworkDante::GetStatus(OcaNetworkStatus &) const
{
    return OCASTATUS_NOT_IMPLEMENTED;
}

OcaStatus OcaNetworkDante::GetStatistics(OcaNetworkStatistics &) const
{
    return OCASTATUS_NOT_IMPLEMENTED;
}

OcaStatus OcaNetworkDante::ResetStatistics()
{
    return OCASTATUS_NOT_IMPLEMENTED;
}

OcaStatus OcaNetworkDante::Pause()
{
    return OCASTATUS_NOT_IMPLEMENTED;
}

void OcaNetworkDante::GetFirstPendingMessage(OcaMessageSessionID &pending)
{
    pending.sessionID = 0;
    pending.message = nullptr;
}

OcaStatus OcaNetworkDante::Connect(unsigned short, OcaConnectParameters const &, unsigned short &)
{
    return OCASTATUS_NOT_IMPLEMENTED;
}

OcaStatus OcaNetworkDante::SendCommand(bool, unsigned short, unsigned int, unsigned int,
                                       OcaMethodID const &, OcaMessageParameters const &)
{
    return OCASTATUS_NOT_IMPLEMENTED;
}

OcaStatus OcaNetworkDante::SendNotifications(OcaNotificationDeliveryMode, unsigned short,
                                             OcaNetworkAddress const &,
                                             std::vector<OcaMessageNotification const *> const &)
{
    return OCASTATUS_NOT_IMPLEMENTED;
}

OcaStatus OcaNetworkDante::SetSystemInterfacesValue(OcaList<OcaNetworkSystemInterfaceID> const &)
{
    return OCASTATUS_NOT_IMPLEMENTED;
}

OcaStatus OcaNetworkDante::GetIDAdvertisedValue(OcaNetworkNodeID &idAdvertised) const
{
    IDanteNode *node = DanteNode();
    std::string name;
    if (node == nullptr || !node->GetNodeName(name)) {
        return OCASTATUS_DEVICE_ERROR;
    }
    idAdvertised = OcaNetworkDanteNodeID(OcaString(name));
    return OCASTATUS_OK;
}

OcaStatus OcaNetworkDante::SetIDAdvertisedValue(OcaNetworkNodeID const &idAdvertised)
{
    IDanteNode *node = DanteNode();
    if (node == nullptr) {
        return OCASTATUS_DEVICE_ERROR;
    }
    std::unique_ptr<OcaNetworkDanteNodeID> const name(
        OcaNetworkDanteNodeID::CreateFromBase(idAdvertised));
    return name && node->SetNodeName(name->GetNodeId().GetText()) ? OCASTATUS_OK
                                                                  : OCASTATUS_DEVICE_ERROR;
}

float OcaNetworkDante::MicrosecondsToOcaTimeInterval(std::uint32_t microseconds)
{
    return static_cast<float>(microseconds) / 1000000.0f;
}

std::int64_t OcaNetworkDante::OcaTimeIntervalToMicroseconds(float seconds)
{
    return static_cast<std::int64_t>(seconds * 1000000.0f);
}

OcaNetworkMediaPortStatus OcaNetworkDante::PortStatus(std::uint32_t receiveStatus)
{
    switch (receiveStatus) {
    case 0:
        return OCANETWORKMEDIAPORTSTATUS_OPEN;
    case 1:
        return OCANETWORKMEDIAPORTSTATUS_IN_PROGRESS;
    case 2:
        return OCANETWORKMEDIAPORTSTATUS_CONNECTED;
    default:
        return OCANETWORKMEDIAPORTSTATUS_CLOSED;
    }
}

bool OcaNetworkDante::InitMediaPorts(unsigned int firstONo, unsigned int &nextONo)
{
    MutexGuard guard(*this);
    nextONo = firstONo;
    IDanteNode *node = DanteNode();
    if (node == nullptr) {
        return false;
    }
    std::uint32_t minimum = 0;
    std::uint32_t maximum = 0;
    std::uint32_t current = 0;
    if (!node->GetLatencyRange(minimum, maximum, current)) {
        return false;
    }
    m_minRxLatency = MicrosecondsToOcaTimeInterval(minimum);
    m_maxRxLatency = MicrosecondsToOcaTimeInterval(maximum);
    m_rxLatency = MicrosecondsToOcaTimeInterval(current);
    std::uint16_t transmitCount = 0;
    std::uint16_t receiveCount = 0;
    if (!node->GetChannelCounts(transmitCount, receiveCount)) {
        return false;
    }
    bool ok = true;
    for (std::uint16_t channel = 0; ok && channel < transmitCount; ++channel) {
        ok = InitChannel(guard, channel, true, nextONo);
        nextONo += ok ? 1 : 0;
    }
    if (ok) {
        ScanTxFlows(*node);
    }
    for (std::uint16_t channel = 0; ok && channel < receiveCount; ++channel) {
        ok = InitChannel(guard, channel, false, nextONo);
        nextONo += ok ? 1 : 0;
    }
    return ok;
}

bool OcaNetworkDante::InitChannel(MutexGuard &guard, unsigned short channel, bool transmit,
                                  unsigned int objectNumber)
{
    IDanteNode *node = DanteNode();
    std::string name;
    std::uint8_t encodingCount = 0;
    std::uint32_t encodings[IDanteNode::MaxChannelEncodings] = {};
    std::uint8_t muted = 0;
    float sampleRate = 0.0f;
    if (node == nullptr || !node->GetChannelName(channel, transmit, name) ||
        !node->GetChannelEncodings(channel, transmit, encodingCount, encodings) ||
        !node->GetChannelMute(channel, transmit, muted) ||
        !node->GetChannelSampleRate(channel, transmit, sampleRate)) {
        return false;
    }
    OcaNetworkMediaPort::ChannelMap map;
    map.Add(OcaMapItem<unsigned short, OcaPortID>(
        channel, OcaPortID(transmit ? OCAPORTMODE_OUTPUT : OCAPORTMODE_INPUT, 1)));
    OcaList<OcaEncoding> encodingList;
    for (std::uint8_t i = 0; i < encodingCount && i < IDanteNode::MaxChannelEncodings; ++i) {
        encodingList.Add(static_cast<OcaEncoding>(encodings[i] & 0xFF));
    }
    std::string const role =
        std::string(transmit ? "MediaPort source for channel " : "MediaPort sink for channel ") +
        std::to_string(channel);

    // The port registers with this network as it is built: without the mutex.
    guard.Release();
    auto port = std::make_unique<OcaNetworkMediaPortDante>(
        objectNumber, false, OcaString(role), GetObjectNumber(),
        OcaNetworkDanteMediaPortID(OcaString(name)),
        transmit ? OCANETWORKMEDIASOURCEORSINK_SOURCE : OCANETWORKMEDIASOURCEORSINK_SINK, map,
        encodingList, muted != 0 ? OCAMUTESTATE_MUTED : OCAMUTESTATE_UNMUTED, sampleRate);
    OcaNetworkMediaPortStatus status = OCANETWORKMEDIAPORTSTATUS_OPEN;
    if (!transmit) {
        std::string subscription;
        std::uint32_t receiveStatus = 0;
        if (node->GetRxSubscription(channel, subscription, receiveStatus) &&
            !subscription.empty()) {
            port->OnSubscriptionAdded(subscription);
            status = PortStatus(receiveStatus);
        }
    }
    port->OnStatusChanged(status);
    if (!OcaBlock::GetRootBlock()->AddObject(*port)) {
        // Deleted without the mutex: the port leaves this network on its way out.
        port.reset();
        guard.Take();
        return false;
    }
    guard.Take();
    // An existing entry for the channel is kept.
    (transmit ? m_txPorts : m_rxPorts).emplace(channel, std::move(port));
    return true;
}

void OcaNetworkDante::ScanTxFlows(IDanteNode &node)
{
    for (unsigned int id = 1; id <= 0xFFFF; ++id) {
        auto const flowID = static_cast<std::uint16_t>(id);
        std::uint8_t exists = 0;
        std::uint16_t count = IDanteNode::TxFlowQueryChannels;
        std::uint16_t channels[IDanteNode::TxFlowQueryChannels] = {};
        std::uint8_t const result = node.GetTxFlow(flowID, exists, count, channels);
        if (result == IDanteNode::TxFlowQueryEnd) {
            return;
        }
        if (result != IDanteNode::TxFlowQueryAnswered || exists == 0 || count == 0 ||
            m_flows.GetEntries().count(flowID) > 0) {
            continue;
        }
        // The node reports at most the room it was given.
        std::size_t const reported = std::min<std::size_t>(count, IDanteNode::TxFlowQueryChannels);
        m_flows.Add(OcaMapItem<unsigned short, OcaNetworkDanteFlow>(
            flowID, OcaNetworkDanteFlow(flowID, TxPortNumbers(channels, reported, false))));
    }
}

OcaList<unsigned int> OcaNetworkDante::TxPortNumbers(unsigned short const *channels,
                                                     std::size_t count, bool logUnknown) const
{
    OcaList<unsigned int> numbers;
    for (std::size_t i = 0; i < count; ++i) {
        auto const found = m_txPorts.find(channels[i]);
        if (found != m_txPorts.end()) {
            numbers.Add(found->second->GetObjectNumber());
        } else if (logUnknown) {
            OCA_LOG_ERROR("Invalid tx channel number %d", static_cast<int>(channels[i]));
        }
    }
    return numbers;
}

void OcaNetworkDante::ReportFlows(MutexGuard &guard, OcaPropertyChangeType changeType)
{
    Flows const flows = m_flows;
    guard.Release();
    ReportPropertyChanged(OcaPropertyID(4, 1), flows, changeType);
}

OcaStatus OcaNetworkDante::CreateMulticastSourceFlow(OcaList<unsigned int> const &mediaPorts,
                                                     unsigned short &flowID)
{
    MutexGuard guard(*this);
    IDanteNode *node = DanteNode();
    if (node == nullptr) {
        return OCASTATUS_DEVICE_ERROR;
    }
    if (mediaPorts.GetCount() > MaxFlowPorts) {
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    // Only Dante media ports have a channel; other objects are skipped like missing ones.
    std::vector<std::uint16_t> channels;
    for (unsigned int number : mediaPorts.GetItems()) {
        auto const *port = dynamic_cast<OcaNetworkMediaPortDante const *>(
            OcaBlock::GetRootBlock()->GetObject(number));
        if (port != nullptr) {
            channels.push_back(port->GetChannel());
        }
    }
    std::uint16_t created = 0;
    if (!node->CreateTxFlow(static_cast<std::uint8_t>(channels.size()), channels.data(), created)) {
        OCA_LOG_ERROR("%s", "Failed to create tx flow");
        return OCASTATUS_PROCESSING_FAILED;
    }
    flowID = created;
    m_flows.Add(OcaMapItem<unsigned short, OcaNetworkDanteFlow>(
        created, OcaNetworkDanteFlow(created, mediaPorts)));
    ReportFlows(guard, OCAPROPERTYCHANGETYPE_ITEM_ADDED);
    return OCASTATUS_OK;
}

OcaStatus OcaNetworkDante::DeleteFlow(unsigned short flowID)
{
    MutexGuard guard(*this);
    if (m_flows.GetEntries().count(flowID) == 0) {
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    IDanteNode *node = DanteNode();
    if (node == nullptr) {
        return OCASTATUS_DEVICE_ERROR;
    }
    if (!node->DeleteTxFlow(flowID)) {
        OCA_LOG_ERROR("Failed to delete tx flow %u", static_cast<unsigned int>(flowID));
        return OCASTATUS_PROCESSING_FAILED;
    }
    m_flows.Remove(flowID);
    ReportFlows(guard, OCAPROPERTYCHANGETYPE_ITEM_DELETED);
    return OCASTATUS_OK;
}

OcaStatus OcaNetworkDante::GetMaxRxLatency(float &latency) const
{
    return ReadMember(m_maxRxLatency, latency);
}

OcaStatus OcaNetworkDante::GetRxLatency(float &latency) const
{
    return ReadMember(m_rxLatency, latency);
}

OcaStatus OcaNetworkDante::GetMulticastFlow(unsigned short flowID, OcaNetworkDanteFlow &flow) const
{
    MutexGuard guard(*this);
    auto const found = m_flows.GetEntries().find(flowID);
    if (found == m_flows.GetEntries().end()) {
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    flow = found->second;
    return OCASTATUS_OK;
}

OcaStatus OcaNetworkDante::GetMulticastFlows(Flows &flows) const
{
    return ReadMember(m_flows, flows);
}

OcaStatus OcaNetworkDante::SetRxLatency(float latency)
{
    MutexGuard guard(*this);
    // NaN fails both comparisons.
    if (!(latency >= m_minRxLatency && latency <= m_maxRxLatency)) {
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    if (CompareValue(latency, m_rxLatency)) {
        return OCASTATUS_OK;
    }
    IDanteNode *node = DanteNode();
    if (node == nullptr || !node->SetLatency(OcaTimeIntervalToMicroseconds(latency))) {
        return OCASTATUS_DEVICE_ERROR;
    }
    m_rxLatency = latency;
    guard.Release();
    ReportPropertyChanged(OcaPropertyID(4, 3), latency, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    return OCASTATUS_OK;
}

OcaStatus OcaNetworkDante::GetEncoding(OcaEncoding &encoding) const
{
    MutexGuard guard(*this);
    IDanteNode *node = DanteNode();
    if (node == nullptr) {
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    std::uint32_t value = 0;
    if (!node->GetNodeEncoding(value)) {
        return OCASTATUS_DEVICE_ERROR;
    }
    encoding = static_cast<OcaEncoding>(value & 0xFF);
    return OCASTATUS_OK;
}

OcaStatus OcaNetworkDante::SetEncoding(OcaEncoding encoding)
{
    OcaEncoding current = OCAENCODING_NONE;
    OcaStatus const status = GetEncoding(current);
    if (status != OCASTATUS_OK) {
        return status;
    }
    if (current == encoding) {
        return OCASTATUS_OK;
    }
    {
        MutexGuard guard(*this);
        IDanteNode *node = DanteNode();
        if (node == nullptr || !node->SetNodeEncoding(static_cast<std::uint32_t>(encoding))) {
            return OCASTATUS_DEVICE_ERROR;
        }
    }
    ReportPropertyChanged(OcaPropertyID(4, 4), encoding, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    return OCASTATUS_OK;
}

void OcaNetworkDante::OnTxFlowCreated(unsigned short flowID, unsigned char count,
                                      unsigned short const *channels)
{
    MutexGuard guard(*this);
    if (flowID == 0 || count == 0 || m_flows.GetEntries().count(flowID) > 0) {
        return;
    }
    m_flows.Add(OcaMapItem<unsigned short, OcaNetworkDanteFlow>(
        flowID, OcaNetworkDanteFlow(flowID, TxPortNumbers(channels, count, true))));
    ReportFlows(guard, OCAPROPERTYCHANGETYPE_ITEM_ADDED);
}

void OcaNetworkDante::OnTxFlowDeleted(unsigned short flowID)
{
    MutexGuard guard(*this);
    if (flowID == 0 || m_flows.GetEntries().count(flowID) == 0) {
        return;
    }
    m_flows.Remove(flowID);
    ReportFlows(guard, OCAPROPERTYCHANGETYPE_ITEM_DELETED);
}

OcaNetworkMediaPortDante *OcaNetworkDante::ReceivePort(unsigned short channel) const
{
    auto const found = m_rxPorts.find(channel);
    return found != m_rxPorts.end() ? found->second.get() : nullptr;
}

template<typename Report>
void OcaNetworkDante::ForwardToReceivePort(unsigned short channel, Report report) const
{
    // The port lock keeps the port alive; the object mutex is not held while the port works,
    // since the port takes this network's mutex under its own when its network is changed.
    std::lock_guard<std::mutex> const ports(m_portsMutex);
    OcaNetworkMediaPortDante *port = nullptr;
    {
        MutexGuard guard(*this);
        port = ReceivePort(channel);
    }
    if (port != nullptr) {
        report(*port);
    }
}

void OcaNetworkDante::OnSubscriptionAdded(unsigned short channel,
                                          std::string const &subscription) const
{
    ForwardToReceivePort(channel, [&subscription](OcaNetworkMediaPortDante &port) {
        port.OnSubscriptionAdded(subscription);
    });
}

void OcaNetworkDante::OnSubscriptionDeleted(unsigned short channel) const
{
    ForwardToReceivePort(channel,
                         [](OcaNetworkMediaPortDante &port) { port.OnSubscriptionDeleted(); });
}

void OcaNetworkDante::OnReceiveStatusChanged(unsigned short channel,
                                             DanteNodeHelper::ReceiverStatus status) const
{
    ForwardToReceivePort(channel, [status](OcaNetworkMediaPortDante &port) {
        port.OnStatusChanged(PortStatus(static_cast<std::uint32_t>(status)));
    });
}

void OcaNetworkDante::DeletePorts()
{
    // No node report is at a port while they go; taken out under the mutex, so that later
    // reports find none.
    std::lock_guard<std::mutex> const lock(m_portsMutex);
    Ports transmit;
    Ports receive;
    {
        MutexGuard guard(*this);
        transmit.swap(m_txPorts);
        receive.swap(m_rxPorts);
    }
    for (Ports *ports : { &transmit, &receive }) {
        for (auto &entry : *ports) {
            OcaBlock::GetRootBlock()->RemoveObject(entry.second->GetObjectNumber());
            entry.second.reset();
        }
    }
}

void OcaNetworkDante::Teardown()
{
    DeletePorts();
    OcaNetwork::Teardown();
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaNetworkDante, Flows, 4, 1, OCABASEDATATYPE_NONE, 4, 5, 0, 0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaNetworkDante, MaxRxLatency, 4, 2, OCABASEDATATYPE_FLOAT32, 4, 3,
                               0, 0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaNetworkDante, RxLatency, 4, 3, OCABASEDATATYPE_FLOAT32, 4, 6, 4,
                               7)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaNetworkDante, Encoding, 4, 4, OCABASEDATATYPE_UINT8, 4, 8, 4, 9)
