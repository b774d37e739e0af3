#pragma once


#include <cstdint>
#include <string>
#include <vector>

// A Dante node of the platform. Every operation answers true when it was done. Channels are
// numbered from 0, transmit and receive channels apart (the source flag tells which).
class IDanteNode
{
public:
    // Room for encodings of one channel and for channels of one flow query.
    static constexpr std::uint8_t MaxChannelEncodings = 4;
    static constexpr std::uint16_t TxFlowQueryChannels = 8;

    // Answers of GetTxFlow.
    enum TxFlowQuery : std::uint8_t {
        TxFlowQueryEnd = 0, // no more flow IDs
        TxFlowQueryAnswered = 1, // otherwise: go on with the next ID
    };

    virtual ~IDanteNode() = default;

    virtual bool Initialize(const std::string &name) = 0;
    virtual void Terminate() = 0;
    virtual void Run() = 0;

    // Channels of the media ports.
    virtual bool SetChannelName(std::uint16_t channel, bool source, const std::string &name) = 0;
    virtual bool SetChannelMute(std::uint16_t channel, bool source, bool muted) = 0;
    // The subscription text: remote channel name, "@", remote device name.
    virtual bool SubscribeChannel(std::uint16_t channel, const std::string &subscription) = 0;
    virtual bool UnsubscribeChannel(std::uint16_t channel) = 0;
    virtual bool AddChannelLabel(std::uint16_t channel, bool source, const std::string &label) = 0;
    virtual bool ReplaceChannelLabel(std::uint16_t channel, bool source,
                                     const std::string &oldLabel, const std::string &newLabel) = 0;
    virtual bool RemoveChannelLabel(std::uint16_t channel, bool source,
                                    const std::string &label) = 0;
    virtual bool GetChannelLabels(std::uint16_t channel, bool source,
                                  std::vector<std::string> &labels) = 0;

    // The node as a whole and its flows.
    virtual bool GetChannelCounts(std::uint16_t &transmit, std::uint16_t &receive) = 0;
    // Microseconds.
    virtual bool GetLatencyRange(std::uint32_t &minimum, std::uint32_t &maximum,
                                 std::uint32_t &current) = 0;
    virtual bool SetLatency(std::int64_t microseconds) = 0;
    virtual bool GetNodeName(std::string &name) = 0;
    virtual bool SetNodeName(const std::string &name) = 0;
    virtual bool GetChannelName(std::uint16_t channel, bool transmit, std::string &name) = 0;
    // Non-zero: muted.
    virtual bool GetChannelMute(std::uint16_t channel, bool transmit, std::uint8_t &muted) = 0;
    virtual bool GetChannelSampleRate(std::uint16_t channel, bool transmit, float &rate) = 0;
    virtual bool GetChannelEncodings(std::uint16_t channel, bool transmit, std::uint8_t &count,
                                     std::uint32_t (&encodings)[MaxChannelEncodings]) = 0;
    virtual bool SetNodeEncoding(std::uint32_t encoding) = 0;
    virtual bool GetNodeEncoding(std::uint32_t &encoding) = 0;
    virtual bool CreateTxFlow(std::uint8_t count, const std::uint16_t *channels,
                              std::uint16_t &flowId) = 0;
    virtual bool DeleteTxFlow(std::uint16_t flowId) = 0;
    // count holds the room in channels on entry (at most TxFlowQueryChannels) and the flow's
    // channel count on return. The result is a TxFlowQuery value or another non-zero value.
    virtual std::uint8_t GetTxFlow(std::uint16_t flowId, std::uint8_t &exists, std::uint16_t &count,
                                   std::uint16_t (&channels)[TxFlowQueryChannels]) = 0;
    // An empty text: no subscription.
    virtual bool GetRxSubscription(std::uint16_t channel, std::string &subscription,
                                   std::uint32_t &status) = 0;
};
