#pragma once

#include "astrel_global.h"

#include <avahi-client/client.h>

#include <poll.h>

struct AvahiSimplePoll;

// A connection to the mDNS daemon on a poll loop of its own. OpenLoop, Connect, Close and
// Iterate belong to one thread at a time (the owner's, or its worker's while that runs); Wakeup
// may be called from any thread once OpenLoop has returned, also while Connect still waits.
class LinuxAvahiClient
{
public:
    // Longest wait of one poll (ms), so a loop reads its running flag at least this often.
    static constexpr int MaxPollMs = 1000;

    LinuxAvahiClient() = default;
    ~LinuxAvahiClient();
    LinuxAvahiClient(const LinuxAvahiClient &) = delete;
    LinuxAvahiClient &operator=(const LinuxAvahiClient &) = delete;

    // Makes the poll loop, without waiting for anything; false with the Avahi error otherwise.
    bool OpenLoop(int &error);
    // Connects the client on the loop: waits for the system bus and the daemon to answer, so it
    // belongs on the thread that then iterates, not on the caller's. Makes the loop first when
    // there is none. False with the Avahi error otherwise; the loop stays.
    bool Connect(AvahiClientCallback callback, void *context, int &error);
    // Frees the client (and with it every browser, resolver and entry group) and the loop.
    void Close();
    AvahiClient *Get() const { return m_pClient; }
    // The loop's poll interface, for further clients on the same loop; nullptr without a loop.
    const AvahiPoll *GetPollApi() const;
    // One round of the loop, waiting at most maxMs (and at most MaxPollMs): the callbacks of
    // what arrived run here. Negative on a poll failure (see GetPollError).
    int Iterate(int maxMs);
    // Ends a wait of Iterate early.
    void Wakeup();
    // errno of the last failed poll.
    int GetPollError() const { return m_pollError; }

private:
    static int Poll(pollfd *descriptors, unsigned int count, int timeoutMs, void *context);

    AvahiSimplePoll *m_pPoll = nullptr;
    AvahiClient *m_pClient = nullptr;
    int m_pollError = 0;
};
