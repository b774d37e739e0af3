#pragma once

#include "OcaOwnedPool.h"
#include "OcaBlobFixedLen.h"
#include "OcaList.h"
#include "OcaMessageSessionID.h"
#include "OcaNetwork.h"
#include "OcaString.h"
#include "OcfHandOver.h"
#include "Ocp1MessageCommand.h"
#include "Ocp1MessageHeader.h"
#include "Ocp1MessageKeepAlive.h"
#include "Ocp1MessageNotification.h"
#include "Ocp1MessageResponse.h"
#include "Ocp1NetworkAddress.h"
#include "Ocp1NetworkHelper.h"
#include "Ocp1NetworkNodeID.h"
#include "Ocp1NetworkSystemInterfaceID.h"
#include "Ocp1Reader.h"
#include "Ocp1SocketConnection.h"
#include "Ocp1Writer.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

class IOcp1Service;
class IOcp1Socket;
class OcfSelectableWatch;

// The OCP.1 transport: listens for controller sessions on TCP, opens sessions to devices,
// receives fast notifications on UDP, advertises itself by DNS-SD and obeys the device-reset
// datagram. Decoded messages wait in a pending list for the command handlers.
class ASTREL_EXPORT Ocp1Network : public OcaNetwork,
                                  public Ocp1NetworkHelper::INetworkChangedEventHandler
{
public:
    using SessionMap = std::map<std::uint16_t, Ocp1SocketConnection *>;

    static constexpr std::uint8_t SOCKETBACKLOG = 10;
    // Sessions the network serves at most. A big rig of 2,000 amplifiers, one session each,
    // fits with room to reconnect.
    static constexpr std::uint16_t MAXSESSIONS = 4000;
    // Connections taken from a listen queue in one go at most: a whole burst up to the limit.
    static constexpr unsigned int MAXACCEPTSPERPASS = MAXSESSIONS + SOCKETBACKLOG + 1;
    static const std::string INSECURE_REGISTRATION_TYPE;
    static const std::string SECURE_REGISTRATION_TYPE;
    static constexpr std::uint64_t DEVICE_RESET_SENTINEL = 0xDEAFDADACAFEBABEULL;
    static constexpr std::uint32_t DEVICE_RESET_MESSAGE_SIZE = 24;

    Ocp1Network(std::uint32_t objectNumber, bool lockable, const OcaString &role,
                const Ocp1NetworkNodeID &idAdvertised,
                const OcaList<Ocp1NetworkSystemInterfaceID> &systemInterfaces,
                const std::vector<std::string> &txtRecords, const OcaString &registrationDomain);
    // Tear down first; the pools go with the object.
    ~Ocp1Network() override;

    OcaStatus GetStatus(OcaNetworkStatus &status) const override;
    OcaStatus GetStatistics(OcaNetworkStatistics &statistics) const override;
    OcaStatus ResetStatistics() override;
    OcaStatus Startup() override;
    OcaStatus Pause() override;
    OcaStatus Shutdown() override;
    bool Initialize(unsigned short connections, unsigned short commands,
                    unsigned short notifications, unsigned int bufferSize) override;
    void Teardown() override;
    ASTREL_NO_EXPORT void AddSelectables(OcfSelectableSet &readSet, OcfSelectableSet &writeSet,
                                         OcfSelectableSet &exceptionSet) override;
    ASTREL_NO_EXPORT void HandleSelectables(OcfSelectableSet const &readSet,
                                            OcfSelectableSet const &writeSet,
                                            OcfSelectableSet const &exceptionSet) override;
    bool SendOcaMessage(unsigned short sessionID, OcaMessageGeneral const &message) override;
    void FlushSession(unsigned short sessionID) override;
    bool SendOcaMessages(unsigned short sessionID, OcaHeader::OcaMessageType messageType,
                         std::vector<OcaMessageGeneral const *> const &messages) override;
    bool HasPendingMessage() const override;
    void GetFirstPendingMessage(OcaMessageSessionID &pending) override;
    void GetNewConnections(std::vector<unsigned short> &sessions) override;
    void GetConnectionsLost(std::vector<unsigned short> &sessions) override;
    void GetSessionsWithKeepAliveReceived(std::vector<unsigned short> &sessions) override;
    OcaStatus Connect(unsigned short heartbeatTime, OcaConnectParameters const &parameters,
                      unsigned short &sessionID) override;
    OcaStatus TryConnect(unsigned short heartbeatTime, OcaConnectParameters const &parameters,
                         unsigned short &sessionID, OcaConnectFailure &failure) override;
    bool Disconnect(unsigned short sessionID) override;
    IOcaWriter const &GetWriter() const override { return m_writer; }
    IOcaReader const &GetReader() const override { return m_reader; }
    OcaStatus SendCommand(bool responseRequired, unsigned short sessionID, unsigned int handle,
                          unsigned int targetONo, OcaMethodID const &methodID,
                          OcaMessageParameters const &parameters) override;
    OcaStatus
    SendNotifications(OcaNotificationDeliveryMode deliveryMode, unsigned short sessionID,
                      OcaNetworkAddress const &destination,
                      std::vector<OcaMessageNotification const *> const &notifications) override;
    OcaMessageGeneral *RetrieveMessage(OcaHeader::OcaMessageType messageType) override;
    void ReturnMessage(OcaMessageGeneral *message) override;
    bool EnableControlSecurity() override;
    bool DisableControlSecurity() override;
    OcaStatus SetResetKey(OcaBlobFixedLen<16> const &key,
                          OcaNetworkAddress const &address) override;
    bool HasReceivedDeviceResetRequest() const override;
    OcaStatus GetIDAdvertisedValue(OcaNetworkNodeID &idAdvertised) const override;
    OcaStatus SetIDAdvertisedValue(OcaNetworkNodeID const &idAdvertised) override;
    OcaStatus
    GetSystemInterfacesValue(OcaList<OcaNetworkSystemInterfaceID> &systemInterfaces) const override;
    OcaStatus
    SetSystemInterfacesValue(OcaList<OcaNetworkSystemInterfaceID> const &systemInterfaces) override;
    bool IsSecureSession(unsigned short sessionID) const override;
    bool IsSessionPeerAddress(unsigned short sessionID,
                              OcaNetworkAddress const &address) const override;
    void OnInterfaceStatusChanged(std::uint32_t interfaceIndex, IPParametersType type,
                                  std::string ipAddress, std::uint8_t subnetMaskLength,
                                  std::string defaultGateway, std::string dnsServer,
                                  std::string dnsDomainName, std::uint64_t adapterSpeed,
                                  bool linkUp) override;
    // Called after a session was added; nothing happens here.
    virtual void NumberOfConnectionsChanged(std::uint16_t sessionCount);

    // The connection of a session or null; without the mutex.
    Ocp1SocketConnection *FindSocketConnection(std::uint16_t sessionID) const;
    // A command of a thread that holds its sends: marshalled into the thread's batch for the
    // session, outside the mutex, in room the session's send queue set aside for the batch.
    bool StageCommand(std::uint16_t sessionID, OcaMessageGeneral const &message);

    bool OpenUdpNotificationSocket(std::uint16_t port);
    bool CloseUdpNotificationSocket();
    std::uint16_t GetUdpNotificationSocketPort() const;
    bool JoinUdpNotificationMulticastGroup(const Ocp1NetworkAddress &group);
    bool LeaveUdpNotificationMulticastGroup(const Ocp1NetworkAddress &group);

    OcaStatus SetIDAdvertisedAndTxtRecords(const Ocp1NetworkNodeID &idAdvertised,
                                           const std::vector<std::string> &txtRecords);
    bool SendResetMessage(const std::string &host, std::uint16_t port,
                          const OcaBlobFixedLen<16> &key);
    bool SendResetMessageToDevice(std::uint16_t sessionID, std::uint16_t port,
                                  const OcaBlobFixedLen<16> &key);
    bool SendResetMessageToAllDevices(const Ocp1NetworkAddress &address,
                                      const OcaBlobFixedLen<16> &key);

    std::uint16_t GetInsecurePort() const { return m_insecurePort; }
    std::uint16_t GetSecurePort() const { return m_securePort; }
    std::uint32_t GetBufferSize() const { return m_bufferSize; }
    // Copies for tests and diagnostics; under the mutex.
    std::vector<std::uint16_t> GetSessions() const;
    OcaList<Ocp1NetworkSystemInterfaceID> GetSystemInterfaces() const;
    std::string GetNodeName() const;
    bool HasDeviceResetSocket() const;
    // Connections closed at accept because the sessions were at their limit.
    std::uint32_t GetRefusedSessionCount() const;

protected:
    // Registration of the plain or the secure DNS-SD service; the caller holds the mutex.
    OcaStatus RegisterRegistrationServices(bool secure);
    void UnregisterFromAllRegistrationServices(bool insecureOnly);
    void UnregisterFromRegistrationService(IOcp1Service *service);
    OcaStatus FillTxtRecords(std::vector<std::string> &records) const;
    bool ExecuteEnableControlSecurity();
    void CloseDeviceResetSocket();

private:
    // Holds the network's mutex for a scope; may release it and take it again. A thread
    // waiting for it is counted, so that the OCA thread lets it in between two sessions of a
    // pass and before it takes the mutex again (m_handOver).
    class Lock
    {
    public:
        explicit Lock(const Ocp1Network &network)
            : m_network(network)
        {
            Take();
        }
        ~Lock() { Release(); }
        Lock(const Lock &) = delete;
        Lock &operator=(const Lock &) = delete;

        void Take();
        void Release();

    private:
        const Ocp1Network &m_network;
        bool m_held = false;
    };


    void CreatePools(unsigned short connections, unsigned short commands,
                     unsigned short notifications, unsigned int bufferSize);
    void DestroyPools();
    // An open listen socket on any free port, or null; logs the given text when none.
    IOcp1Socket *OpenListenSocket(const char *noSocketText, std::uint16_t &port);
    void ReleaseListenSocket(IOcp1Socket *&socket);
    void ReleaseSocket(IOcp1Socket *&socket);
    // Drains the listen queue; ready when the select reported it, else it is asked first.
    void AcceptPending(bool secure, bool ready);
    void AcceptSession(IOcp1Socket &listenSocket, SessionMap &sessions, bool secure,
                       std::uint16_t sessionID);
    // Closes the next pending connection at once; counted, logged once a second at most.
    void RefuseSession(IOcp1Socket &listenSocket, bool atLimit);
    // True when the last line of this kind is a second old; then restarts its time.
    static bool LogDue(std::uint32_t &lastTick, bool &logged);
    void ReadNotificationDatagram();
    void ReadDeviceResetDatagram();
    bool SendResetDatagram(const std::string &host, std::uint16_t port,
                           const OcaBlobFixedLen<16> &key);
    // Serves the pass's sessions; lets a thread that waits for the mutex in between two.
    ASTREL_NO_EXPORT void HandleControllers(const OcfSelectableSet &readSet, Lock &lock);
    // Serves one session of a pass: flushes it when writable, runs it, and ends it when lost.
    void ServeSession(std::uint16_t sessionID, bool readable, bool writable);
    // The sessions of this pass: those the watch reports ready, those queued to be served
    // without readiness and those whose supervision is due.
    ASTREL_NO_EXPORT void GatherPass(const OcfSelectableSet &readSet);
    void AddToPass(Ocp1SocketConnection &connection, bool readable, bool writable);
    // Brings the session's watch up to what it wants now, queues it for the next pass when it
    // needs serving without its socket being ready and schedules its supervision; the caller
    // holds the mutex. Called after anything that may change what the session waits for.
    void UpdatePolling(Ocp1SocketConnection &connection);
    // Takes the session's socket out of the watch; before the session is shut down.
    void EndPolling(Ocp1SocketConnection &connection);
    void CloseConnection(Ocp1SocketConnection *connection);
    // Milliseconds of the timer on a clock that does not wrap.
    std::uint64_t PollClock();
    // Puts a session with messages at the end of the queue, unless it is there or congested.
    void QueueSession(Ocp1SocketConnection &connection);
    void PublishSession(Ocp1SocketConnection &connection, bool secure);
    void ShutdownSessions(SessionMap &sessions);
    std::uint16_t SessionCount() const;
    void ReleaseConnection(Ocp1SocketConnection *connection);
    OcaStatus
    SendFastNotifications(unsigned short sessionID, OcaNetworkAddress const &destination,
                          std::vector<OcaMessageNotification const *> const &notifications);
    bool IsSubscriberAddress(unsigned short sessionID, const std::string &host) const;
    bool UdpNotificationGroupAction(const Ocp1NetworkAddress &group, bool join);
    bool GatherSystemInterfaces();
    bool ReadSystemInterface(std::uint32_t index, Ocp1NetworkSystemInterfaceID &entry) const;
    OcaStatus RegisterService(bool secure, std::uint32_t interfaceIndex, const std::string &domain,
                              std::uint16_t port, const std::vector<std::string> &txtRecords);

    std::uint32_t m_bufferSize = 0;
    Ocp1Writer m_writer;
    Ocp1Reader m_reader;
    IOcp1Socket *m_pInsecureListenSocket = nullptr;
    IOcp1Socket *m_pSecureListenSocket = nullptr;
    IOcp1Socket *m_pNotificationReceiveSocket = nullptr;
    std::unique_ptr<unsigned char[]> m_notificationReceiveBuffer;
    SessionMap m_insecureSessions;
    SessionMap m_secureSessions;
    // Notifications received by datagram.
    std::deque<OcaMessageSessionID> m_pendingMessages;
    // Sessions with decoded messages, served one message each in turn.
    std::deque<std::uint16_t> m_queuedSessions;
    std::vector<std::uint16_t> m_newConnections;
    std::vector<std::uint16_t> m_lostConnections;
    std::vector<std::uint16_t> m_lostKeptSessions;
    std::vector<std::uint16_t> m_keepAliveSessions;
    OcaNetworkStatus m_status = OCANETWORKSTATUS_UNKNOWN;
    std::vector<IOcp1Service *> m_insecureRegistrations;
    std::vector<IOcp1Service *> m_secureRegistrations;
    std::uint16_t m_insecurePort = 0;
    std::uint16_t m_securePort = 0;
    std::vector<std::string> m_txtRecords;
    IOcp1Socket *m_pNotificationSendSocket = nullptr;
    std::unique_ptr<unsigned char[]> m_notificationSendBuffer;
    IOcp1Socket *m_pDeviceResetSocket = nullptr;
    Ocp1NetworkAddress m_resetAddress;
    OcaBlobFixedLen<16> m_resetKey;
    mutable bool m_resetReceived = false;
    OcaOwnedPool<Ocp1MessageHeader::Pool> m_pHeaderPool;
    OcaOwnedPool<Ocp1MessageCommand::Pool> m_pCommandPool;
    OcaOwnedPool<Ocp1MessageKeepAlive::Pool> m_pKeepAlivePool;
    OcaOwnedPool<Ocp1MessageNotification::Pool> m_pNotificationPool;
    OcaOwnedPool<Ocp1MessageResponse::Pool> m_pResponsePool;
    OcaOwnedPool<Ocp1SocketConnection::Pool> m_pConnectionPool;
    OcaString m_nodeName;
    OcaString m_registrationDomain;
    OcaList<Ocp1NetworkSystemInterfaceID> m_systemInterfaces;
    bool m_registerOnAllInterfaces = false;
    bool m_controlSecurityRequested = false;
    // Every session socket, registered for as long as the session lives; the loop's select
    // waits on it as one selectable.
    std::unique_ptr<OcfSelectableWatch> m_pWatch;
    // The threads that wait for the mutex while the OCA thread serves the sessions: a staging
    // or sending thread takes it between two sessions instead of after many passes.
    mutable OcfHandOver m_handOver;
    // Sessions to serve in the next pass whether their sockets are ready or not.
    std::vector<std::uint16_t> m_sessionsToServe;
    struct PassEntry
    {
        std::uint16_t sessionID;
        bool readable;
        bool writable;
    };
    std::vector<PassEntry> m_pass;
    // Keep-alive supervision by due time, earliest first; entries of sessions rescheduled or
    // gone since are skipped.
    std::vector<std::pair<std::uint64_t, std::uint16_t>> m_supervision;
    std::uint64_t m_pollClock = 0;
    std::uint32_t m_pollClockTick = 0;
    std::uint32_t m_refusedSessions = 0;
    std::uint32_t m_lastRefusalLog = 0;
    bool m_refusalLogged = false;
    std::uint32_t m_lastSelectableLog = 0;
    bool m_selectableLogged = false;
};
