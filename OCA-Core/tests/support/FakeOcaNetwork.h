#pragma once

#include "OcaMessageSessionID.h"
#include "OcaNetwork.h"
#include "Ocp1MessageCommand.h"
#include "Ocp1MessageNotification.h"
#include "Ocp1MessageResponse.h"
#include "Ocp1Reader.h"
#include "Ocp1Writer.h"

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <memory>
#include <mutex>
#include <vector>

// A network without sockets: scripted pending messages and session lists, recorded sends,
// and, when asked, a response to every command after a delay. Thread-safe.
class FakeOcaNetwork : public OcaNetwork
{
public:
    struct Sent
    {
        std::uint16_t sessionID;
        OcaHeader::OcaMessageType type;
        unsigned int handle;
        OcaStatus status;
        unsigned char parameterCount;
    };

    // One notification send: its mode, session, destination and each message's bytes.
    struct NotificationSend
    {
        OcaNotificationDeliveryMode mode;
        std::uint16_t sessionID;
        OcaNetworkAddress destination;
        std::vector<std::vector<std::uint8_t>> messages;
    };

    // The size of each parameter buffer of the network's pool.
    static constexpr std::uint32_t DefaultBufferSize = 1024;

    explicit FakeOcaNetwork(std::uint32_t objectNumber,
                            std::uint32_t bufferSize = DefaultBufferSize);
    ~FakeOcaNetwork() override;

    // Initialize (unbounded pools) and membership of the root block.
    bool Attach();
    // The same with a bounded parameter pool sized for that many commands in flight.
    bool Attach(unsigned short commands);
    void Detach();

    // A command of the type to the target, pending on the session.
    void ScriptCommand(std::uint16_t sessionID, OcaHeader::OcaMessageType type,
                       unsigned int targetONo, OcaMethodID const &methodID,
                       unsigned int handle = 1);
    void ScriptResponse(std::uint16_t sessionID, unsigned int handle, OcaStatus status,
                        unsigned char parameterByte);
    // A response whose parameters are the count byte followed by the raw bytes.
    void ScriptRawResponse(std::uint16_t sessionID, unsigned int handle, OcaStatus status,
                           std::vector<unsigned char> const &countAndBytes);
    // A notification whose parameters are the count byte followed by the raw bytes.
    void ScriptRawNotification(std::uint16_t sessionID, unsigned int targetONo,
                               OcaMethodID const &methodID,
                               std::vector<unsigned char> const &countAndBytes);
    void ScriptNotification(std::uint16_t sessionID, unsigned int targetONo,
                            OcaMethodID const &methodID, unsigned int emitterONo);
    void ScriptKeepAlive(std::uint16_t sessionID);
    void ScriptNewConnections(std::vector<unsigned short> sessions);
    void ScriptLostConnections(std::vector<unsigned short> sessions);
    std::size_t PendingCount() const;
    std::vector<Sent> SentMessages() const;
    // Commands with a response wanted are answered after delayMs (negative: never), with a
    // one-byte parameter holding the session number's low byte.
    void AutoRespond(int delayMs, OcaStatus status = OCASTATUS_OK);
    // Commands waiting for their automatic response, and answering all of them at once.
    std::size_t DueCount() const;
    void AnswerDueNow();
    void FailSends(OcaStatus status) { m_sendStatus = status; }
    void RunOutOfResponses(bool empty) { m_noResponses = empty; }
    int DisconnectCalls() const;
    std::vector<NotificationSend> NotificationSends() const;
    void ClearNotificationSends();
    // Notification sends to the session fail (with 2) while refused.
    void RefuseNotifications(std::uint16_t sessionID, bool refuse);
    // The peer host of a session, for IsSessionPeerAddress.
    void SetPeerHost(std::uint16_t sessionID, std::string const &host);
    bool IsSessionPeerAddress(unsigned short sessionID,
                              OcaNetworkAddress const &address) const override;

    OcaStatus GetStatus(OcaNetworkStatus &status) const override;
    OcaStatus GetStatistics(OcaNetworkStatistics &) const override
    {
        return OCASTATUS_NOT_IMPLEMENTED;
    }
    OcaStatus ResetStatistics() override { return OCASTATUS_NOT_IMPLEMENTED; }
    OcaStatus Startup() override { return OCASTATUS_OK; }
    OcaStatus Pause() override { return OCASTATUS_NOT_IMPLEMENTED; }
    OcaStatus Shutdown() override { return OCASTATUS_OK; }
    void AddSelectables(OcfSelectableSet &, OcfSelectableSet &, OcfSelectableSet &) override { }
    void HandleSelectables(OcfSelectableSet const &, OcfSelectableSet const &,
                           OcfSelectableSet const &) override;
    bool SendOcaMessage(unsigned short sessionID, OcaMessageGeneral const &message) override;
    bool SendOcaMessages(unsigned short sessionID, OcaHeader::OcaMessageType messageType,
                         std::vector<OcaMessageGeneral const *> const &messages) override;
    bool HasPendingMessage() const override;
    void GetFirstPendingMessage(OcaMessageSessionID &pending) override;
    void GetNewConnections(std::vector<unsigned short> &sessions) override;
    void GetConnectionsLost(std::vector<unsigned short> &sessions) override;
    void GetSessionsWithKeepAliveReceived(std::vector<unsigned short> &sessions) override;
    OcaStatus Connect(unsigned short, OcaConnectParameters const &,
                      unsigned short &sessionID) override;
    bool Disconnect(unsigned short sessionID) override;
    IOcaWriter const &GetWriter() const override { return m_writer; }
    IOcaReader const &GetReader() const override { return m_reader; }
    OcaStatus SendCommand(bool responseRequired, unsigned short sessionID, unsigned int handle,
                          unsigned int targetONo, OcaMethodID const &methodID,
                          OcaMessageParameters const &parameters) override;
    OcaStatus SendNotifications(OcaNotificationDeliveryMode, unsigned short sessionID,
                                OcaNetworkAddress const &,
                                std::vector<OcaMessageNotification const *> const &) override;
    OcaMessageGeneral *RetrieveMessage(OcaHeader::OcaMessageType messageType) override;
    void ReturnMessage(OcaMessageGeneral *message) override;
    bool EnableControlSecurity() override { return true; }
    bool DisableControlSecurity() override { return true; }
    OcaStatus SetIDAdvertisedValue(OcaNetworkNodeID const &) override { return OCASTATUS_OK; }
    OcaStatus SetSystemInterfacesValue(OcaList<OcaNetworkSystemInterfaceID> const &) override
    {
        return OCASTATUS_OK;
    }

private:
    struct Due
    {
        std::uint16_t sessionID;
        unsigned int handle;
        std::uint32_t dueTick;
    };
    void Push(std::uint16_t sessionID, OcaMessageGeneral *message);
    void MoveDueResponses();

    mutable std::mutex m_mutex;
    std::uint32_t const m_bufferSize;
    Ocp1Writer m_writer;
    Ocp1Reader m_reader;
    std::unique_ptr<Ocp1MessageCommand::Pool> m_commands;
    std::unique_ptr<Ocp1MessageResponse::Pool> m_responses;
    std::unique_ptr<Ocp1MessageNotification::Pool> m_notifications;
    std::deque<OcaMessageSessionID> m_pending;
    std::vector<unsigned short> m_new;
    std::vector<unsigned short> m_lost;
    std::vector<unsigned short> m_keepAlives;
    std::vector<Sent> m_sent;
    std::vector<NotificationSend> m_notificationSends;
    std::set<std::uint16_t> m_refusedSessions;
    std::map<std::uint16_t, std::string> m_peerHosts;
    std::vector<Due> m_due;
    int m_respondDelayMs = -1;
    OcaStatus m_respondStatus = OCASTATUS_OK;
    OcaStatus m_sendStatus = OCASTATUS_OK;
    bool m_noResponses = false;
    bool m_attached = false;
    int m_disconnects = 0;
    std::uint16_t m_nextSession = 2;
};
