#include "OcaNetworkMediaPortDante.h"

#include "DanteHostInterface.h"
#include "IDanteNode.h"
#include "OcaMethodTable.h"
#include "OcaNetworkDanteNodeID.h"
#include "OcaPropertyDescriptorDefinition.h"
#include "OcfLog.h"

#include <memory>

// The two error lines of this port keep the line numbers under which they are known.
#define DANTE_PORT_LOG_ERROR(line, ...)                                                            \
    ::OcfHostInterface::GetLogger()->LogMessage(::IOcfLog::LevelError, "Error:", __FILE__, (line), \
                                                __VA_ARGS__)

namespace {
OcaMethodHandler<OcaNetworkMediaPortDante> const dantePortMethods[] = {
    &OcaMethodEntry<&OcaNetworkMediaPortDante::AddLabel>,
    &OcaMethodEntry<&OcaNetworkMediaPortDante::GetEncodings>,
    &OcaMethodEntry<&OcaNetworkMediaPortDante::GetLabels>,
    &OcaMethodEntry<&OcaNetworkMediaPortDante::GetMuteState>,
    &OcaMethodEntry<&OcaNetworkMediaPortDante::GetSampleRate>,
    &OcaMethodEntry<&OcaNetworkMediaPortDante::RemoveLabel>,
    &OcaMethodEntry<&OcaNetworkMediaPortDante::ReplaceLabel>,
    &OcaMethodEntry<&OcaNetworkMediaPortDante::SetMuteState>,
};

IDanteNode *DanteNode()
{
    return DanteHostInterface::GetInstance()->GetDanteNode();
}

// Frees what CreateFromBase hands out.
template<typename T> using Decoded = std::unique_ptr<T>;
} // namespace

OcaNetworkMediaPortDante::OcaNetworkMediaPortDante(unsigned int objectNumber, bool lockable,
                                                   OcaString const &role, unsigned int network,
                                                   OcaNetworkDanteMediaPortID const &portID,
                                                   OcaNetworkMediaSourceOrSink sourceOrSink,
                                                   ChannelMap const &map,
                                                   OcaList<OcaEncoding> const &encodings,
                                                   OcaMuteState muteState, float sampleRate)
    : OcaNetworkMediaPort(objectNumber, lockable, role, OcaList<OcaPort>(), network, portID,
                          OCANETWORKMEDIAPROTOCOL_DANTE, sourceOrSink, map)
    , m_encodings(encodings)
    , m_muteState(muteState)
    , m_sampleRate(sampleRate)
{
    // A Source port (its map names an output) gets an input of the device, a Sink an output.
    OcaStatus status = OCASTATUS_INVALID_REQUEST;
    if (map.GetCount() > 0) {
        m_addingOwnPort = true;
        OcaPortMode const mode = map.GetEntries().begin()->second.GetMode() == OCAPORTMODE_INPUT
            ? OCAPORTMODE_OUTPUT
            : OCAPORTMODE_INPUT;
        OcaPortID ownPort;
        status = AddPort(portID.GetPortID(), mode, ownPort);
        m_addingOwnPort = false;
    }
    if (status != OCASTATUS_OK) {
        DANTE_PORT_LOG_ERROR(88, "Unable to add device-side port to object %u", objectNumber);
    }
}

// The node's subscription stays: destroying the port does not unsubscribe.
OcaNetworkMediaPortDante::~OcaNetworkMediaPortDante() = default;

OcaStatus OcaNetworkMediaPortDante::Execute(IOcaReader const &reader, IOcaWriter const &writer,
                                            unsigned short sessionID, OcaMethodID const &methodID,
                                            OcaMessageParameters const &parameters,
                                            OcaMessageResponse *response)
{
    OcaMethodCall const call { reader, writer, sessionID, methodID, parameters, response };
    return OcaExecuteLevel<OcaNetworkMediaPortDante, OcaNetworkMediaPort>(
        *this, call, OcaMakeMethodTable(dantePortMethods));
}

OcaClassID const &OcaNetworkMediaPortDante::GetClassID() const
{
    return OcaClassIDOf<CLASS_ID>();
}

unsigned short OcaNetworkMediaPortDante::GetClassVersion() const
{
    return OcaNetworkMediaPort::GetClassVersion();
}

OcaStatus OcaNetworkMediaPortDante::AddPortValue(OcaPortID const &)
{
    return m_addingOwnPort ? OCASTATUS_OK : OCASTATUS_NOT_IMPLEMENTED;
}

OcaStatus OcaNetworkMediaPortDante::SetNetworkValue(unsigned int)
{
    return OCASTATUS_NOT_IMPLEMENTED;
}

OcaStatus OcaNetworkMediaPortDante::SetSourceOrSinkValue(OcaNetworkMediaSourceOrSink)
{
    return OCASTATUS_INVALID_REQUEST;
}

OcaStatus OcaNetworkMediaPortDante::SetMapValue(ChannelMap const &)
{
    return OCASTATUS_INVALID_REQUEST;
}

OcaStatus OcaNetworkMediaPortDante::SetIDAdvertisedValue(OcaNetworkMediaPortID const &idAdvertised)
{
    IDanteNode *node = DanteNode();
    if (node == nullptr) {
        return OCASTATUS_DEVICE_ERROR;
    }
    Decoded<OcaNetworkDanteMediaPortID> const name(
        OcaNetworkDanteMediaPortID::CreateFromBase(idAdvertised));
    if (!name) {
        return OCASTATUS_DEVICE_ERROR;
    }
    OcaStatus const status = InternalRequireSink(OCASTATUS_PARAMETER_ERROR);
    if (status != OCASTATUS_OK) {
        return status;
    }
    return node->SetChannelName(InternalGetChannel(), false, name->GetPortID().GetText())
        ? OCASTATUS_OK
        : OCASTATUS_DEVICE_ERROR;
}

OcaStatus OcaNetworkMediaPortDante::InternalNodeChannel(IDanteNode *&node, bool &source) const
{
    node = DanteNode();
    if (node == nullptr) {
        return OCASTATUS_DEVICE_ERROR;
    }
    OcaNetworkMediaSourceOrSink direction = OCANETWORKMEDIASOURCEORSINK_NONE;
    OcaStatus const status = InternalGetSourceOrSink(direction);
    source = direction == OCANETWORKMEDIASOURCEORSINK_SOURCE;
    return status;
}

OcaStatus OcaNetworkMediaPortDante::InternalRequireSink(OcaStatus otherwise) const
{
    OcaNetworkMediaSourceOrSink direction = OCANETWORKMEDIASOURCEORSINK_NONE;
    OcaStatus const status = InternalGetSourceOrSink(direction);
    if (status != OCASTATUS_OK) {
        return status;
    }
    return direction == OCANETWORKMEDIASOURCEORSINK_SINK ? OCASTATUS_OK : otherwise;
}

OcaStatus OcaNetworkMediaPortDante::GetEncodings(OcaList<OcaEncoding> &encodings) const
{
    MutexGuard guard(*this);
    encodings = m_encodings;
    return OCASTATUS_OK;
}

OcaStatus OcaNetworkMediaPortDante::GetMuteState(OcaMuteState &muteState) const
{
    MutexGuard guard(*this);
    muteState = m_muteState;
    return OCASTATUS_OK;
}

OcaStatus OcaNetworkMediaPortDante::GetSampleRate(float &sampleRate) const
{
    MutexGuard guard(*this);
    sampleRate = m_sampleRate;
    return OCASTATUS_OK;
}

OcaStatus OcaNetworkMediaPortDante::SetMuteState(OcaMuteState muteState)
{
    MutexGuard guard(*this);
    if (muteState == m_muteState) {
        return OCASTATUS_OK;
    }
    IDanteNode *node = nullptr;
    bool source = false;
    OcaStatus const status = InternalNodeChannel(node, source);
    if (status != OCASTATUS_OK) {
        return status;
    }
    if (!node->SetChannelMute(InternalGetChannel(), source, muteState == OCAMUTESTATE_MUTED)) {
        return OCASTATUS_PROCESSING_FAILED;
    }
    m_muteState = muteState;
    guard.Release();
    ReportPropertyChanged(OcaPropertyID(4, 3), muteState, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    return OCASTATUS_OK;
}

OcaStatus OcaNetworkMediaPortDante::GetLabels(OcaList<OcaString> &labels) const
{
    MutexGuard guard(*this);
    IDanteNode *node = nullptr;
    bool source = false;
    OcaStatus const status = InternalNodeChannel(node, source);
    if (status != OCASTATUS_OK) {
        return status;
    }
    std::vector<std::string> texts;
    if (!node->GetChannelLabels(InternalGetChannel(), source, texts)) {
        return OCASTATUS_PROCESSING_FAILED;
    }
    for (std::string const &text : texts) {
        labels.Add(OcaString(text));
    }
    return OCASTATUS_OK;
}

template<typename Change>
OcaStatus OcaNetworkMediaPortDante::ChangeLabels(Change change, OcaPropertyChangeType changeType)
{
    MutexGuard guard(*this);
    IDanteNode *node = nullptr;
    bool source = false;
    OcaStatus status = InternalNodeChannel(node, source);
    if (status != OCASTATUS_OK) {
        return status;
    }
    if (!change(*node, InternalGetChannel(), source)) {
        return OCASTATUS_PROCESSING_FAILED;
    }
    guard.Release();
    OcaList<OcaString> labels;
    status = GetLabels(labels);
    if (status == OCASTATUS_OK) {
        ReportPropertyChanged(OcaPropertyID(4, 2), labels, changeType);
    }
    return status;
}

OcaStatus OcaNetworkMediaPortDante::AddLabel(OcaString const &label)
{
    return ChangeLabels(
        [&label](IDanteNode &node, unsigned short channel, bool source) {
            return node.AddChannelLabel(channel, source, label.GetText());
        },
        OCAPROPERTYCHANGETYPE_ITEM_ADDED);
}

OcaStatus OcaNetworkMediaPortDante::RemoveLabel(OcaString const &label)
{
    return ChangeLabels(
        [&label](IDanteNode &node, unsigned short channel, bool source) {
            return node.RemoveChannelLabel(channel, source, label.GetText());
        },
        OCAPROPERTYCHANGETYPE_ITEM_DELETED);
}

OcaStatus OcaNetworkMediaPortDante::ReplaceLabel(OcaString const &oldLabel,
                                                 OcaString const &newLabel)
{
    return ChangeLabels(
        [&](IDanteNode &node, unsigned short channel, bool source) {
            return node.ReplaceChannelLabel(channel, source, oldLabel.GetText(),
                                            newLabel.GetText());
        },
        OCAPROPERTYCHANGETYPE_ITEM_CHANGED);
}

unsigned short OcaNetworkMediaPortDante::GetChannel() const
{
    MutexGuard guard(*this);
    return InternalGetChannel();
}

unsigned short OcaNetworkMediaPortDante::InternalGetChannel() const
{
    ChannelMap map;
    if (GetMapValue(map) != OCASTATUS_OK || map.GetCount() == 0) {
        return 0;
    }
    return map.GetEntries().begin()->first;
}

void OcaNetworkMediaPortDante::OnSubscriptionAdded(std::string const &subscription)
{
    if (m_subscribed) {
        return;
    }
    std::size_t const at = subscription.find('@');
    if (at == std::string::npos) {
        return;
    }
    OcaNetworkMediaEndPoint const endPoint(
        OCANETWORKMEDIAENDPOINTTYPE_NONE, OcaNetworkAddress(), OcaNetworkHostID(),
        OcaNetworkDanteNodeID(OcaString(subscription.substr(at + 1))),
        OcaNetworkDanteMediaPortID(OcaString(subscription.substr(0, at))));
    OcaNetworkMediaConnection const connection(0, OcaString(subscription), GetObjectNumber(),
                                               endPoint, OcaNetworkMediaStreamParameters(), false,
                                               OCANETWORKCONNECTIONSTATUS_CONNECTED, 0, 0);
    // The hook takes the subscription over under the mutex (a controller's addition may have
    // come first); a Dante port holds one connection, so the base has a free ID for it.
    NodeCallback const callback(m_nodeCallbackThread);
    unsigned short id = 0;
    AddConnection(connection, id);
}

OcaStatus
OcaNetworkMediaPortDante::InternalAddConnection(OcaNetworkMediaConnection const &connection)
{
    if (m_subscribed) {
        return OCASTATUS_INVALID_REQUEST;
    }
    if (InNodeCallback()) {
        m_subscribed = true;
        return OCASTATUS_OK;
    }
    OcaStatus const status = InternalRequireSink(OCASTATUS_PARAMETER_OUT_OF_RANGE);
    if (status != OCASTATUS_OK) {
        return status;
    }
    IDanteNode *node = DanteNode();
    if (node == nullptr) {
        return OCASTATUS_DEVICE_ERROR;
    }
    OcaNetworkMediaEndPoint const &endPoint = connection.GetEndPoint();
    Decoded<OcaNetworkDanteNodeID> const device(
        OcaNetworkDanteNodeID::CreateFromBase(endPoint.GetNodeID()));
    Decoded<OcaNetworkDanteMediaPortID> const channel(
        OcaNetworkDanteMediaPortID::CreateFromBase(endPoint.GetPortID()));
    if (!device || !channel) {
        DANTE_PORT_LOG_ERROR(425, "%s", "Invalid nodeId and/or portId passed");
        return OCASTATUS_INVALID_REQUEST;
    }
    std::string const subscription =
        channel->GetPortID().GetText() + "@" + device->GetNodeId().GetText();
    if (!node->SubscribeChannel(InternalGetChannel(), subscription)) {
        return OCASTATUS_DEVICE_ERROR;
    }
    m_subscribed = true;
    return OCASTATUS_OK;
}

void OcaNetworkMediaPortDante::OnSubscriptionDeleted()
{
    if (!m_subscribed) {
        return;
    }
    Connections connections;
    if (GetConnections(connections) != OCASTATUS_OK || connections.GetCount() != 1) {
        return;
    }
    NodeCallback const callback(m_nodeCallbackThread);
    DeleteConnection(connections.GetItem(0).GetID());
}

OcaStatus
OcaNetworkMediaPortDante::InternalDeleteConnection(OcaNetworkMediaConnection const &connection)
{
    if (!m_subscribed) {
        return OCASTATUS_INVALID_REQUEST;
    }
    if (InNodeCallback()) {
        m_subscribed = false;
        return OCASTATUS_OK;
    }
    IDanteNode *node = DanteNode();
    if (node == nullptr) {
        return OCASTATUS_DEVICE_ERROR;
    }
    unsigned short const channel = InternalGetChannel();
    // Released, so that a report the node raises meanwhile can reach the port.
    ReleaseMutex();
    bool const done = node->UnsubscribeChannel(channel);
    TakeMutex();
    if (!done) {
        return OCASTATUS_PROCESSING_FAILED;
    }
    // A report the node raised meanwhile may have taken the connection down already, and a
    // later one may have brought another: the state is then the reports'.
    Connections connections;
    GetConnectionsValue(connections);
    for (OcaNetworkMediaConnection const &held : connections.GetItems()) {
        if (held.GetID() == connection.GetID()) {
            m_subscribed = false;
        }
    }
    return OCASTATUS_OK;
}

bool OcaNetworkMediaPortDante::InNodeCallback() const
{
    return m_nodeCallbackThread.load() == std::this_thread::get_id();
}

void OcaNetworkMediaPortDante::OnStatusChanged(OcaNetworkMediaPortStatus status)
{
    StatusChanged(status);
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaNetworkMediaPortDante, Encodings, 4, 1, OCABASEDATATYPE_NONE, 4,
                               2, 0, 0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaNetworkMediaPortDante, Labels, 4, 2, OCABASEDATATYPE_NONE, 4, 3,
                               0, 0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaNetworkMediaPortDante, MuteState, 4, 3, OCABASEDATATYPE_UINT8, 4,
                               4, 4, 8)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaNetworkMediaPortDante, SampleRate, 4, 4, OCABASEDATATYPE_FLOAT32,
                               4, 5, 0, 0)
