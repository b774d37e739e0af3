#pragma once

#include "OcaCommandHandler.h"
#include "OcaConnectFailure.h"
#include "OcaConnectParameters.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class IOcfEventSemaphore;
class OcaMessageResponse;

// The command handler of a controller: connects to devices, sends commands with handles,
// waits for synchronous responses, announces asynchronous ones and delivers notifications
// from devices to local event handlers. Disconnections are carried out on the OCA thread.
class ASTREL_EXPORT OcaCommandHandlerController : public OcaCommandHandler
{
public:
    static constexpr std::int32_t DefaultResponseTimeoutMs = 10000;

    class ASTREL_EXPORT IAsyncDelegate
    {
    public:
        virtual ~IAsyncDelegate() = default;
        virtual void CommandCallback(unsigned int handle, void *context) = 0;
    };

    // An asynchronous command: where it went, its response once here, whom to tell.
    class ASTREL_EXPORT CommandResponse
    {
    public:
        CommandResponse(OcaNetwork &network, IAsyncDelegate *delegate, void *context)
            : m_network(&network)
            , m_delegate(delegate)
            , m_context(context)
        { }
        // Gives a stored response back to the network.
        virtual ~CommandResponse();
        CommandResponse(CommandResponse const &) = delete;
        CommandResponse &operator=(CommandResponse const &) = delete;
        // The stored response goes with the move.
        CommandResponse(CommandResponse &&other) noexcept;
        CommandResponse &operator=(CommandResponse &&other) noexcept;

        OcaNetwork &GetNetwork() const { return *m_network; }
        OcaMessageResponse *GetResponse() const { return m_response; }
        void SetResponse(OcaMessageResponse *response) { m_response = response; }
        IAsyncDelegate *GetDelegate() const { return m_delegate; }
        void *GetContext() const { return m_context; }

    private:
        void ReturnResponse();

        OcaNetwork *m_network;
        OcaMessageResponse *m_response = nullptr;
        IAsyncDelegate *m_delegate;
        void *m_context;
    };

    // The synchronous command of one session. Shared by its waiters: the mutex and event
    // semaphore go back to the host interface when the last holder lets go.
    class ASTREL_EXPORT SynchronousMessageInfo
    {
    public:
        explicit SynchronousMessageInfo(OcaNetwork &network);
        virtual ~SynchronousMessageInfo();
        SynchronousMessageInfo(SynchronousMessageInfo const &) = delete;
        SynchronousMessageInfo &operator=(SynchronousMessageInfo const &) = delete;

        OcaNetwork *GetNetwork() const { return m_network; }
        unsigned int GetHandle() const { return m_handle; }
        void SetHandle(unsigned int handle) { m_handle = handle; }
        OcaMessageResponse *GetResponse() const { return m_response; }
        void SetResponse(OcaMessageResponse *response) { m_response = response; }
        IOcfMutex *GetSyncMutex() const { return m_syncMutex; }
        IOcfEventSemaphore *GetEventSemaphore() const { return m_eventSemaphore; }
        // Gives a stored response back to the network and clears handle and response.
        void Reset();

    private:
        void FreeResources();

        OcaNetwork *m_network;
        unsigned int m_handle = 0;
        OcaMessageResponse *m_response = nullptr;
        IOcfMutex *m_syncMutex;
        IOcfEventSemaphore *m_eventSemaphore;
    };

    // Null when the device-side handler was made first.
    static OcaCommandHandlerController *GetInstance();
    static void FreeInstance();

    // For tests: the wait for a synchronous response.
    static void SetResponseTimeoutForTesting(std::int32_t timeoutMs);

    // While the calling thread holds sends (holds nest), the commands it sends wait in their
    // session's send queue and leave together: when a session has HeldSendBytes queued, and
    // every held session's rest when the outermost hold ends. A burst of requests then costs
    // a few writes instead of one system call each. A synchronous command is written at once.
    static void HoldSends();
    static void ReleaseSends();
    static bool SendsHeld();
    // Counts the calling thread's outermost holds: what a layer below keeps for one hold is
    // known stale once the count has moved on.
    static std::uint32_t HoldGeneration();
    // Bytes a held session queues before they are written: enough to carry a few hundred
    // small commands per write, small enough that the device starts on a long burst early.
    static constexpr std::uint32_t HeldSendBytes = 8192;

    void Shutdown() override;
    ~OcaCommandHandlerController() override;

    // The new session, 0 on failure.
    std::uint16_t Connect(unsigned int networkONo, OcaConnectParameters const &parameters);
    // The same; failure says why the session is 0 (None when one opened).
    std::uint16_t Connect(unsigned int networkONo, OcaConnectParameters const &parameters,
                          OcaConnectFailure &failure);
    bool Disconnect(unsigned short sessionID);
    bool SendCommand(unsigned short sessionID, unsigned int targetONo, OcaMethodID const &methodID,
                     OcaMessageParameters const &parameters);
    // Blocks until the response, a time-out or the session's disconnection.
    OcaStatus SendCommandWithResponse(unsigned short sessionID, unsigned int targetONo,
                                      OcaMethodID const &methodID, OcaMessageParameters const &in,
                                      OcaMessageParameters &out);
    bool BeginSendCommandWithResponse(unsigned short sessionID, unsigned int targetONo,
                                      OcaMethodID const &methodID, unsigned int &handle,
                                      OcaMessageParameters const &in, IAsyncDelegate &delegate,
                                      void *context);
    OcaStatus EndSendCommandWithResponse(unsigned int handle, OcaMessageParameters &out);
    void SetHeartbeatTime(unsigned short seconds);
    unsigned short GetHeartbeatTime() const;
    unsigned int GetHandle();
    // For tests: the last handle handed out.
    void SetHandleCounterForTesting(unsigned int counter);
    // For tests: the commands in flight kept in the side table, outside the window.
    std::size_t SetAsideForTesting() const;

protected:
    OcaCommandHandlerController() = default;

    void HandleNetworks(unsigned int timeoutMs) override;
    void HandleControllerMessage(unsigned short sessionID, OcaNetwork const &network,
                                 OcaMessageGeneral const &message, bool &handled) override;
    bool ExecuteDisconnect(unsigned short sessionID);

private:
    using SyncRecord = std::shared_ptr<SynchronousMessageInfo>;

    // The asynchronous commands in flight, by handle; used under the handler's mutex.
    //
    // Handles are handed out in increasing order (modulo 2^32), so the commands sit in a
    // window of consecutive handles and a response finds its command by the distance of its
    // handle from the window's first: one step however many are in flight (a full read of 500
    // amplifiers has 385,500, where a binary search took some twenty steps, most of them
    // misses of the cache). A handle given to a blocking call or to another command leaves a
    // hole; the holes at the front go at once. A command whose response does not come would
    // hold the window open while new commands come: when one is added to a window that is
    // mostly holes, the commands at its front move to a side table by handle, as do handles
    // that fall before the window or far beyond it. Only an added command grows the window,
    // so answers alone never move any: the answers of a burst (a full read of every amplifier,
    // each session answering at its own pace) keep finding their commands in place, however
    // far the slowest session lags behind.
    class AsyncCommands
    {
    public:
        // Null when none is in flight with that handle.
        CommandResponse *Find(unsigned int handle);
        // Replaces one in flight with the same handle.
        void Add(unsigned int handle, CommandResponse command);
        // False when none was in flight with that handle.
        bool Erase(unsigned int handle);
        void Clear();
        std::size_t SetAside() const { return m_side.size(); }

    private:
        // A hole of more handles than that restarts the window.
        static constexpr unsigned int MaxGap = 65536;

        // The window's place of the handle, or null.
        std::optional<CommandResponse> *Slot(unsigned int handle);
        void DropFrontHoles();
        // After an add: the window at most twice its commands (and a little more), its
        // front commands moved to the side table until it is.
        void MoveStaleFrontAside();
        // Every command of the window to the side table; the window is empty after.
        void MoveWindowAside();

        std::deque<std::optional<CommandResponse>> m_window;
        unsigned int m_first = 0; // the handle of the window's front
        std::size_t m_live = 0;   // commands in the window
        std::unordered_map<unsigned int, CommandResponse> m_side;
    };

    unsigned int NextHandleInternal();
    bool IsUsable(unsigned short sessionID) const;
    // Notes a session written to while this thread holds sends.
    static void NoteHeldSession(unsigned short sessionID);
    void HandleResponse(unsigned short sessionID, OcaMessageGeneral const &message, bool &handled);
    void HandleNotification(unsigned short sessionID, OcaNetwork const &network,
                            OcaMessageGeneral const &message);
    OcaStatus WaitForResponse(unsigned short sessionID, SynchronousMessageInfo &record,
                              OcaMessageParameters &out);

    static OcaCommandHandlerController *m_pSingletonController;

    unsigned int m_handleCounter = 0;
    unsigned short m_heartbeatTime = 5;
    std::vector<std::uint16_t> m_pendingDisconnections;
    AsyncCommands m_asyncCommands;
    std::map<std::uint16_t, SyncRecord> m_syncRecords;
    bool m_shuttingDown = false;
};
