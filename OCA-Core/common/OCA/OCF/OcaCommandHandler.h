#pragma once

#include "LocalReader.h"
#include "LocalWriter.h"
#include "OcaHostMutexPool.h"
#include "OcaMessageParameters.h"
#include "OcaMessageResponse.h"
#include "OcaMethodID.h"
#include "OcaNetworkAddress.h"
#include "OcaNotificationData.h"
#include "OcaNotificationDeliveryMode.h"
#include "OcaOwnedPool.h"
#include "OcaRoot.h"
#include "OcfLog.h"
#include "astrel_global.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class IOcfMutex;
class OcaMessageGeneral;
class OcaNetwork;

// The message dispatcher of the OCA stack, driven by the OCA thread: polls every network,
// runs received commands on local objects and answers them, keeps the session table and
// delivers notifications. Session 1 is the local device.
class ASTREL_EXPORT OcaCommandHandler
{
public:
    class ASTREL_EXPORT IConnectionEstablishedDelegate
    {
    public:
        virtual ~IConnectionEstablishedDelegate() = default;
        virtual void OnConnectionEstablished(unsigned short sessionID) = 0;
    };
    class ASTREL_EXPORT IConnectionLostDelegate
    {
    public:
        virtual ~IConnectionLostDelegate() = default;
        virtual void OnConnectionLost(unsigned short sessionID) = 0;
    };
    class ASTREL_EXPORT IKeepAliveReceivedDelegate
    {
    public:
        virtual ~IKeepAliveReceivedDelegate() = default;
        virtual void OnKeepAliveReceived(unsigned short sessionID) = 0;
    };

    // The network of a session; made-by-Connect sessions survive their connection's loss.
    class ASTREL_EXPORT NetworkSessionInfo
    {
    public:
        NetworkSessionInfo(unsigned int networkONo = 0, bool madeByConnect = false)
            : m_networkONo(networkONo)
            , m_madeByConnect(madeByConnect)
        { }
        virtual ~NetworkSessionInfo() = default;
        NetworkSessionInfo(NetworkSessionInfo const &) = default;
        NetworkSessionInfo &operator=(NetworkSessionInfo const &) = default;

        unsigned int GetNetworkONo() const { return m_networkONo; }
        bool IsMadeByConnect() const { return m_madeByConnect; }

    private:
        unsigned int m_networkONo;
        bool m_madeByConnect;
    };

    // The response of the local command path: status byte and parameters, no size or handle.
    class ASTREL_EXPORT LocalMessageResponse : public OcaMessageResponse
    {
    public:
        class Pool;

        explicit LocalMessageResponse(OcaMessageParameters::Pool &pool)
            : OcaMessageResponse(pool)
        { }

        void Marshal(unsigned char **cursor, IOcaWriter const &writer) const override;
        bool Unmarshal(unsigned int &remaining, unsigned char const **cursor,
                       IOcaReader const &reader) override;
        unsigned int GetSize(IOcaWriter const &writer) const override;
    };

    static OcaCommandHandler *GetInstance();
    static void FreeInstance();

    // Makes the local pools: false when they exist already.
    virtual bool Initialize(unsigned int bufferSize);
    virtual void Shutdown();
    // One pass of the OCA thread.
    virtual void RunWithTimeout(unsigned int timeoutMs);
    virtual ~OcaCommandHandler();

    void TakeMutex() const;
    void ReleaseMutex() const;

    // A free session ID for a new connection; 0 when none is free.
    std::uint16_t CreateSessionID();
    OcaNetwork *FindNetwork(unsigned short sessionID) const;
    OcaRoot *GetDeviceObject(unsigned int objectNumber) const;
    bool SendNotifications(OcaNotificationDeliveryMode mode, std::uint16_t sessionID,
                           std::vector<OcaNotificationData> const &notifications,
                           OcaNetworkAddress const &address);

    bool RegisterConnectionEstablishedEventHandler(IConnectionEstablishedDelegate *delegate);
    bool UnregisterConnectionEstablishedEventHandler(IConnectionEstablishedDelegate *delegate);
    bool RegisterConnectionLostEventHandler(IConnectionLostDelegate *delegate);
    bool UnregisterConnectionLostEventHandler(IConnectionLostDelegate *delegate);
    bool RegisterKeepAliveReceivedEventHandler(IKeepAliveReceivedDelegate *delegate);
    bool UnregisterKeepAliveReceivedEventHandler(IKeepAliveReceivedDelegate *delegate);

    void ConnectionEstablished(unsigned short sessionID);
    void ConnectionLost(unsigned short sessionID);
    void KeepAliveReceived(unsigned short sessionID);

    // Calls a method of a local object under session 1, without a network.
    template<typename In>
    void ExecuteLocalCommand(unsigned int objectNumber, OcaMethodID const &methodID,
                             In const &inputs);
    template<typename In, typename Out>
    OcaStatus ExecuteLocalCommandWithResponse(unsigned int objectNumber,
                                              OcaMethodID const &methodID, In const &inputs,
                                              Out &outputs, bool allowMore);

    // The same over marshalling functions of the inputs and outputs kept behind void
    // pointers: the body compiles once, each input and output type adds only its two thunks.
    using LocalWrite = bool (*)(OcaMessageParameters &, IOcaWriter const &, void const *);
    using LocalRead = bool (*)(OcaMessageParameters const &, IOcaReader const &, void *, bool);
    OcaStatus ExecuteLocalCommandWithResponse(unsigned int objectNumber,
                                              OcaMethodID const &methodID, LocalWrite write,
                                              void const *inputs, LocalRead read, void *outputs,
                                              bool allowMore);

    // For tests: the session table.
    std::map<std::uint16_t, NetworkSessionInfo> GetSessions() const;

protected:
    OcaCommandHandler();
    OcaCommandHandler(OcaCommandHandler const &) = delete;
    OcaCommandHandler &operator=(OcaCommandHandler const &) = delete;

    virtual void HandleNetworks(unsigned int timeoutMs);
    virtual void HandleControllerMessage(unsigned short sessionID, OcaNetwork const &network,
                                         OcaMessageGeneral const &message, bool &handled);
    // Every pending message of every network, one per network in turn.
    void HandleMessages();
    OcaNetwork *FindNetworkInternal(unsigned short sessionID) const;
    void AddSession(unsigned short sessionID, NetworkSessionInfo const &info);
    void RemoveSession(unsigned short sessionID);
    bool HasSession(unsigned short sessionID) const;
    // Runs a command with the object's reader and writer; logs a failure.
    OcaStatus ExecuteCommand(OcaRoot &object, OcaNetwork &network, unsigned short sessionID,
                             OcaMessageGeneral &message, OcaMessageResponse *response);

    static OcaCommandHandler *m_pSingleton;

    // Messages one pass handles at most, so that a network that never runs dry still lets
    // the loop poll again.
    static constexpr unsigned int MaxMessagesPerPass = 65536;

private:
    template<typename Delegate, typename Call>
    void CallDelegate(Delegate *const &delegate, Call call);
    template<typename Delegate> bool RegisterDelegate(Delegate *&slot, Delegate *delegate);
    template<typename Delegate> bool UnregisterDelegate(Delegate *&slot, Delegate *delegate);
    // Handles the network's first pending message; false when it had none.
    bool HandleMessage(OcaNetwork &network);
    bool SendLocalNotifications(std::vector<OcaNotificationData> const &notifications);
    bool SendRemoteNotifications(OcaNotificationDeliveryMode mode, std::uint16_t sessionID,
                                 std::vector<OcaNotificationData> const &notifications,
                                 OcaNetworkAddress const &address);
    void HandleNetworkEvents(OcaNetwork &network);
    OcaMessageParameters *RetrieveLocalBuffer();
    void ReturnLocalBuffer(OcaMessageParameters *buffer);
    LocalMessageResponse *RetrieveLocalResponse();
    void ReturnLocalResponse(LocalMessageResponse *response);

    // The sessions by session ID: every command sent and every answer read looks its session
    // up, which a table indexed by the ID does in one step, however many sessions are open.
    struct SessionSlot
    {
        unsigned int networkONo = 0;
        bool madeByConnect = false;
        bool open = false;
    };
    SessionSlot const *FindSession(unsigned short sessionID) const;
    std::vector<SessionSlot> m_sessions;
    std::uint16_t m_lastSessionID = 0;
    IOcfMutex *m_pMutex = nullptr;
    IKeepAliveReceivedDelegate *m_pKeepAliveDelegate = nullptr;
    IConnectionEstablishedDelegate *m_pConnectionEstablishedDelegate = nullptr;
    IConnectionLostDelegate *m_pConnectionLostDelegate = nullptr;
    OcaOwnedPool<OcaMessageParameters::Pool> m_pLocalParameterPool;
    OcaOwnedPool<LocalMessageResponse::Pool> m_pLocalResponsePool;
    std::unique_ptr<LocalWriter> m_pLocalWriter;
    std::unique_ptr<LocalReader> m_pLocalReader;
    // The select sets of the OCA thread's passes, kept from pass to pass (see HandleNetworks).
    struct SelectSets;
    std::unique_ptr<SelectSets> m_pSelectSets;
};

class ASTREL_EXPORT OcaCommandHandler::LocalMessageResponse::Pool
    : public OcaHostMutexPool<OcaCommandHandler::LocalMessageResponse>
{
public:
    Pool(unsigned short count, OcaMessageParameters::Pool &parameterPool)
        : OcaHostMutexPool<LocalMessageResponse>(count)
        , m_parameterPool(parameterPool)
    { }

protected:
    LocalMessageResponse *CreateObject() const override
    {
        return new LocalMessageResponse(m_parameterPool);
    }

private:
    OcaMessageParameters::Pool &m_parameterPool;
};

template<typename In>
void OcaCommandHandler::ExecuteLocalCommand(unsigned int objectNumber, OcaMethodID const &methodID,
                                            In const &inputs)
{
    TakeMutex();
    OcaRoot *object = GetDeviceObject(objectNumber);
    if (object == nullptr) {
        ReleaseMutex();
        return;
    }
    OcaMessageParameters *buffer = RetrieveLocalBuffer();
    if (buffer == nullptr) {
        OCA_LOG_ERROR("Unable to execute local command");
        ReleaseMutex();
        return;
    }
    if (buffer->WriteParameters(inputs, *m_pLocalWriter)) {
        ReleaseMutex();
        const OcaStatus status =
            object->Execute(*m_pLocalReader, *m_pLocalWriter, 1, methodID, *buffer, nullptr);
        TakeMutex();
        if (status != OCASTATUS_OK) {
            OCA_LOG_ERROR("OCA_MSG_CMD failure execution (rc = %u)",
                          static_cast<unsigned int>(status));
        }
    }
    ReturnLocalBuffer(buffer);
    ReleaseMutex();
}

template<typename In, typename Out>
OcaStatus OcaCommandHandler::ExecuteLocalCommandWithResponse(unsigned int objectNumber,
                                                             OcaMethodID const &methodID,
                                                             In const &inputs, Out &outputs,
                                                             bool allowMore)
{
    const LocalWrite write = [](OcaMessageParameters &buffer, IOcaWriter const &writer,
                                void const *values) {
        return buffer.WriteParameters(*static_cast<In const *>(values), writer);
    };
    const LocalRead read = [](OcaMessageParameters const &parameters, IOcaReader const &reader,
                              void *values, bool more) {
        return parameters.ReadParameters(*static_cast<Out *>(values), reader, more);
    };
    return ExecuteLocalCommandWithResponse(objectNumber, methodID, write, &inputs, read, &outputs,
                                           allowMore);
}
