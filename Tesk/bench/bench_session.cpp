// The engineer's session timed, not pass/fail, on the session test's own driver: from the
// process start (the start time in /proc/self/stat) to the main window shown, against a bare
// QMainWindow in a child run of this program measured the same way; to all eight amplifiers
// listed; to the first live value on screen; a fader drag to the amplifier's new value (p50 and
// p99 over 100 drags); the CAN worker's wake-ups a second in 10 s left alone online; and the
// resident memory after the session.
// Runs where the session test runs: inside scripts/in-dnssd-ns.sh under xvfb-run, with the
// simulators and the driver database beside the program.
//   unshare --net --mount scripts/in-dnssd-ns.sh xvfb-run -a -s '-screen 0 1366x768x24'
//       env QT_QPA_PLATFORM=xcb build/release/bin/tesk-session-bench
// With --oca N --can M it runs the session at that rig size instead (bench_session_scale.cpp).
#include "BenchThreadCpu.h"
#include "E2eDriver.h"
#include "bench_session_scale.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QTimer>
#include <QVector>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <cstring>
#include <ctime>
#include <memory>

#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kDrags = 100;
// The idle stretch online at the session's end.
constexpr int kIdleMs = 10000;

// Milliseconds since this process started: the boot-time clock now against the process's
// start time (field 22 of /proc/self/stat, in clock ticks since boot).
double msSinceProcessStart()
{
    const QList<QByteArray> fields = sessionbench::statFields(QStringLiteral("/proc/self/stat"));
    if (fields.size() < 20)
        return -1;
    const double startTicks = fields.at(19).toDouble(); // field 22 of the whole line
    timespec now {};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double nowMs = double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
    return nowMs - startTicks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

// The child run: a bare main window, its time to shown on standard output.
int bareWindow(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(1024, 700);
    window.show();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (window.isVisible() && window.windowHandle() && window.windowHandle()->isExposed()) {
            std::printf("%.1f\n", msSinceProcessStart());
            app.quit();
        }
    });
    poll.start(1);
    QTimer::singleShot(30000, &app, &QApplication::quit);
    return app.exec();
}

// The bare window's time, from a child run of this program (before this process has any
// application object), started without a shell; -1 when it did not answer.
double bareWindowMs(const char *self)
{
    int out[2];
    if (::pipe(out) != 0)
        return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        // This very program, however it was started.
        ::execl("/proc/self/exe", self, "--bare-window", static_cast<char *>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    if (pid < 0) {
        ::close(out[0]);
        return -1;
    }
    char buffer[64] = {};
    ssize_t got = 0;
    for (ssize_t n = 0; got < ssize_t(sizeof buffer) - 1; got += n) {
        n = ::read(out[0], buffer + got, sizeof buffer - 1 - got);
        if (n <= 0)
            break;
    }
    ::close(out[0]);
    ::waitpid(pid, nullptr, 0);
    return got > 0 ? std::atof(buffer) : -1;
}

// The nearest-rank percentile of the times; -1 when there are none (or too few for a
// drag in every hundred to count).
double percentile(QVector<double> times, double p)
{
    if (times.size() < kDrags)
        return -1;
    std::sort(times.begin(), times.end());
    const int rank = int(std::ceil(p * times.size()));
    return times.at(std::max(rank, 1) - 1);
}

void row(const char *what, double ms)
{
    if (ms < 0)
        std::printf("| %-46s | %12s |\n", what, "failed");
    else
        std::printf("| %-46s | %9.1f ms |\n", what, ms);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--bare-window") == 0)
        return bareWindow(argc, argv);
    sessionbench::ScaleOptions scale;
    bool scaled = false;
    QString usage;
    if (!sessionbench::parseScaleOptions(argc, argv, scale, scaled, usage)) {
        std::fprintf(stderr, "tesk-session-bench: %s\n", qPrintable(usage));
        return 2;
    }
    if (scaled)
        return sessionbench::runScale(QFileInfo(QFile::decodeName(argv[0])).absolutePath(), scale);
    const double bare = bareWindowMs(argv[0]);

    const QString bin = QFileInfo(QFile::decodeName(argv[0])).absolutePath();
    e2e::E2eDriver d(bin, QDir::tempPath() + QStringLiteral("/tesk-session-bench"), e2e::applicationArgc(),
                     e2e::applicationArgv());
    const QString skip = d.skipReason();
    if (!skip.isEmpty()) {
        std::fprintf(stderr, "tesk-session-bench: %s\n", qPrintable(skip));
        return 77;
    }
    if (!d.prepareHome())
        return 1;

    double shown = -1;
    double listed = -1;
    double live = -1;
    const auto step = [](const QString &seen) {
        if (!seen.isEmpty())
            std::fprintf(stderr, "tesk-session-bench: %s\n", qPrintable(seen));
        return seen.isEmpty();
    };
    d.onFirstLiveValue = [&live] { live = msSinceProcessStart(); };
    // The rig first, as scripts/sim.sh starts it (its plan seeds the application's settings);
    // its start is left out of the time to the main window.
    QElapsedTimer rigStart;
    rigStart.start();
    bool ok = step(d.startRig());
    const double rigMs = double(rigStart.elapsed());
    ok = ok && step(d.startApplication());
    if (ok)
        shown = msSinceProcessStart() - rigMs;
    ok = ok && step(d.newProject()) && step(d.activateInterfaces()) && step(d.goOnline())
        && step(d.amplifiersListed());
    if (ok)
        listed = msSinceProcessStart();
    ok = ok && step(d.liveValueShown());
    // A fader bound to the first OCA amplifier's gain, through the session's own steps, then
    // dragged: each drag timed from the release to the amplifier's new value.
    QVector<double> drags;
    ok = ok && step(d.amplifiersAddedToProject(true)) && step(d.remoteViewMade()) && step(d.faderBound(QStringLiteral("1.01")))
        && step(d.faderDragLatencies(0, d.ocaRig().front().get(), 1, kDrags, &drags));
    // The window left alone online with the rig's eight amplifiers: how often the CAN
    // library's worker wakes (each voluntary switch of a thread is one wake-up after it).
    double canWakes = -1;
    if (ok) {
        const qint64 before = sessionbench::BenchThreadCpu::voluntarySwitches(QStringLiteral("CAN worker"));
        QElapsedTimer idle;
        idle.start();
        QEventLoop loop;
        QTimer::singleShot(kIdleMs, &loop, &QEventLoop::quit);
        loop.exec();
        const qint64 after = sessionbench::BenchThreadCpu::voluntarySwitches(QStringLiteral("CAN worker"));
        if (before >= 0 && after >= before)
            canWakes = double(after - before) * 1000.0 / double(idle.elapsed());
    }
    const long rss = sessionbench::residentKiB();
    const bool ended = ok && step(d.quitBySigterm());

    std::printf("| %-46s | %12s |\n", "session (Release)", "time");
    std::printf("|%s|%s|\n", std::string(48, '-').c_str(), std::string(14, '-').c_str());
    row("bare QMainWindow: process start to shown", bare);
    row("Tesk: process start to main window shown", shown);
    row("Tesk: process start to 8 amplifiers listed", listed);
    row("Tesk: process start to first live value shown", live);
    row(("fader drag to amplifier's value, p50 of " + std::to_string(kDrags)).c_str(), percentile(drags, 0.50));
    row(("fader drag to amplifier's value, p99 of " + std::to_string(kDrags)).c_str(), percentile(drags, 0.99));
    if (canWakes < 0)
        std::printf("| %-46s | %12s |\n", "CAN worker wake-ups a second, 10 s idle", "failed");
    else
        std::printf("| %-46s | %10.1f/s |\n", "CAN worker wake-ups a second, 10 s idle", canWakes);
    std::printf("| %-46s | %8ld KiB |\n", "resident memory after the session (VmRSS)", rss);
    return ok && ended ? 0 : 1;
}
