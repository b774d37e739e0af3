#include "FakeDanteNode.h"

#include "DanteHostInterface.h"
#include "DanteNodeHelper.h"
#include "OcfHostInterfaceBinaryWriter.h"

#include <algorithm>

namespace {
std::string Args(std::initializer_list<std::string> parts)
{
    std::string text;
    for (const std::string &part : parts) {
        text += " " + part;
    }
    return text;
}

std::string N(unsigned long long value)
{
    return std::to_string(value);
}

// One platform event entry holds 128 bytes.
void Raise(std::int32_t type, const std::function<void(std::uint8_t *&)> &write)
{
    std::uint8_t data[128] = {};
    std::uint8_t *cursor = data;
    write(cursor);
    DanteNodeHelper::EventHandlerDelegate().HandleEvent(type, data);
}
} // namespace

void FakeDanteNode::addChannels(std::uint16_t transmitCount, std::uint16_t receiveCount)
{
    for (std::uint16_t i = 0; i < transmitCount; ++i) {
        transmit.emplace_back();
        transmit.back().name = "tx" + N(i);
    }
    for (std::uint16_t i = 0; i < receiveCount; ++i) {
        receive.emplace_back();
        receive.back().name = "rx" + N(i);
    }
}

bool FakeDanteNode::record(const std::string &call)
{
    calls.push_back(call);
    const std::string operation = call.substr(0, call.find(' '));
    if (during) {
        during(operation);
    }
    return !refuses(operation);
}

int FakeDanteNode::callCount(const std::string &prefix) const
{
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string &c) {
        return c.compare(0, prefix.size(), prefix) == 0;
    }));
}

FakeDanteNode::Channel *FakeDanteNode::channel(std::uint16_t number, bool transmitSide)
{
    std::vector<Channel> &side = transmitSide ? transmit : receive;
    return number < side.size() ? &side[number] : nullptr;
}

bool FakeDanteNode::Initialize(const std::string &name)
{
    return record("Initialize " + name);
}

bool FakeDanteNode::SetChannelName(std::uint16_t number, bool source, const std::string &name)
{
    Channel *c = channel(number, source);
    if (!record("SetChannelName" + Args({ N(number), N(source), name })) || c == nullptr) {
        return false;
    }
    c->name = name;
    return true;
}

bool FakeDanteNode::SetChannelMute(std::uint16_t number, bool source, bool muted)
{
    Channel *c = channel(number, source);
    if (!record("SetChannelMute" + Args({ N(number), N(source), N(muted) })) || c == nullptr) {
        return false;
    }
    c->muted = muted ? 1 : 0;
    return true;
}

bool FakeDanteNode::SubscribeChannel(std::uint16_t number, const std::string &subscription)
{
    Channel *c = channel(number, false);
    if (!record("SubscribeChannel" + Args({ N(number), subscription })) || c == nullptr) {
        return false;
    }
    c->subscription = subscription;
    return true;
}

bool FakeDanteNode::UnsubscribeChannel(std::uint16_t number)
{
    Channel *c = channel(number, false);
    if (!record("UnsubscribeChannel" + Args({ N(number) })) || c == nullptr) {
        return false;
    }
    c->subscription.clear();
    return true;
}

bool FakeDanteNode::AddChannelLabel(std::uint16_t number, bool source, const std::string &label)
{
    Channel *c = channel(number, source);
    if (!record("AddChannelLabel" + Args({ N(number), N(source), label })) || c == nullptr) {
        return false;
    }
    c->labels.push_back(label);
    return true;
}

bool FakeDanteNode::ReplaceChannelLabel(std::uint16_t number, bool source,
                                        const std::string &oldLabel, const std::string &newLabel)
{
    Channel *c = channel(number, source);
    if (!record("ReplaceChannelLabel" + Args({ N(number), N(source), oldLabel, newLabel })) ||
        c == nullptr) {
        return false;
    }
    auto found = std::find(c->labels.begin(), c->labels.end(), oldLabel);
    if (found == c->labels.end()) {
        return false;
    }
    *found = newLabel;
    return true;
}

bool FakeDanteNode::RemoveChannelLabel(std::uint16_t number, bool source, const std::string &label)
{
    Channel *c = channel(number, source);
    if (!record("RemoveChannelLabel" + Args({ N(number), N(source), label })) || c == nullptr) {
        return false;
    }
    auto found = std::find(c->labels.begin(), c->labels.end(), label);
    if (found == c->labels.end()) {
        return false;
    }
    c->labels.erase(found);
    return true;
}

bool FakeDanteNode::GetChannelLabels(std::uint16_t number, bool source,
                                     std::vector<std::string> &labels)
{
    Channel *c = channel(number, source);
    if (!record("GetChannelLabels" + Args({ N(number), N(source) })) || c == nullptr) {
        return false;
    }
    labels = c->labels;
    return true;
}

bool FakeDanteNode::GetChannelCounts(std::uint16_t &transmitCount, std::uint16_t &receiveCount)
{
    transmitCount = static_cast<std::uint16_t>(transmit.size());
    receiveCount = static_cast<std::uint16_t>(receive.size());
    return record("GetChannelCounts");
}

bool FakeDanteNode::GetLatencyRange(std::uint32_t &minimum, std::uint32_t &maximum,
                                    std::uint32_t &current)
{
    minimum = minimumLatency;
    maximum = maximumLatency;
    current = latency;
    return record("GetLatencyRange");
}

bool FakeDanteNode::SetLatency(std::int64_t microseconds)
{
    if (!record("SetLatency" + Args({ std::to_string(microseconds) }))) {
        return false;
    }
    latency = static_cast<std::uint32_t>(microseconds);
    return true;
}

bool FakeDanteNode::GetNodeName(std::string &name)
{
    name = nodeName;
    return record("GetNodeName");
}

bool FakeDanteNode::SetNodeName(const std::string &name)
{
    if (!record("SetNodeName " + name)) {
        return false;
    }
    nodeName = name;
    return true;
}

bool FakeDanteNode::GetChannelName(std::uint16_t number, bool transmitSide, std::string &name)
{
    Channel *c = channel(number, transmitSide);
    if (!record("GetChannelName" + Args({ N(number), N(transmitSide) })) || c == nullptr) {
        return false;
    }
    name = c->name;
    return true;
}

bool FakeDanteNode::GetChannelMute(std::uint16_t number, bool transmitSide, std::uint8_t &muted)
{
    Channel *c = channel(number, transmitSide);
    if (!record("GetChannelMute" + Args({ N(number), N(transmitSide) })) || c == nullptr) {
        return false;
    }
    muted = c->muted;
    return true;
}

bool FakeDanteNode::GetChannelSampleRate(std::uint16_t number, bool transmitSide, float &rate)
{
    Channel *c = channel(number, transmitSide);
    if (!record("GetChannelSampleRate" + Args({ N(number), N(transmitSide) })) || c == nullptr) {
        return false;
    }
    rate = c->sampleRate;
    return true;
}

bool FakeDanteNode::GetChannelEncodings(std::uint16_t number, bool transmitSide,
                                        std::uint8_t &count,
                                        std::uint32_t (&encodings)[MaxChannelEncodings])
{
    Channel *c = channel(number, transmitSide);
    if (!record("GetChannelEncodings" + Args({ N(number), N(transmitSide) })) || c == nullptr) {
        return false;
    }
    count =
        static_cast<std::uint8_t>(std::min<std::size_t>(c->encodings.size(), MaxChannelEncodings));
    std::copy_n(c->encodings.begin(), count, encodings);
    return true;
}

bool FakeDanteNode::SetNodeEncoding(std::uint32_t value)
{
    if (!record("SetNodeEncoding" + Args({ N(value) }))) {
        return false;
    }
    encoding = value;
    return true;
}

bool FakeDanteNode::GetNodeEncoding(std::uint32_t &value)
{
    value = encoding;
    return record("GetNodeEncoding");
}

bool FakeDanteNode::CreateTxFlow(std::uint8_t count, const std::uint16_t *channels,
                                 std::uint16_t &flowId)
{
    std::string call = "CreateTxFlow " + N(count);
    for (std::uint8_t i = 0; i < count; ++i) {
        call += " " + N(channels[i]);
    }
    if (!record(call)) {
        return false;
    }
    flowId = nextFlowId++;
    flows[flowId] = std::vector<std::uint16_t>(channels, channels + count);
    return true;
}

bool FakeDanteNode::DeleteTxFlow(std::uint16_t flowId)
{
    if (!record("DeleteTxFlow" + Args({ N(flowId) })) || flows.erase(flowId) == 0) {
        return false;
    }
    return true;
}

std::uint8_t FakeDanteNode::GetTxFlow(std::uint16_t flowId, std::uint8_t &exists,
                                      std::uint16_t &count,
                                      std::uint16_t (&channels)[TxFlowQueryChannels])
{
    const std::uint16_t room = count;
    exists = 0;
    count = 0;
    if (!record("GetTxFlow" + Args({ N(flowId) })) || flows.empty() ||
        flowId > flows.rbegin()->first) {
        return TxFlowQueryEnd;
    }
    auto found = flows.find(flowId);
    if (found == flows.end()) {
        return 2; // no flow with this ID: go on
    }
    exists = 1;
    count = static_cast<std::uint16_t>(
        std::min<std::size_t>({ found->second.size(), room, TxFlowQueryChannels }));
    std::copy_n(found->second.begin(), count, channels);
    return TxFlowQueryAnswered;
}

bool FakeDanteNode::GetRxSubscription(std::uint16_t number, std::string &subscription,
                                      std::uint32_t &status)
{
    Channel *c = channel(number, false);
    if (!record("GetRxSubscription" + Args({ N(number) })) || c == nullptr) {
        return false;
    }
    subscription = c->subscription;
    status = c->status;
    return true;
}

void FakeDanteNode::raiseSubscription(std::uint16_t channel, const std::string &subscription)
{
    Raise(1, [&](std::uint8_t *&cursor) {
        const OcfHostInterfaceBinaryWriter writer;
        writer.WriteUint16(cursor, channel);
        writer.WriteString(cursor, subscription);
    });
}

void FakeDanteNode::raiseTxFlow(std::uint16_t flowId, const std::vector<std::uint16_t> &channels)
{
    Raise(2, [&](std::uint8_t *&cursor) {
        const OcfHostInterfaceBinaryWriter writer;
        writer.WriteUint16(cursor, flowId);
        writer.WriteUint16(cursor, static_cast<std::uint16_t>(channels.size()));
        // What the 128-byte entry has room for.
        const std::size_t room = std::min<std::size_t>(channels.size(), 62);
        for (std::size_t i = 0; i < room; ++i) {
            writer.WriteUint16(cursor, channels[i]);
        }
    });
}

void FakeDanteNode::raiseReceiveStatus(std::uint16_t channel, std::uint8_t status)
{
    Raise(3, [&](std::uint8_t *&cursor) {
        const OcfHostInterfaceBinaryWriter writer;
        writer.WriteUint16(cursor, channel);
        writer.WriteUint8(cursor, status);
    });
}

IDanteNode *FakeDanteNodeFactory::CreateDanteNode() const
{
    m_node = new FakeDanteNode;
    return m_node;
}

FakeDanteHost::FakeDanteHost()
{
    DanteHostInterface::GetInstance()->Initialize(m_factory, "fake-node");
    node().calls.clear();
}

FakeDanteHost::~FakeDanteHost()
{
    DanteHostInterface::GetInstance()->Terminate();
    DanteHostInterface::FreeInstance();
}
