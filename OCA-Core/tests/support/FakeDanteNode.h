#pragma once

#include "DanteHostInterfaceFactory.h"
#include "IDanteNode.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

// A Dante node for tests: scripted channels, latency, name, encoding, transmit flows and
// receive subscriptions, refusal per operation and a log of every call. Node events are encoded
// as the platform's payloads and handed to the registered handler through the helper's
// delegate, so their decoding runs too.
class FakeDanteNode : public IDanteNode
{
public:
    struct Channel
    {
        std::string name;
        std::uint8_t muted = 0;
        float sampleRate = 48000.0f;
        std::vector<std::uint32_t> encodings { 2 };
        std::vector<std::string> labels;
        // Receive channels: "channel@device" or empty, and the node's receive status.
        std::string subscription;
        std::uint32_t status = 0;
    };

    // Sets up count transmit and receive channels named "tx0", "rx0", ...
    void addChannels(std::uint16_t transmit, std::uint16_t receive);

    bool Initialize(const std::string &name) override;
    void Terminate() override { calls.push_back("Terminate"); }
    void Run() override { }

    bool SetChannelName(std::uint16_t channel, bool source, const std::string &name) override;
    bool SetChannelMute(std::uint16_t channel, bool source, bool muted) override;
    bool SubscribeChannel(std::uint16_t channel, const std::string &subscription) override;
    bool UnsubscribeChannel(std::uint16_t channel) override;
    bool AddChannelLabel(std::uint16_t channel, bool source, const std::string &label) override;
    bool ReplaceChannelLabel(std::uint16_t channel, bool source, const std::string &oldLabel,
                             const std::string &newLabel) override;
    bool RemoveChannelLabel(std::uint16_t channel, bool source, const std::string &label) override;
    bool GetChannelLabels(std::uint16_t channel, bool source,
                          std::vector<std::string> &labels) override;

    bool GetChannelCounts(std::uint16_t &transmit, std::uint16_t &receive) override;
    bool GetLatencyRange(std::uint32_t &minimum, std::uint32_t &maximum,
                         std::uint32_t &current) override;
    bool SetLatency(std::int64_t microseconds) override;
    bool GetNodeName(std::string &name) override;
    bool SetNodeName(const std::string &name) override;
    bool GetChannelName(std::uint16_t channel, bool transmit, std::string &name) override;
    bool GetChannelMute(std::uint16_t channel, bool transmit, std::uint8_t &muted) override;
    bool GetChannelSampleRate(std::uint16_t channel, bool transmit, float &rate) override;
    bool GetChannelEncodings(std::uint16_t channel, bool transmit, std::uint8_t &count,
                             std::uint32_t (&encodings)[MaxChannelEncodings]) override;
    bool SetNodeEncoding(std::uint32_t encoding) override;
    bool GetNodeEncoding(std::uint32_t &encoding) override;
    bool CreateTxFlow(std::uint8_t count, const std::uint16_t *channels,
                      std::uint16_t &flowId) override;
    bool DeleteTxFlow(std::uint16_t flowId) override;
    std::uint8_t GetTxFlow(std::uint16_t flowId, std::uint8_t &exists, std::uint16_t &count,
                           std::uint16_t (&channels)[TxFlowQueryChannels]) override;
    bool GetRxSubscription(std::uint16_t channel, std::string &subscription,
                           std::uint32_t &status) override;

    // Node events to the registered handler (type 1, 2 and 3 payloads).
    static void raiseSubscription(std::uint16_t channel, const std::string &subscription);
    static void raiseTxFlow(std::uint16_t flowId, const std::vector<std::uint16_t> &channels);
    static void raiseReceiveStatus(std::uint16_t channel, std::uint8_t status);

    // Calls of the operation name that the node refuses.
    bool refuses(const std::string &operation) const { return refused.count(operation) > 0; }
    // Calls whose log line starts with the text.
    int callCount(const std::string &prefix) const;

    std::vector<Channel> transmit;
    std::vector<Channel> receive;
    std::uint32_t minimumLatency = 0;
    std::uint32_t maximumLatency = 0;
    std::uint32_t latency = 0;
    std::string nodeName = "fake-node";
    std::uint32_t encoding = 2;
    // Transmit flows by ID; CreateTxFlow hands out nextFlowId and counts up.
    std::map<std::uint16_t, std::vector<std::uint16_t>> flows;
    std::uint16_t nextFlowId = 1;

    std::set<std::string> refused;
    // "Operation arg arg ..." per call, in order.
    std::vector<std::string> calls;
    // Runs inside every call after it is logged, with the operation name: a report raised
    // from inside the node.
    std::function<void(const std::string &operation)> during;

private:
    // Logs the call, runs `during`, and answers whether the node does it.
    bool record(const std::string &call);
    Channel *channel(std::uint16_t number, bool transmitSide);
};

// Makes one FakeDanteNode for the Dante host interface and keeps a pointer to it (the host
// interface owns it).
class FakeDanteNodeFactory : public DanteHostInterfaceFactory
{
public:
    IDanteNode *CreateDanteNode() const override;
    FakeDanteNode *node() const { return m_node; }

private:
    mutable FakeDanteNode *m_node = nullptr;
};

// Installs a fake node in the Dante host interface for one test and frees it again.
class FakeDanteHost
{
public:
    FakeDanteHost();
    ~FakeDanteHost();
    FakeDanteHost(const FakeDanteHost &) = delete;
    FakeDanteHost &operator=(const FakeDanteHost &) = delete;

    FakeDanteNode &node() const { return *m_factory.node(); }

private:
    FakeDanteNodeFactory m_factory;
};
