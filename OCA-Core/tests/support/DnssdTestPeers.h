#pragma once

#include "IOcp1Service.h"
#include "IOcp1ServiceBrowser.h"

#include <QProcess>
#include <QStringList>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// True inside scripts/in-dnssd-ns.sh, which runs a private bus and mDNS daemon.
bool DnssdInNamespace();
// The address of the namespace's second system bus, on which no mDNS daemon runs.
QByteArray DnssdEmptyBusAddress();

// Sets DBUS_SYSTEM_BUS_ADDRESS for its life.
class DnssdSystemBusOverride
{
public:
    explicit DnssdSystemBusOverride(const QByteArray &address);
    ~DnssdSystemBusOverride();

private:
    QByteArray m_previous;
    bool m_hadPrevious;
};

// Holds the namespace's mDNS daemon stopped (SIGSTOP) for its life or until resume(): calls
// to it wait meanwhile. active() is false when the daemon's pid could not be read or signalled.
class DnssdDaemonPause
{
public:
    DnssdDaemonPause();
    ~DnssdDaemonPause();
    DnssdDaemonPause(const DnssdDaemonPause &) = delete;
    DnssdDaemonPause &operator=(const DnssdDaemonPause &) = delete;
    bool active() const { return m_pid > 0; }
    void resume();
    // Holds the daemon stopped while the call runs and resumes it after: the call's wall time
    // in ms, or -1 (the call not made) when the daemon could not be stopped.
    static qint64 timed(const std::function<void()> &call);

private:
    int m_pid = 0;
};

// An avahi-publish peer announcing one "_oca._tcp" service until stopped.
class DnssdPublisher
{
public:
    ~DnssdPublisher();
    // True once the daemon confirmed the name (at most timeoutMs).
    bool start(const QString &name, std::uint16_t port, const QStringList &txt,
               int timeoutMs = 5000);
    void stop();

private:
    std::unique_ptr<QProcess> m_process;
};

// A running "avahi-browse -rp _oca._tcp" whose output lines are kept.
class DnssdBrowseWatch
{
public:
    ~DnssdBrowseWatch();
    bool start();
    // Waits at most timeoutMs for a line that starts with prefix and contains every part.
    bool waitForLine(const QString &prefix, const QStringList &parts, int timeoutMs);
    QStringList lines() const { return m_lines; }
    void stop();

private:
    std::unique_ptr<QProcess> m_process;
    QByteArray m_pending;
    QStringList m_lines;
};

// One answer seen by a recording reply handler.
struct DnssdAnswer
{
    ZeroConfStatusCode status;
    bool added;
    bool hasService;
    std::string name;
    std::string hostName;
    std::string address;
    std::uint16_t port;
    std::vector<std::string> txt;
    std::uint32_t interfaceIndex;
};

// Records every browse and register reply, copying the service's fields during the call.
class DnssdRecorder : public IOcp1ServiceBrowser::IOcp1ServiceBrowseReply,
                      public IOcp1Service::IOcp1ServiceRegisterReply
{
public:
    void OnServiceBrowseReply(ZeroConfStatusCode status, bool added,
                              IOcp1Service *service) override;
    void OnServiceRegisterReply(ZeroConfStatusCode status, IOcp1Service *service) override;
    void OnServiceBrowseStopped(ZeroConfStatusCode status) override;

    std::vector<DnssdAnswer> answers() const;
    // The statuses of the browse stops seen so far.
    std::vector<ZeroConfStatusCode> stops() const;
    // Waits at most timeoutMs for a browse stop.
    bool waitForStop(int timeoutMs) const;
    // Waits at most timeoutMs until the answers satisfy the condition.
    bool waitFor(const std::function<bool(const std::vector<DnssdAnswer> &)> &condition,
                 int timeoutMs) const;
    // Number of answers for the name with that added flag.
    static int count(const std::vector<DnssdAnswer> &answers, const std::string &name, bool added);

private:
    void record(ZeroConfStatusCode status, bool added, IOcp1Service *service);

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<DnssdAnswer> m_answers;
    std::vector<ZeroConfStatusCode> m_stops;
};
