#pragma once

#include "IOcfThread.h"
#include "LinuxAvahiClient.h"
#include "LinuxAvahiTeardowns.h"
#include "LinuxOcfThread.h"
#include "astrel_global.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

struct AvahiEntryGroup;
struct AvahiStringList;

// One announcement of a service through the mDNS daemon: its connection, its entry group and
// the reply thread that connects, commits and watches the answers. Every call that waits for the
// daemon runs on that thread. Withdraw returns at once: the thread then frees the connection
// (the daemon withdraws a client's groups as its client goes), and the object, handed to
// LinuxAvahiTeardowns, is freed once the thread has ended.
class ASTREL_NO_EXPORT LinuxDnssdRegistration : public IOcfThread::IOcfThreadStart,
                                                public LinuxAvahiTeardowns::Teardown
{
public:
    // The daemon's answer: AVAHI_OK with the name, the type and the domain announced (with
    // their final dots), else the Avahi error.
    struct Answer
    {
        int error;
        std::string name;
        std::string type;
        std::string domain;
    };
    using Reply = std::function<void(const Answer &answer)>;

    // reply runs on the reply thread until Withdraw.
    explicit LinuxDnssdRegistration(Reply reply);
    ~LinuxDnssdRegistration() override;
    LinuxDnssdRegistration(const LinuxDnssdRegistration &) = delete;
    LinuxDnssdRegistration &operator=(const LinuxDnssdRegistration &) = delete;

    // The part that waits for no answer: the loop, the names and the TXT list. False with the
    // Avahi error.
    bool Prepare(std::uint32_t interfaceIndex, const std::string &name,
                 const std::string &registrationType, std::uint16_t port,
                 const std::string &domain, const std::vector<std::uint8_t> &record, int &error);
    // Starts the reply thread; false (logged) when it could not.
    bool Start();
    // From now on no reply runs and none is running; the thread ends without waiting for the
    // daemon's answer to anything it has not yet asked.
    void Withdraw();
    bool JoinWithin(std::int32_t ms) override;
    void LogFailure(int error) const;

    void OnThreadExecute() override;
    const char *GetThreadName() const override { return "DNS-SD register"; }

private:
    // Connects the client and commits the entry group. False with the Avahi error, or with
    // AVAHI_OK when withdrawn meanwhile.
    bool Open(int &error);
    int AddAndCommit();
    void Rename();
    // Frees the client (and its entry group, without a round trip to the daemon), the loop and
    // the TXT list.
    void Close();
    void Answered(int error);
    void OnClientState(AvahiClient *client, int state);
    void OnGroupState(AvahiEntryGroup *group, int state);
    struct AvahiCallbacks;
    friend struct AvahiCallbacks;

    // Guards the reply and the loop's wake-up against Withdraw, and the close against the
    // wake-up; recursive, so that a reply may withdraw.
    mutable std::recursive_mutex m_withdrawMutex;
    Reply m_reply;
    std::atomic<bool> m_running { false };

    // Touched by the caller before the thread starts and after it ended, else by the thread.
    LinuxAvahiClient m_avahi;
    AvahiEntryGroup *m_pGroup = nullptr;
    AvahiStringList *m_pTxtList = nullptr;
    int m_avahiInterface = -1;
    std::string m_avahiName;
    // The name and type as given, for the log lines.
    std::string m_requestedName;
    std::string m_requestedType;
    std::string m_avahiType;
    std::string m_avahiDomain;
    std::uint16_t m_avahiPort = 0;
    bool m_readdWhenRunning = false;
    bool m_threadStarted = false;
    // Last, so that it is gone first.
    LinuxOcfThread m_thread;
};
