// DNS-SD latency inside scripts/in-dnssd-ns.sh: from an avahi-publish start to the browser's
// found-with-address report, and from its stop to the gone report, against the resolved and
// removed lines of avahi-browse in the same rounds.

#include "AstrelBenchRunner.h"
#include "IOcfLog.h"
#include "LinuxOcp1ServiceBrowser.h"
#include "OcfHostInterface.h"
#include "OcfHostInterfaceLinuxFactory.h"
#include "Ocp1HostInterface.h"
#include "Ocp1HostInterfaceLinuxFactory.h"

#include <QByteArray>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

constexpr int kRounds = 20;
constexpr auto kRoundLimit = std::chrono::seconds(10);

// The first found and gone report times of one service name.
class TimingReply : public IOcp1ServiceBrowser::IOcp1ServiceBrowseReply
{
public:
    void OnServiceBrowseReply(ZeroConfStatusCode status, bool added, IOcp1Service *service) override
    {
        if (status != ZeroConfStatusSuccess || service == nullptr) {
            return;
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        if (service->GetName() != m_name) {
            return;
        }
        Clock::time_point &slot = added ? m_found : m_gone;
        if (slot == Clock::time_point() && (!added || !service->GetHostIpAddress().empty())) {
            slot = Clock::now();
        }
    }
    void expect(const std::string &name)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_name = name;
        m_found = m_gone = Clock::time_point();
    }
    Clock::time_point found()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_found;
    }
    Clock::time_point gone()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_gone;
    }

private:
    std::mutex m_mutex;
    std::string m_name;
    Clock::time_point m_found;
    Clock::time_point m_gone;
};

// Reads avahi-browse lines until the line is seen and the report is in (both bounded).
struct Watch
{
    QProcess &browse;
    QByteArray pending;

    Clock::time_point waitFor(const QByteArray &prefix, const QByteArray &name,
                              const std::function<Clock::time_point()> &report)
    {
        Clock::time_point seen;
        const Clock::time_point limit = Clock::now() + kRoundLimit;
        while (Clock::now() < limit &&
               (seen == Clock::time_point() || report() == Clock::time_point())) {
            if (seen == Clock::time_point() && browse.waitForReadyRead(5)) {
                pending += browse.readAllStandardOutput();
            } else if (seen != Clock::time_point()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            int end = 0;
            while (seen == Clock::time_point() && (end = pending.indexOf('\n')) >= 0) {
                const QByteArray line = pending.left(end);
                pending.remove(0, end + 1);
                if (line.startsWith(prefix) && line.contains(name)) {
                    seen = Clock::now();
                }
            }
        }
        return seen;
    }
};

double ms(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

void print(const char *what, std::vector<double> values)
{
    if (values.empty()) {
        std::printf("  %-34s no complete rounds\n", what);
        return;
    }
    std::sort(values.begin(), values.end());
    std::printf("  %-34s median %8.1f ms  max %8.1f ms  (%zu rounds)\n", what,
                values[values.size() / 2], values.back(), values.size());
}

void dnssdLatency()
{
    const char *inside = std::getenv("TESK_DNSSD_NETNS");
    if (inside == nullptr || std::strcmp(inside, "1") != 0) {
        std::printf("  skipped: run inside scripts/in-dnssd-ns.sh\n");
        return;
    }
    OcfHostInterfaceLinuxFactory ocfFactory;
    Ocp1HostInterfaceLinuxFactory ocp1Factory;
    OcfHostInterface::GetInstance()->Initialize(ocfFactory, 0, 0, 0, 0);
    OcfHostInterface::GetLogger()->SetLogLevel(IOcfLog::LevelError);
    Ocp1HostInterface::GetInstance()->Initialize(ocp1Factory, 0, 0, 0);

    QProcess browse;
    browse.start("avahi-browse", QStringList { "-rp", "_oca._tcp" });
    TimingReply reply;
    LinuxOcp1ServiceBrowser browser(8);
    std::vector<double> ourFound, peerFound, ourGone, peerGone;
    if (browse.waitForStarted(5000) &&
        browser.Browse(0, "_oca._tcp", "local", true, reply) == ZeroConfStatusSuccess) {
        Watch watch { browse, {} };
        for (int round = 0; round < kRounds; ++round) {
            const std::string name = "Bench " + std::to_string(round);
            const QByteArray escaped = "Bench\\032" + QByteArray::number(round) + ";";
            reply.expect(name);
            QProcess publish;
            const Clock::time_point started = Clock::now();
            publish.start("avahi-publish",
                          QStringList { "-s", QString::fromStdString(name), "_oca._tcp", "50100",
                                        "txtvers=1" });
            const Clock::time_point seen =
                watch.waitFor("=;", escaped, [&reply] { return reply.found(); });
            const Clock::time_point found = reply.found();
            const Clock::time_point stopped = Clock::now();
            publish.terminate();
            publish.waitForFinished(3000);
            const Clock::time_point removed =
                watch.waitFor("-;", escaped, [&reply] { return reply.gone(); });
            const Clock::time_point gone = reply.gone();
            if (seen != Clock::time_point() && found != Clock::time_point()) {
                peerFound.push_back(ms(started, seen));
                ourFound.push_back(ms(started, found));
            }
            if (removed != Clock::time_point() && gone != Clock::time_point()) {
                peerGone.push_back(ms(stopped, removed));
                ourGone.push_back(ms(stopped, gone));
            }
        }
    }
    browser.Terminate(false);
    browse.terminate();
    browse.waitForFinished(3000);
    Ocp1HostInterface::GetInstance()->Terminate();
    Ocp1HostInterface::FreeInstance();
    OcfHostInterface::GetInstance()->Terminate();
    OcfHostInterface::FreeInstance();

    print("start -> found with address", ourFound);
    print("start -> avahi-browse resolved", peerFound);
    print("stop -> gone", ourGone);
    print("stop -> avahi-browse removed", peerGone);
}

[[maybe_unused]] const int registered =
    AstrelBenchRunner::addReport("dnssd latency (publish/stop)", dnssdLatency);
} // namespace
