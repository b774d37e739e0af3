#include "DnssdTestPeers.h"

#include <QElapsedTimer>
#include <QFile>

#include <chrono>
#include <csignal>
#include <cstdlib>

namespace {
// Waits for output of a peer; false when the time is up.
bool readSome(QProcess &process, QElapsedTimer &timer, int timeoutMs)
{
    const int left = timeoutMs - static_cast<int>(timer.elapsed());
    return left > 0 && process.waitForReadyRead(left);
}

void stopProcess(std::unique_ptr<QProcess> &process)
{
    if (!process) {
        return;
    }
    if (process->state() != QProcess::NotRunning) {
        process->terminate();
        if (!process->waitForFinished(3000)) {
            process->kill();
            process->waitForFinished(3000);
        }
    }
    process.reset();
}
} // namespace

bool DnssdInNamespace()
{
    return qgetenv("TESK_DNSSD_NETNS") == "1";
}

QByteArray DnssdEmptyBusAddress()
{
    return qgetenv("TESK_DNSSD_EMPTY_BUS");
}

// The daemon of scripts/in-dnssd-ns.sh writes its pid under the namespace's private /run.
DnssdDaemonPause::DnssdDaemonPause()
{
    if (!DnssdInNamespace()) {
        return;
    }
    QFile file(QStringLiteral("/run/avahi-daemon/pid"));
    if (!file.open(QIODevice::ReadOnly)) {
        return;
    }
    const int pid = file.readAll().trimmed().toInt();
    if (pid > 0 && ::kill(pid, SIGSTOP) == 0) {
        m_pid = pid;
    }
}

DnssdDaemonPause::~DnssdDaemonPause()
{
    resume();
}

void DnssdDaemonPause::resume()
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGCONT);
        m_pid = 0;
    }
}

qint64 DnssdDaemonPause::timed(const std::function<void()> &call)
{
    DnssdDaemonPause pause;
    if (!pause.active()) {
        return -1;
    }
    QElapsedTimer timer;
    timer.start();
    call();
    return timer.elapsed();
}

DnssdSystemBusOverride::DnssdSystemBusOverride(const QByteArray &address)
    : m_previous(qgetenv("DBUS_SYSTEM_BUS_ADDRESS"))
    , m_hadPrevious(qEnvironmentVariableIsSet("DBUS_SYSTEM_BUS_ADDRESS"))
{
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", address);
}

DnssdSystemBusOverride::~DnssdSystemBusOverride()
{
    if (m_hadPrevious) {
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_previous);
    } else {
        qunsetenv("DBUS_SYSTEM_BUS_ADDRESS");
    }
}

DnssdPublisher::~DnssdPublisher()
{
    stop();
}

bool DnssdPublisher::start(const QString &name, std::uint16_t port, const QStringList &txt,
                           int timeoutMs)
{
    stop();
    m_process.reset(new QProcess());
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    m_process->start("avahi-publish",
                     QStringList { "-s", name, "_oca._tcp", QString::number(port) } + txt);
    QElapsedTimer timer;
    timer.start();
    if (!m_process->waitForStarted(timeoutMs)) {
        return false;
    }
    QByteArray output;
    while (!output.contains("Established under name")) {
        if (!readSome(*m_process, timer, timeoutMs)) {
            return false;
        }
        output += m_process->readAll();
    }
    return true;
}

void DnssdPublisher::stop()
{
    stopProcess(m_process);
}

DnssdBrowseWatch::~DnssdBrowseWatch()
{
    stop();
}

bool DnssdBrowseWatch::start()
{
    stop();
    m_process.reset(new QProcess());
    m_process->start("avahi-browse", QStringList { "-rp", "_oca._tcp" });
    return m_process->waitForStarted(5000);
}

bool DnssdBrowseWatch::waitForLine(const QString &prefix, const QStringList &parts, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    std::size_t checked = 0;
    for (;;) {
        for (; checked < static_cast<std::size_t>(m_lines.size()); ++checked) {
            const QString &line = m_lines.at(static_cast<int>(checked));
            bool match = line.startsWith(prefix);
            for (const QString &part : parts) {
                match = match && line.contains(part);
            }
            if (match) {
                return true;
            }
        }
        if (!m_process || !readSome(*m_process, timer, timeoutMs)) {
            return false;
        }
        m_pending += m_process->readAllStandardOutput();
        int end = 0;
        while ((end = m_pending.indexOf('\n')) >= 0) {
            m_lines << QString::fromUtf8(m_pending.left(end));
            m_pending.remove(0, end + 1);
        }
    }
}

void DnssdBrowseWatch::stop()
{
    stopProcess(m_process);
}

void DnssdRecorder::OnServiceBrowseReply(ZeroConfStatusCode status, bool added,
                                         IOcp1Service *service)
{
    record(status, added, service);
}

void DnssdRecorder::OnServiceRegisterReply(ZeroConfStatusCode status, IOcp1Service *service)
{
    record(status, status == ZeroConfStatusSuccess, service);
}

void DnssdRecorder::record(ZeroConfStatusCode status, bool added, IOcp1Service *service)
{
    DnssdAnswer answer { status, added, service != nullptr, {}, {}, {}, 0, {}, 0 };
    if (service != nullptr) {
        answer.name = service->GetName();
        answer.hostName = service->GetHostName();
        answer.address = service->GetHostIpAddress();
        answer.port = service->GetPort();
        answer.txt = service->GetTxtRecord();
        answer.interfaceIndex = service->GetInterfaceIndex();
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_answers.push_back(answer);
    m_changed.notify_all();
}

void DnssdRecorder::OnServiceBrowseStopped(ZeroConfStatusCode status)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stops.push_back(status);
    m_changed.notify_all();
}

std::vector<DnssdAnswer> DnssdRecorder::answers() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_answers;
}

std::vector<ZeroConfStatusCode> DnssdRecorder::stops() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_stops;
}

bool DnssdRecorder::waitForStop(int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return !m_stops.empty(); });
}

bool DnssdRecorder::waitFor(const std::function<bool(const std::vector<DnssdAnswer> &)> &condition,
                            int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return condition(m_answers); });
}

int DnssdRecorder::count(const std::vector<DnssdAnswer> &answers, const std::string &name,
                         bool added)
{
    int found = 0;
    for (const DnssdAnswer &answer : answers) {
        found += answer.hasService && answer.name == name && answer.added == added ? 1 : 0;
    }
    return found;
}
