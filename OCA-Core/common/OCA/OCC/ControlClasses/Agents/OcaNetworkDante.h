#pragma once

#include "DanteNodeHelper.h"
#include "OcaEncoding.h"
#include "OcaMap.h"
#include "OcaNetwork.h"
#include "OcaNetworkDanteFlow.h"
#include "OcaNetworkDanteNodeID.h"
#include "OcaNetworkMediaPortStatus.h"

#include <map>
#include <memory>
#include <mutex>

class IDanteNode;
class OcaNetworkMediaPortDante;

// The network agent of a device whose audio network is Dante: it carries no control traffic
// but mirrors the local Dante node into the object model (one media port per channel, the
// multicast transmit flows, receive latency and encoding) and keeps it current from the node's
// events.
class ASTREL_EXPORT OcaNetworkDante : public OcaNetwork
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 4, { 1, 2, 1, 1 } };
    using Flows = OcaMap<unsigned short, OcaNetworkDanteFlow>;

    // Hands the node's events to its network; does nothing once the network is gone.
    class ASTREL_EXPORT OcaDanteNodeEventHelper
        : public DanteNodeHelper::IDanteNodeChangedEventHandler
    {
    public:
        explicit OcaDanteNodeEventHelper(OcaNetworkDante *network)
            : m_network(network)
        { }
        ~OcaDanteNodeEventHelper() override { m_network = nullptr; }

        void OnTxFlowCreated(std::uint16_t flowId, std::uint8_t count,
                             const std::uint16_t *channels) override;
        void OnTxFlowDeleted(std::uint16_t flowId) override;
        void OnSubscriptionAdded(std::uint16_t channel, const std::string &name) override;
        void OnSubscriptionDeleted(std::uint16_t channel) override;
        void OnReceiveStatusChanged(std::uint16_t channel,
                                    DanteNodeHelper::ReceiverStatus status) override;

    private:
        OcaNetworkDante *m_network;
    };

    OcaNetworkDante(unsigned int objectNumber, bool lockable, OcaString const &role,
                    OcaNetworkDanteNodeID const &nodeID,
                    OcaList<OcaNetworkSystemInterfaceID> const &systemInterfaces);
    ~OcaNetworkDante() override;

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;

    OcaStatus GetStatus(OcaNetworkStatus &status) const override;
    OcaStatus GetStatistics(OcaNetworkStatistics &statistics) const override;
    OcaStatus ResetStatistics() override;
    OcaStatus Startup() override { return OCASTATUS_OK; }
    OcaStatus Pause() override;
    OcaStatus Shutdown() override { return OCASTATUS_OK; }
    void Teardown() override;
    void AddSelectables(OcfSelectableSet &, OcfSelectableSet &, OcfSelectableSet &) override { }
    void HandleSelectables(OcfSelectableSet const &, OcfSelectableSet const &,
                           OcfSelectableSet const &) override
    { }
    bool SendOcaMessage(unsigned short, OcaMessageGeneral const &) override { return false; }
    bool SendOcaMessages(unsigned short, OcaHeader::OcaMessageType,
                         std::vector<OcaMessageGeneral const *> const &) override
    {
        return false;
    }
    bool HasPendingMessage() const override { return false; }
    void GetFirstPendingMessage(OcaMessageSessionID &pending) override;
    void GetNewConnections(std::vector<unsigned short> &sessions) override { sessions.clear(); }
    void GetConnectionsLost(std::vector<unsigned short> &sessions) override { sessions.clear(); }
    void GetSessionsWithKeepAliveReceived(std::vector<unsigned short> &sessions) override
    {
        sessions.clear();
    }
    OcaStatus Connect(unsigned short, OcaConnectParameters const &, unsigned short &) override;
    bool Disconnect(unsigned short) override { return false; }
    OcaStatus SendCommand(bool, unsigned short, unsigned int, unsigned int, OcaMethodID const &,
                          OcaMessageParameters const &) override;
    OcaStatus SendNotifications(OcaNotificationDeliveryMode, unsigned short,
                                OcaNetworkAddress const &,
                                std::vector<OcaMessageNotification const *> const &) override;
    OcaMessageGeneral *RetrieveMessage(OcaHeader::OcaMessageType) override { return nullptr; }
    void ReturnMessage(OcaMessageGeneral *) override { }
    bool EnableControlSecurity() override { return true; }
    bool DisableControlSecurity() override { return true; }
    OcaStatus GetIDAdvertisedValue(OcaNetworkNodeID &idAdvertised) const override;
    OcaStatus SetIDAdvertisedValue(OcaNetworkNodeID const &idAdvertised) override;
    OcaStatus SetSystemInterfacesValue(OcaList<OcaNetworkSystemInterfaceID> const &) override;

    // Creates the media ports from firstONo on, reads the flows and the latencies; called once,
    // after Initialize and after the network joined the root block. nextONo: the next free.
    virtual bool InitMediaPorts(unsigned int firstONo, unsigned int &nextONo);
    virtual void OnTxFlowDeleted(unsigned short flowID);

    OcaStatus CreateMulticastSourceFlow(OcaList<unsigned int> const &mediaPorts,
                                        unsigned short &flowID);
    OcaStatus DeleteFlow(unsigned short flowID);
    OcaStatus GetMaxRxLatency(float &latency) const;
    OcaStatus GetMulticastFlow(unsigned short flowID, OcaNetworkDanteFlow &flow) const;
    OcaStatus GetMulticastFlows(Flows &flows) const;
    OcaStatus GetRxLatency(float &latency) const;
    OcaStatus SetRxLatency(float latency);
    OcaStatus GetEncoding(OcaEncoding &encoding) const;
    OcaStatus SetEncoding(OcaEncoding encoding);

    // The node's events, through the helper.
    void OnTxFlowCreated(unsigned short flowID, unsigned char count,
                         unsigned short const *channels);
    void OnSubscriptionAdded(unsigned short channel, std::string const &subscription) const;
    void OnSubscriptionDeleted(unsigned short channel) const;
    void OnReceiveStatusChanged(unsigned short channel,
                                DanteNodeHelper::ReceiverStatus status) const;

    static float MicrosecondsToOcaTimeInterval(std::uint32_t microseconds);
    static std::int64_t OcaTimeIntervalToMicroseconds(float seconds);
    // The port status for the node's receive status.
    static OcaNetworkMediaPortStatus PortStatus(std::uint32_t receiveStatus);

    static OcaPropertyDescriptor const &GetFlowsPropertyDescriptor();
    static OcaPropertyDescriptor const &GetMaxRxLatencyPropertyDescriptor();
    static OcaPropertyDescriptor const &GetRxLatencyPropertyDescriptor();
    static OcaPropertyDescriptor const &GetEncodingPropertyDescriptor();

private:
    using Ports = std::map<unsigned short, std::unique_ptr<OcaNetworkMediaPortDante>>;

    // Builds and adds the port of one channel; false when the node or the root block fails.
    bool InitChannel(MutexGuard &guard, unsigned short channel, bool transmit,
                     unsigned int objectNumber);
    ASTREL_NO_EXPORT void ScanTxFlows(IDanteNode &node);
    // ONos of the transmit ports of these channels; channels without a port are skipped.
    OcaList<unsigned int> TxPortNumbers(unsigned short const *channels, std::size_t count,
                                        bool logUnknown) const;
    OcaNetworkMediaPortDante *ReceivePort(unsigned short channel) const;
    void ReportFlows(MutexGuard &guard, OcaPropertyChangeType changeType);
    // Removes and deletes every port, transmit ports first.
    void DeletePorts();
    // Hands a node report to the receive port of the channel; none: dropped.
    template<typename Report>
    void ForwardToReceivePort(unsigned short channel, Report report) const;

    Flows m_flows;
    float m_minRxLatency = 0.0f;
    float m_maxRxLatency = 0.0f;
    float m_rxLatency = 0.0f;
    std::unique_ptr<OcaDanteNodeEventHelper> m_nodeEventHelper;
    Ports m_txPorts;
    Ports m_rxPorts;
    // Held while a node report is at a port and while the ports are deleted; taken before the
    // object mutex.
    mutable std::mutex m_portsMutex;
};
