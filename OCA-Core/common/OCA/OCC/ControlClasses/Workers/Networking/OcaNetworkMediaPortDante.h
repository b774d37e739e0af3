#pragma once

#include "OcaEncoding.h"
#include "OcaMuteState.h"
#include "OcaNetworkDanteMediaPortID.h"
#include "OcaNetworkMediaPort.h"

#include <atomic>
#include <string>
#include <thread>

class IDanteNode;

// One audio channel of the local Dante node as a network media port: a Source port mirrors a
// transmit channel, a Sink port a receive channel. The receive channel's subscription is the
// port's one connection, kept in step with the node in both directions.
class ASTREL_EXPORT OcaNetworkMediaPortDante : public OcaNetworkMediaPort
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 4, { 1, 1, 6, 1 } };

    OcaNetworkMediaPortDante(unsigned int objectNumber, bool lockable, OcaString const &role,
                             unsigned int network, OcaNetworkDanteMediaPortID const &portID,
                             OcaNetworkMediaSourceOrSink sourceOrSink, ChannelMap const &map,
                             OcaList<OcaEncoding> const &encodings, OcaMuteState muteState,
                             float sampleRate);
    ~OcaNetworkMediaPortDante() override;

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;

    OcaStatus AddPortValue(OcaPortID const &portID) override;
    OcaStatus SetNetworkValue(unsigned int network) override;
    OcaStatus SetIDAdvertisedValue(OcaNetworkMediaPortID const &idAdvertised) override;
    OcaStatus SetSourceOrSinkValue(OcaNetworkMediaSourceOrSink sourceOrSink) override;
    OcaStatus SetMapValue(ChannelMap const &map) override;
    OcaStatus InternalAddConnection(OcaNetworkMediaConnection const &connection) override;
    OcaStatus InternalDeleteConnection(OcaNetworkMediaConnection const &connection) override;

    OcaStatus GetEncodings(OcaList<OcaEncoding> &encodings) const;
    OcaStatus GetMuteState(OcaMuteState &muteState) const;
    OcaStatus GetSampleRate(float &sampleRate) const;
    OcaStatus SetMuteState(OcaMuteState muteState);
    // Appends the node's labels of the channel.
    OcaStatus GetLabels(OcaList<OcaString> &labels) const;
    OcaStatus AddLabel(OcaString const &label);
    OcaStatus RemoveLabel(OcaString const &label);
    OcaStatus ReplaceLabel(OcaString const &oldLabel, OcaString const &newLabel);

    // For the Dante network agent. The channel number: the first key of the map, 0 without.
    unsigned short GetChannel() const;
    unsigned short InternalGetChannel() const;
    // The node reports the receive channel's subscription ("channel@device") or its end.
    void OnSubscriptionAdded(std::string const &subscription);
    void OnSubscriptionDeleted();
    void OnStatusChanged(OcaNetworkMediaPortStatus status);

    static OcaPropertyDescriptor const &GetEncodingsPropertyDescriptor();
    static OcaPropertyDescriptor const &GetLabelsPropertyDescriptor();
    static OcaPropertyDescriptor const &GetMuteStatePropertyDescriptor();
    static OcaPropertyDescriptor const &GetSampleRatePropertyDescriptor();

private:
    // The node and the source flag (the direction read without the mutex); 2 without a node,
    // or the direction getter's status.
    ASTREL_NO_EXPORT OcaStatus InternalNodeChannel(IDanteNode *&node, bool &source) const;
    // 0 for a Sink port, otherwise for another direction, or the getter's status.
    OcaStatus InternalRequireSink(OcaStatus otherwise) const;
    // Marks the calling thread as the node callback's for a scope.
    class NodeCallback
    {
    public:
        explicit NodeCallback(std::atomic<std::thread::id> &thread)
            : m_thread(thread)
            , m_previous(thread.exchange(std::this_thread::get_id()))
        { }
        ~NodeCallback() { m_thread = m_previous; }
        NodeCallback(NodeCallback const &) = delete;
        NodeCallback &operator=(NodeCallback const &) = delete;

    private:
        std::atomic<std::thread::id> &m_thread;
        std::thread::id const m_previous;
    };
    bool InNodeCallback() const;
    // The node's label change, then the new list reported with the change type.
    template<typename Change>
    OcaStatus ChangeLabels(Change change, OcaPropertyChangeType changeType);

    bool m_addingOwnPort = false;
    OcaList<OcaEncoding> m_encodings;
    OcaMuteState m_muteState;
    float m_sampleRate;
    // Changed under the mutex; node reports read it without.
    std::atomic<bool> m_subscribed { false };
    // The thread on which the port adds or deletes its connection for a node report; the
    // connection hooks then take the report's word without asking the node. Only that thread
    // sees the flag, so a controller's call meanwhile still reaches the node.
    std::atomic<std::thread::id> m_nodeCallbackThread {};
};
