// The session benchmark at a rig size of the user's choice: OCA amplifiers of one model, 63 a
// subnet (subnets from 10, one oca-test-device --count each), CAN amplifiers of one model from
// remote id 1.01 behind one simulated Ethernet box, all started through scripts/sim.sh's plan.
// Steps, each timed from the user's action to what a person waits for: Online to all listed;
// the device manager shown; all detected amplifiers added to the project (Edit amps to the
// dialog listing them, select all, Add to project, Edit amps again, "Device changes" Yes); a time online with every amplifier moving its live values;
// Save as; Offline; Open of the saved file. For each: the wall time, the main thread's CPU
// (/proc/self/task/<main thread>/stat) and the whole process's, the longest main-loop turn
// (on the processor and as the lateness of a precise 5 ms timer) and the resident memory at its end; and, where one
// exists, a reference measured in the same run (a copy of the saved file; every row of it read
// through SQLite's C API). The driver's own polls run every 50 ms on the main thread and are
// counted in it (well under a millisecond each).
#include "bench_session_scale.h"

#include "BenchLoopHook.h"
#include "BenchModalWatch.h"
#include "BenchStallCatch.h"
#include "BenchThreadCpu.h"
#include "BenchTurnLog.h"
#include "E2eDriver.h"
#include "ModalDriver.h"
#include "SimProcess.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/P7742Globals.h"
#include "Controller/P7742Text.h"
#include "DataModel/view.h"
#include "Gui/Views/DeviceManagerView/CDeviceManagerView.h"
#include "Gui/mainWindow/CMainWindow.h"
#include "dataTypes/CRemId.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QStandardPaths>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <algorithm>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace sessionbench {

namespace {

using e2e::E2eDriver;
using quorvel::CoreLib::DataTypes::CRemId;

constexpr int kPerSubnet = 63;
constexpr int kFirstOcaSubnet = 10;
constexpr int kPollMs = 50;
constexpr int kFindListsMs = 1000; // how often a poll looks for the window's lists again
constexpr int kCatchMs = 120; // the shortest main-loop turn the stall catch reports by default
constexpr int kMostTurnsLogged = 400; // long turns logged a step (TESK_SESSION_BENCH_TURNS_MS)
const char *const kOcaModel = "Tovan";
// The names the OCA library's threads run under.
const char *const kOcaHandlerThread = "OCA handler";
const char *const kBrowserThread = "DNS-SD browser";
const char *const kCanModel = "Mirra";

// utime + stime (fields 14 and 15) of a stat file of /proc, in ms; -1 when unreadable.
double cpuMs(const QString &path)
{
    const QList<QByteArray> fields = statFields(path);
    if (fields.size() < 13)
        return -1;
    const double ticks = fields.at(11).toDouble() + fields.at(12).toDouble();
    return ticks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

// The run's watch over dialogs no step answers (set while the application runs).
const BenchModalWatch *g_watch = nullptr;

// Runs the event loop, checking done every kPollMs, until it holds or boundMs have passed, or a
// dialog no step answers has ended the run.
bool pollUntil(const std::function<bool()> &done, int boundMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > boundMs || (g_watch && g_watch->failed()))
            return false;
        QEventLoop loop;
        QTimer::singleShot(kPollMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// The steps' measurements; a main-loop turn runs from the end of the loop's wait to the
// beginning of the next, so the measuring adds no wake-up of its own.
class Steps
{
public:
    Steps()
        : m_catchMs(catchMs())
        , m_catch(m_catchMs, std::min(60, m_catchMs / 2))
        , m_turnLog(qEnvironmentVariableIntValue("TESK_SESSION_BENCH_TURNS_MS"), kMostTurnsLogged)
        , m_threads(QStringList({ QLatin1String(kOcaHandlerThread), QLatin1String(kBrowserThread) }))
        , m_loop(
              [this] {
                  const qint64 cpuNs = BenchTurnLog::threadCpuNs();
                  m_turnLog.turnEnded(m_clock.nsecsElapsed() - m_turnBeganNs, cpuNs);
                  m_catch.turnEnds(cpuNs);
              },
              [this] {
                  m_turnBeganNs = m_clock.nsecsElapsed();
                  m_catch.turnBegins();
              })
    {
    }

    // Empty when the main loop's turns are measured, otherwise why not.
    QString loopError() const { return m_loop.error(); }

    void begin(const QString &name)
    {
        end();
        profile(name, true);
        m_open = Row();
        m_open.name = name;
        m_open.mainCpu = -mainCpu();
        m_open.processCpu = -cpuMs(QStringLiteral("/proc/self/stat"));
        m_threads.begin();
        m_startNs = m_clock.nsecsElapsed();
        // The turn going on (the step's own click) counts from here.
        m_turnBeganNs = m_startNs;
        m_running = true;
        m_catch.setLabel(name);
        m_turnLog.setLabel(name);
    }

    // The open step ends now (a no-op when none is open); one that failed is marked so.
    void end(bool failed = false)
    {
        if (!m_running)
            return;
        if (failed)
            m_open.name += QStringLiteral(" (FAILED)");
        const qint64 now = m_clock.nsecsElapsed();
        // A turn still going on at the end counts too.
        m_turnLog.endStep(now - m_turnBeganNs);
        m_open.turnCpuMs = m_turnLog.longest().cpuMs;
        m_open.turnWallMs = m_turnLog.longest().wallMs;
        m_open.wallMs = double(now - m_startNs) / 1e6;
        m_open.mainCpu += mainCpu();
        m_open.processCpu += cpuMs(QStringLiteral("/proc/self/stat"));
        m_open.threadsMs = m_threads.end();
        m_open.rssKiB = residentKiB();
        m_rows.push_back(m_open);
        m_running = false;
        profile(m_open.name, false);
        if (m_catch.kept() > m_caught)
            std::fprintf(stderr, "tesk-session-bench: %d main-loop turn(s) over %d ms caught so far, the last in \"%s\" (stacks after the table)\n",
                         m_catch.kept(), m_catchMs, qPrintable(m_open.name));
        m_caught = m_catch.kept();
        m_catch.setLabel(QStringLiteral("after ") + m_open.name);
    }

    // The last ended step's reference: what, and its time.
    void reference(const QString &what, double ms)
    {
        if (!m_rows.empty()) {
            m_rows.back().reference = what;
            m_rows.back().referenceMs = ms;
        }
    }

    void note(const QString &line) { m_notes << line; }

    void print(const ScaleOptions &options) const
    {
        std::printf("\nsession at %d OCA + %d CAN amplifiers (%s)\n\n", options.oca, options.can, "RelWithDebInfo or Release");
        std::printf("| %-34s | %10s | %10s | %10s | %9s | %9s | %9s | %-28s | %10s | %7s |\n", "step", "wall ms", "main CPU",
                    "proc CPU", "turn CPU", "turn wall", "RSS MiB", "reference", "ref ms", "ratio");
        std::printf("|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|\n", dashes(36), dashes(12), dashes(12), dashes(12), dashes(11), dashes(11),
                    dashes(11), dashes(30), dashes(12), dashes(9));
        for (const Row &row : m_rows) {
            const bool hasReference = row.referenceMs > 0;
            std::printf("| %-34s | %10.1f | %10.0f | %10.0f | %9.1f | %9.1f | %9.1f | %-28s | %10s | %7s |\n", qPrintable(row.name),
                        row.wallMs, row.mainCpu, row.processCpu, row.turnCpuMs, row.turnWallMs, double(row.rssKiB) / 1024.0,
                        qPrintable(row.reference),
                        hasReference ? qPrintable(QString::number(row.referenceMs, 'f', 1)) : "",
                        hasReference ? qPrintable(QStringLiteral("%1x").arg(row.wallMs / row.referenceMs, 0, 'f', 1)) : "");
        }
        printThreads(options);
        std::printf("\nmain CPU and proc CPU in ms (clock ticks of /proc: 10 ms steps); the step's longest main-loop turn:\n"
                    "turn CPU the most processor time of the main thread in one turn of its loop, from its waking to its\n"
                    "next wait (CLOCK_THREAD_CPUTIME_ID), turn wall the longest such turn on the clock, in ms\n");
        for (const QString &line : m_notes)
            std::printf("%s\n", qPrintable(line));
        if (!m_turnLog.turns().empty())
            std::printf("\nmain-loop turns of at least %d ms (at most %d a step):\n%s\n", m_turnLog.thresholdMs(), kMostTurnsLogged,
                        qPrintable(m_turnLog.lines().join(QLatin1Char('\n'))));
        // Symbolised now that the steps are over (addr2line takes a moment).
        const QString caught = m_catch.take(true);
        if (!caught.isEmpty())
            std::printf("\nmain-loop turns over %d ms, with the main thread sampled while it was off the processor:\n%s", m_catchMs, qPrintable(caught));
    }

private:
    // Each followed thread's processor time in the steps, as ms and as ms per amplifier.
    void printThreads(const ScaleOptions &options) const
    {
        const int amplifiers = options.oca + options.can;
        const QStringList columns = m_threads.columns();
        std::printf("\nthreads' CPU by step, ms and ms per amplifier (%d amplifiers; schedstat, ns; - where no such thread ran):\n\n", amplifiers);
        std::printf("| %-34s |", "step");
        for (const QString &column : columns)
            std::printf(" %15s ms | %9s /amp |", qPrintable(column), "");
        std::printf("\n|%s|", dashes(36));
        for (int i = 0; i < columns.size(); ++i)
            std::printf("%s|%s|", dashes(20), dashes(16));
        std::printf("\n");
        for (const Row &row : m_rows) {
            std::printf("| %-34s |", qPrintable(row.name));
            for (int i = 0; i < columns.size(); ++i) {
                const double ms = size_t(i) < row.threadsMs.size() ? row.threadsMs[size_t(i)] : -1;
                if (ms < 0)
                    std::printf(" %18s | %14s |", "-", "-");
                else
                    std::printf(" %18.1f | %14.4f |", ms, ms / double(amplifiers));
            }
            std::printf("\n");
        }
    }

    struct Row
    {
        QString name;
        double wallMs = 0;
        double mainCpu = 0;
        double processCpu = 0;
        double turnCpuMs = 0;
        double turnWallMs = 0;
        long rssKiB = 0;
        std::vector<double> threadsMs; // BenchThreadCpu's columns
        QString reference;
        double referenceMs = -1;
    };

    static const char *dashes(int n)
    {
        static std::vector<std::string> made(64);
        if (made[size_t(n)].empty())
            made[size_t(n)] = std::string(size_t(n), '-');
        return made[size_t(n)].c_str();
    }

    // perf record --control fifo:<ctl>[,<ack>] (the fifos in TESK_SESSION_BENCH_PERF_CTL and
    // TESK_SESSION_BENCH_PERF_ACK) sampling only while the steps of adding run, or the steps
    // whose names begin with one of the comma-separated TESK_SESSION_BENCH_PERF_STEPS.
    static void profile(const QString &step, bool on)
    {
        const QByteArray ctl = qgetenv("TESK_SESSION_BENCH_PERF_CTL");
        const QString chosen = qEnvironmentVariable("TESK_SESSION_BENCH_PERF_STEPS",
                                                    QStringLiteral("select all,\"Device changes\""));
        const QStringList steps = chosen.split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (ctl.isEmpty() || std::none_of(steps.begin(), steps.end(), [&](const QString &prefix) { return step.startsWith(prefix); }))
            return;
        const int fd = ::open(ctl.constData(), O_WRONLY | O_CLOEXEC);
        const QByteArray command = on ? "enable\n" : "disable\n";
        if (fd < 0 || ::write(fd, command.constData(), size_t(command.size())) != command.size())
            std::fprintf(stderr, "tesk-session-bench: cannot write to %s\n", ctl.constData());
        if (fd >= 0)
            ::close(fd);
        const QByteArray ack = qgetenv("TESK_SESSION_BENCH_PERF_ACK");
        const int in = ack.isEmpty() ? -1 : ::open(ack.constData(), O_RDONLY | O_CLOEXEC);
        char answer[16];
        if (in >= 0 && ::read(in, answer, sizeof answer) < 0)
            std::fprintf(stderr, "tesk-session-bench: no answer on %s\n", ack.constData());
        if (in >= 0)
            ::close(in);
    }

    // TESK_SESSION_BENCH_CATCH_MS: a shorter (or longer) turn from which the stall catch keeps
    // one, sampled from half of it (at most from 60 ms).
    static int catchMs()
    {
        bool ok = false;
        const int ms = qEnvironmentVariableIntValue("TESK_SESSION_BENCH_CATCH_MS", &ok);
        return ok && ms >= 20 ? ms : kCatchMs;
    }

    static QElapsedTimer startedClock()
    {
        QElapsedTimer clock;
        clock.start();
        return clock;
    }

    static double mainCpu() { return cpuMs(QStringLiteral("/proc/self/task/%1/stat").arg(::getpid())); }

    QElapsedTimer m_clock = startedClock();
    qint64 m_turnBeganNs = 0;
    qint64 m_startNs = 0;
    bool m_running = false;
    Row m_open;
    std::vector<Row> m_rows;
    QStringList m_notes;
    const int m_catchMs;
    mutable BenchStallCatch m_catch;
    BenchTurnLog m_turnLog;
    BenchThreadCpu m_threads;
    int m_caught = 0;
    // The loop's hook: gone first, before what it feeds.
    BenchLoopHook m_loop;
};

// The rig's amplifiers as the lists show them: "<model>|<remote id>".
QSet<QString> rigKeys(const ScaleOptions &options)
{
    QSet<QString> keys;
    for (int n = 0; n < options.oca; ++n)
        keys.insert(QStringLiteral("%1|%2").arg(QLatin1String(kOcaModel), CRemId(quint8(kFirstOcaSubnet + n / kPerSubnet), quint8(1 + n % kPerSubnet)).toString()));
    for (int n = 0; n < options.can; ++n)
        keys.insert(QStringLiteral("%1|%2").arg(QLatin1String(kCanModel), CRemId(quint8(1 + n / kPerSubnet), quint8(1 + n % kPerSubnet)).toString()));
    return keys;
}

// sim.sh's rig arguments.
QStringList rigArguments(const ScaleOptions &options)
{
    QStringList rigs;
    for (int first = 0; first < options.oca; first += kPerSubnet)
        rigs << QStringLiteral("%1:%2.01:%3").arg(QLatin1String(kOcaModel)).arg(kFirstOcaSubnet + first / kPerSubnet).arg(std::min(kPerSubnet, options.oca - first));
    rigs << QStringLiteral("%1:1.01:%2").arg(QLatin1String(kCanModel)).arg(options.can);
    return rigs;
}

// The rig started from sim.sh's plan (which seeds the application's settings below the
// private home); every simulator, live values off until the online step.
QString startRig(const QString &bin, const ScaleOptions &options, std::vector<std::unique_ptr<SimProcess>> &sims)
{
    const QString config = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
    QProcess plan;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TESK_SIM_BIN"), bin);
    plan.setProcessEnvironment(environment);
    plan.start(QStringLiteral("bash"), QStringList({ QStringLiteral(TESK_SIM_SCRIPT), QStringLiteral("--plan"), config }) + rigArguments(options));
    if (!plan.waitForFinished(120000) || plan.exitStatus() != QProcess::NormalExit || plan.exitCode() != 0)
        return QStringLiteral("sim.sh --plan: ") + QString::fromLocal8Bit(plan.readAllStandardError());
    const QStringList lines = QString::fromLocal8Bit(plan.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString program = words.takeFirst();
        sims.push_back(std::make_unique<SimProcess>(bin + QLatin1Char('/') + program, words));
        if (!sims.back()->start(180000))
            return sims.back()->description();
    }
    return QString();
}

// The serial number at the end of an announced name ("Quorvel\032Tovan\03210750001"), 0 when
// there is none.
quint64 announcedSerial(const QByteArray &name)
{
    const int space = name.lastIndexOf("\\032");
    bool ok = false;
    const quint64 serial = name.mid(space < 0 ? 0 : space + 4).toULongLong(&ok);
    return ok ? serial : 0;
}

// The OCA amplifiers of the rig by serial number: the simulator that runs each and its number
// there (oca-test-device numbers its amplifiers from 1, serial numbers from --serial-base).
QHash<quint64, QPair<SimProcess *, int>> rigAmplifiersBySerial(const std::vector<std::unique_ptr<SimProcess>> &sims)
{
    QHash<quint64, QPair<SimProcess *, int>> amplifiers;
    for (const std::unique_ptr<SimProcess> &sim : sims) {
        const QStringList arguments = sim->arguments();
        const int countAt = arguments.indexOf(QStringLiteral("--count"));
        const int baseAt = arguments.indexOf(QStringLiteral("--serial-base"));
        if (countAt < 0 || baseAt < 0)
            continue;
        const int count = arguments.value(countAt + 1).toInt();
        const quint64 base = arguments.value(baseAt + 1).toULongLong();
        for (int amp = 1; amp <= count; ++amp)
            amplifiers.insert(base + quint64(amp), qMakePair(sim.get(), amp));
    }
    return amplifiers;
}

// Inside the DNS-SD namespace, waits (at most timeoutMs) until the mDNS daemon lists every OCA
// amplifier of the rig: an amplifier prints its port before its announcement has settled, and a
// large rig is still announcing itself for some seconds after the last one started. Online is
// measured against a rig that is all there, as a venue's amplifiers are when the user goes
// online. Returns the number listed (-1 outside the namespace or without avahi-browse).
//
// The rig's one daemon answers for every amplifier and hears its own announcements through its
// socket; a big rig's start can fill that socket's buffer, and the daemon then lists no more of
// the announcements that it dropped (its answers to a later query come in the same order, and
// the same ones are dropped again). When the list has not grown for kStallMs, the amplifiers
// that are missing withdraw their registration and register again, as one that is switched off
// and on, one after another; the application is not running yet.
int waitForAnnouncedRig(int count, int timeoutMs, const std::vector<std::unique_ptr<SimProcess>> &sims)
{
    constexpr qint64 kStallMs = 10000;
    constexpr int kRounds = 6;
    const QString browse = qgetenv("TESK_DNSSD_NETNS") == "1" ? QStandardPaths::findExecutable(QStringLiteral("avahi-browse")) : QString();
    if (browse.isEmpty())
        return -1;
    QProcess watch;
    watch.start(browse, { QStringLiteral("-p"), QStringLiteral("_oca._tcp") });
    if (!watch.waitForStarted(5000))
        return -1;
    const QHash<quint64, QPair<SimProcess *, int>> amplifiers = rigAmplifiersBySerial(sims);
    QElapsedTimer waited;
    waited.start();
    QSet<QByteArray> listed;
    QSet<quint64> listedSerials;
    QByteArray pending;
    qint64 lastChange = 0;
    int rounds = 0;
    while (listed.size() < count && waited.elapsed() < timeoutMs && watch.state() == QProcess::Running) {
        watch.waitForReadyRead(int(qBound<qint64>(1, timeoutMs - waited.elapsed(), 1000)));
        pending += watch.readAllStandardOutput();
        int end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(end);
            pending.remove(0, end + 1);
            // "+;<interface>;<protocol>;<name>;<type>;<domain>", "-;..." when it goes.
            const QByteArray key = line.mid(2);
            const quint64 serial = announcedSerial(key.split(';').value(2));
            if (line.startsWith("+;")) {
                listed.insert(key);
                listedSerials.insert(serial);
            } else if (line.startsWith("-;")) {
                listed.remove(key);
                listedSerials.remove(serial);
            }
            lastChange = waited.elapsed();
        }
        if (listed.size() >= count || waited.elapsed() - lastChange < kStallMs || rounds == kRounds)
            continue;
        ++rounds;
        QVector<QPair<SimProcess *, int>> missing;
        for (auto it = amplifiers.cbegin(); it != amplifiers.cend(); ++it) {
            if (!listedSerials.contains(it.key()))
                missing << it.value();
        }
        std::fprintf(stderr, "tesk-session-bench: the mDNS daemon lists %d of %d OCA amplifiers, unchanged for %lld s; %d announce again\n",
                     int(listed.size()), count, kStallMs / 1000, int(missing.size()));
        for (const QPair<SimProcess *, int> &amplifier : qAsConst(missing)) {
            amplifier.first->commandOk(QStringLiteral("fault %1 drop").arg(amplifier.second));
            amplifier.first->commandOk(QStringLiteral("clear %1").arg(amplifier.second));
        }
        lastChange = waited.elapsed();
    }
    watch.kill();
    watch.waitForFinished(5000);
    return listed.size();
}

// The rows of a list that show one of the rig's amplifiers (by its Model and ID cells).
int rigRowsShown(QAbstractItemModel *model, const QSet<QString> &keys)
{
    int modelColumn = -1;
    int idColumn = -1;
    for (int column = 0; column < model->columnCount(); ++column) {
        const QString header = model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        modelColumn = header == QLatin1String("Model") ? column : modelColumn;
        idColumn = header == QLatin1String("ID") ? column : idColumn;
    }
    if (modelColumn < 0 || idColumn < 0 || model->rowCount() < keys.size())
        return 0;
    int shown = 0;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QString key = model->index(row, modelColumn).data().toString() + QLatin1Char('|') + model->index(row, idColumn).data().toString();
        shown += keys.contains(key) ? 1 : 0;
    }
    return shown;
}

// The window's visible lists, found again (a walk over every widget of the window) at most every
// kFindListsMs: the benchmark's own polls in a long step cost the main thread little.
class ShownLists
{
public:
    explicit ShownLists(QWidget *window)
        : m_window(window)
    {
    }

    QWidget *window() const { return m_window; }

    QList<QAbstractItemView *> views()
    {
        if (!m_found.isValid() || m_found.elapsed() >= kFindListsMs) {
            m_views.clear();
            for (QAbstractItemView *view : e2e::visibleTables(m_window))
                m_views.append(view);
            m_found.start();
        }
        QList<QAbstractItemView *> shown;
        for (const QPointer<QAbstractItemView> &view : qAsConst(m_views)) {
            if (view && view->isVisible())
                shown.append(view);
        }
        return shown;
    }

private:
    QWidget *m_window;
    QList<QPointer<QAbstractItemView>> m_views;
    QElapsedTimer m_found;
};

// A visible list of the window that shows every amplifier of the rig; with below set, only one
// that starts above that height of the window (the project's list over the detected one).
bool allShown(ShownLists &lists, const QSet<QString> &keys, int below = -1)
{
    QWidget *window = lists.window();
    for (QAbstractItemView *view : lists.views()) {
        if (below >= 0 && view->mapTo(window, QPoint()).y() >= below)
            continue;
        if (rigRowsShown(view->model(), keys) == keys.size())
            return true;
    }
    return false;
}

// The device manager shown, on its Amplifiers tab; its "Edit amps" button.
QPushButton *deviceManagerEdit(E2eDriver &d)
{
    if (!d.activateView(P7742::P7742Text::viewName(P7742::DataModel::VT_DeviceManagerView)))
        return nullptr;
    P7742::GUI::Views::CDeviceManagerView *devices = nullptr;
    if (!pollUntil(
            [&] {
                devices = d.window()->findChild<P7742::GUI::Views::CDeviceManagerView *>();
                return devices && devices->isVisible();
            },
            e2e::kStepMs)
        || !d.clickTab(devices, QStringLiteral("Amplifiers")))
        return nullptr;
    return e2e::shownButton(devices, QStringLiteral("Edit amps"));
}

// The edit dialog's lists and buttons: the detected list below "Add to project", the
// project's above it, both left of it.
struct EditDialogParts
{
    QPushButton *add = nullptr;
    QPushButton *edit = nullptr;
    QAbstractItemView *detected = nullptr;
    QAbstractItemView *inProject = nullptr;
};

// What is missing from the dialog; empty when every part is there.
QString findParts(QWidget *dialog, EditDialogParts &parts)
{
    parts = EditDialogParts();
    parts.add = e2e::shownButton(dialog, QStringLiteral("Add to project"), QStringLiteral("addButton"));
    parts.edit = e2e::shownButton(dialog, QStringLiteral("Edit amps"));
    if (!parts.add || !parts.edit)
        return QStringLiteral("no Add to project or Edit amps in the dialog");
    const QPoint addAt = parts.add->mapTo(dialog, QPoint());
    for (QAbstractItemView *view : e2e::visibleTables(dialog)) {
        if (qobject_cast<QTableView *>(view) == nullptr || view->mapTo(dialog, QPoint()).x() > addAt.x())
            continue;
        (view->mapTo(dialog, QPoint()).y() > addAt.y() ? parts.detected : parts.inProject) = view;
    }
    return parts.detected && parts.inProject ? QString() : QStringLiteral("no lists beside the add button");
}

// The text beside the detected list's count, where the tab says why Add stays disabled.
QString addNotice(const EditDialogParts &parts)
{
    QWidget *bar = parts.add->parentWidget();
    QStringList texts;
    for (QLabel *label : bar ? bar->findChildren<QLabel *>() : QList<QLabel *>()) {
        if (label->isVisible() && !label->text().isEmpty())
            texts << label->text();
    }
    return texts.join(QStringLiteral(" / "));
}

// The device manager's "Edit amps": in its dialog every detected amplifier selected (a click
// on the first, Ctrl+A) and added; "Edit amps" again, "Device changes" answered Yes. Two
// steps, each of the driver's steps acting from the dialog's own loop.
QString addAllDetected(E2eDriver &d, Steps &steps, BenchModalWatch &watch, QPushButton *editAmps, int amplifiers)
{
    ModalDriver dialog(120000);
    EditDialogParts parts;
    QPointer<QWidget> editDialog;
    int selected = 0;
    int before = 0;
    // The later steps act on the edit dialog only, not on a dialog above it.
    const auto behind = [&](QWidget *modal) {
        return modal == editDialog ? QString() : QStringLiteral("behind %1").arg(ModalDriver::describe(modal));
    };
    dialog
        .act([&](QWidget *modal) {
            const QModelIndex first = parts.detected->model()->index(0, 0);
            steps.begin(QStringLiteral("select all + Add to project"));
            QTest::mouseClick(parts.detected->viewport(), Qt::LeftButton, Qt::NoModifier, parts.detected->visualRect(first).center());
            // The key comes as an input of its own, as a person's does after the click.
            QPointer<QWidget> shown(modal);
            dialog.post([&, shown] {
                QTest::keyClick(parts.detected, Qt::Key_A, Qt::ControlModifier);
                selected = parts.detected->selectionModel()->selectedRows().size();
                if (selected != parts.detected->model()->rowCount()) {
                    d.picture(QStringLiteral("scale-select-all-fault"), shown);
                    dialog.fail(QStringLiteral("Ctrl+A selected %1 of %2").arg(selected).arg(parts.detected->model()->rowCount()));
                }
            });
        })
        .when([&](QWidget *modal) {
            const QString missing = findParts(modal, parts);
            if (!missing.isEmpty())
                return missing;
            editDialog = modal;
            const int rows = parts.detected->model()->rowCount();
            return rows >= amplifiers ? QString() : QStringLiteral("%1 of %2 detected").arg(rows).arg(amplifiers);
        })
        .act([&](QWidget *) {
            before = parts.inProject->model()->rowCount();
            QPushButton *add = parts.add;
            // Adding may ask about changed input modes: the click runs from the dialog's loop.
            dialog.post([add] { QTest::mouseClick(add, Qt::LeftButton); });
        })
        .when([&](QWidget *modal) {
            if (modal != editDialog)
                return behind(modal);
            return parts.add->isEnabled() ? QString()
                                          : QStringLiteral("Add to project stays disabled (%1)").arg(addNotice(parts));
        })
        .act([&](QWidget *) {
            steps.end();
            QPushButton *edit = parts.edit;
            dialog.post([edit] { QTest::mouseClick(edit, Qt::LeftButton); });
        })
        .when([&](QWidget *modal) {
            if (modal != editDialog)
                return behind(modal);
            const int rows = parts.inProject->model()->rowCount();
            return rows >= before + selected ? QString() : QStringLiteral("%1 rows in the project's list").arg(rows);
        })
        .act([&](QWidget *question) {
            steps.begin(QStringLiteral("\"Device changes\" Yes to listed"));
            QAbstractButton *yes = ModalDriver::button(question, QStringLiteral("Yes"));
            if (yes == nullptr) {
                dialog.fail(QStringLiteral("no Yes in %1").arg(ModalDriver::describe(question)));
                return;
            }
            dialog.post([yes] { QTest::mouseClick(yes, Qt::LeftButton); });
        })
        .titled(QStringLiteral("Device changes"));
    {
        const BenchModalWatch::Driven driven(watch);
        // Until the dialog lists every detected amplifier; the selection's step ends it.
        steps.begin(QStringLiteral("Edit amps to all detected"));
        // The click comes from the event loop, as a user's does (the dialog may open at a later
        // turn); the steps end with the dialog and what its last answer opened.
        bool returned = false;
        QTimer::singleShot(0, editAmps, [editAmps, &returned] {
            QTest::mouseClick(editAmps, Qt::LeftButton);
            returned = true;
        });
        pollUntil([&] { return !dialog.faults.isEmpty() || (returned && dialog.done() && !QApplication::activeModalWidget()); },
                  130000);
    }
    E2E_CHECK(dialog.done(), dialog.faults.join(QLatin1Char('\n')));
    return QString();
}

// File > entry through the file dialog: the name field set to path, the step timed from the
// click on its button to the title naming the file, unmodified. With unsavedNo, a question about
// unsaved work before the dialog (when the project is modified) is answered No.
QString fileStep(E2eDriver &d, Steps &steps, BenchModalWatch &watch, const QString &step, const QString &entry,
                 const QString &title, const QString &button, const QString &path, bool unsavedNo)
{
    ModalDriver dialog(120000);
    if (unsavedNo && d.window()->isWindowModified())
        dialog.press(QStringLiteral("No"));
    QLineEdit *edit = nullptr;
    QAbstractButton *accept = nullptr;
    const auto findField = [&](QWidget *modal) {
        edit = modal->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        auto *buttons = modal->findChild<QDialogButtonBox *>();
        accept = nullptr;
        for (QAbstractButton *candidate : buttons ? buttons->buttons() : QList<QAbstractButton *>()) {
            if (buttons->buttonRole(candidate) == QDialogButtonBox::AcceptRole)
                accept = candidate;
        }
        return edit && accept ? QString() : QStringLiteral("no name field or button");
    };
    dialog.act([&](QWidget *) { edit->setText(path); })
        .when(findField)
        .act([&](QWidget *) {
            steps.begin(step);
            QAbstractButton *press = accept;
            dialog.post([press] { QTest::mouseClick(press, Qt::LeftButton); });
        })
        .when([&](QWidget *) {
            const QString shown = e2e::shownText(accept->text());
            return shown == button && accept->isEnabled() ? QString() : QStringLiteral("the button reads \"%1\"").arg(shown);
        })
        .titled(title);
    {
        const BenchModalWatch::Driven driven(watch);
        E2E_CHECK(d.chooseMenu(QStringLiteral("File"), entry), QStringLiteral("File > %1").arg(entry));
    }
    E2E_CHECK(dialog.done(), dialog.faults.join(QLatin1Char('\n')));
    const QString file = QFileInfo(path).fileName();
    QWidget *window = d.window();
    E2E_CHECK(pollUntil([&] { return window->windowTitle().section(QStringLiteral("[*]"), 0, 0) == file && !window->isWindowModified(); },
                        300000),
              window->windowTitle());
    steps.end();
    return QString();
}

// The Online switch of the tool bar clicked; the step ends when done holds.
QString switchOnline(E2eDriver &d, bool on)
{
    // The switch is disabled while no interface is usable (a box that reconnects on a loaded
    // machine): it is waited for, within the step's bound.
    QPushButton *online = nullptr;
    pollUntil(
        [&] {
            online = e2e::shownButton(d.window(), QStringLiteral("Online"));
            return online && online->isEnabled();
        },
        e2e::kStepMs);
    E2E_CHECK(online && online->isEnabled(), QStringLiteral("no Online switch"));
    // Clicked from the event loop, as a user's click comes: work that gives the loop its turns
    // only does so inside a running loop.
    if (online->isChecked() != on)
        QTimer::singleShot(0, online, [online] { QTest::mouseClick(online, Qt::LeftButton); });
    E2E_CHECK(pollUntil([online, on] { return online->isChecked() == on; }, e2e::kStepMs), on ? QStringLiteral("not online") : QStringLiteral("still online"));
    return QString();
}

// A copy of the file, written out to the disk.
double fileCopyMs(const QString &from, const QString &to)
{
    QFile::remove(to);
    QElapsedTimer timer;
    timer.start();
    QFile source(from);
    QFile target(to);
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly))
        return -1;
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (qint64 n; (n = source.read(buffer.data(), buffer.size())) > 0;) {
        if (target.write(buffer.constData(), n) != n)
            return -1;
    }
    target.flush();
    const bool synced = ::fsync(target.handle()) == 0;
    return synced ? double(timer.nsecsElapsed()) / 1e6 : -1;
}

// Every row of every table of the file read through prepared statements, each column touched.
double rawReadMs(const QString &path, qint64 &rows)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return -1;
    }
    QList<QByteArray> tables;
    sqlite3_stmt *list = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &list, nullptr);
    while (sqlite3_step(list) == SQLITE_ROW)
        tables << QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(list, 0)));
    sqlite3_finalize(list);
    rows = 0;
    for (const QByteArray &table : qAsConst(tables)) {
        QByteArray quoted = table;
        quoted.replace('"', "\"\"");
        sqlite3_stmt *select = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT * FROM \"" + quoted + "\"", -1, &select, nullptr) != SQLITE_OK)
            continue;
        const int columns = sqlite3_column_count(select);
        while (sqlite3_step(select) == SQLITE_ROW) {
            ++rows;
            for (int c = 0; c < columns; ++c) {
                sqlite3_column_blob(select, c);
                sqlite3_column_bytes(select, c);
            }
        }
        sqlite3_finalize(select);
    }
    sqlite3_close(db);
    return double(timer.nsecsElapsed()) / 1e6;
}

// The session's steps; empty when all went as a person expects.
QString runSteps(E2eDriver &d, const ScaleOptions &options, const std::vector<std::unique_ptr<SimProcess>> &sims, Steps &steps,
                 BenchModalWatch &watch)
{
    const QSet<QString> keys = rigKeys(options);
    const int amplifiers = keys.size();
    QString seen = d.newProject();
    seen = seen.isEmpty() ? d.activateInterfaces() : seen;
    E2E_CHECK(seen.isEmpty(), seen);
    E2E_CHECK(d.clickTab(d.window(), QStringLiteral("Amplifiers")), QStringLiteral("no Amplifiers tab"));

    // Online to every amplifier listed (the lists' Scan again while some are missing, as the
    // session does, every 5 s).
    steps.begin(QStringLiteral("Online to all listed"));
    seen = switchOnline(d, true);
    E2E_CHECK(seen.isEmpty(), seen);
    QElapsedTimer sinceScan;
    ShownLists listed(d.window());
    E2E_CHECK(pollUntil(
                  [&] {
                      d.scanListsAgain(sinceScan, e2e::kRescanMs);
                      return allShown(listed, keys);
                  },
                  300000),
              QStringLiteral("not all %1 amplifiers listed").arg(amplifiers));
    steps.end();
    // The window left alone with the rig listed: what each thread spends for a second of it.
    if (const int idle = qEnvironmentVariableIntValue("TESK_SESSION_BENCH_LISTED_IDLE_S"); idle > 0) {
        steps.begin(QStringLiteral("%1 s listed, idle").arg(idle));
        QEventLoop loop;
        QTimer::singleShot(idle * 1000, &loop, &QEventLoop::quit);
        loop.exec();
        steps.end();
    }

    // The device manager's view shown, its Amplifiers tab on top: the user waits for it too.
    steps.begin(QStringLiteral("Device manager shown"));
    QPushButton *edit = deviceManagerEdit(d);
    E2E_CHECK(edit && pollUntil([edit] { return edit->isEnabled(); }, e2e::kStepMs), QStringLiteral("no Edit amps"));
    steps.end();
    seen = addAllDetected(d, steps, watch, edit, amplifiers);
    E2E_CHECK(seen.isEmpty(), seen);
    const int editY = edit->mapTo(d.window(), QPoint()).y();
    ShownLists inProject(d.window());
    E2E_CHECK(pollUntil([&] { return allShown(inProject, keys, editY + 80); }, 300000),
              QStringLiteral("the project's list does not show all %1 amplifiers").arg(amplifiers));
    steps.end();

    // Online with live values: every simulated amplifier moves them.
    for (const auto &sim : sims)
        E2E_CHECK(sim->commandOk(QStringLiteral("live all on %1").arg(options.livePeriodMs)), sim->description());
    steps.begin(QStringLiteral("%1 s online, live every %2 ms").arg(options.onlineSeconds).arg(options.livePeriodMs));
    QEventLoop loop;
    QTimer::singleShot(options.onlineSeconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    steps.end();
    for (const auto &sim : sims)
        sim->commandOk(QStringLiteral("live all off"));

    const QString path = QDir(qEnvironmentVariable("HOME")).filePath(QStringLiteral("Projects/scale-%1-%2.teskp").arg(options.oca).arg(options.can));
    E2E_CHECK(QDir().mkpath(QFileInfo(path).absolutePath()), path);
    QFile::remove(path);
    seen = fileStep(d, steps, watch, QStringLiteral("Save as"), QStringLiteral("Save as..."), QStringLiteral("Save as"), QStringLiteral("Save"), path, false);
    E2E_CHECK(seen.isEmpty(), seen);
    steps.reference(QStringLiteral("copy of the file + fsync"), fileCopyMs(path, path + QStringLiteral(".copy")));
    steps.note(QStringLiteral("saved file: %1 bytes").arg(QFileInfo(path).size()));
    // A copy of the saved project outside the session's own home, e.g. for the project-file
    // benchmark's --file.
    const QString keep = qEnvironmentVariable("TESK_SESSION_BENCH_KEEP");
    if (!keep.isEmpty()) {
        QFile::remove(keep);
        if (!QFile::copy(path, keep))
            steps.note(QStringLiteral("the saved file could not be kept as %1").arg(keep));
    }

    steps.begin(QStringLiteral("Offline"));
    seen = switchOnline(d, false);
    // The step ends when the application is offline and every device report of the closes
    // has reached the records (the switch shows the click at once).
    if (seen.isEmpty()
        && !pollUntil(
            [] {
                const P7742::Controller::AController *controller = P7742::CApplication::controller();
                return P7742::appOnlineMode == P7742::AOOM_Offline && controller && !controller->isDeviceWorkPending();
            },
            e2e::kStepMs))
        seen = QStringLiteral("not offline with every report handled");
    steps.end();
    E2E_CHECK(seen.isEmpty(), seen);
    // A moment for what going Offline still posts.
    pollUntil([] { return false; }, 1000);
    const bool modified = d.window()->isWindowModified();
    steps.note(QStringLiteral("after Save as and Offline the project is %1").arg(modified ? QStringLiteral("marked modified") : QStringLiteral("unmodified")));

    seen = fileStep(d, steps, watch, QStringLiteral("Open (offline)"), QStringLiteral("Open..."), QStringLiteral("Open"), QStringLiteral("Open"), path, true);
    E2E_CHECK(seen.isEmpty(), seen);
    qint64 rows = 0;
    const double raw = rawReadMs(path, rows);
    steps.reference(QStringLiteral("every row read, SQLite C API"), raw);
    steps.note(QStringLiteral("rows in the saved file: %1").arg(rows));
    return QString();
}

} // namespace

QList<QByteArray> statFields(const QString &path)
{
    QFile stat(path);
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();
    // The command name may hold spaces: the fields count from its closing parenthesis.
    return line.mid(line.lastIndexOf(')') + 2).split(' ');
}

long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

bool parseScaleOptions(int argc, char **argv, ScaleOptions &options, bool &found, QString &why)
{
    found = false;
    for (int i = 1; i < argc; i += 2) {
        const QByteArray option(argv[i]);
        int *target = option == "--oca"        ? &options.oca
                      : option == "--can"      ? &options.can
                      : option == "--online-s" ? &options.onlineSeconds
                      : option == "--live-ms"  ? &options.livePeriodMs
                                               : nullptr;
        bool ok = false;
        const int value = target && i + 1 < argc ? QByteArray(argv[i + 1]).toInt(&ok) : 0;
        if (target == nullptr || !ok) {
            why = QStringLiteral("usage: tesk-session-bench [--oca N --can M [--online-s S] [--live-ms P]]");
            return false;
        }
        *target = value;
        found = true;
    }
    // One Ethernet box holds CAN subnets 1 to 7, OCA subnets go from 10 to 99.
    if (found && (options.oca < 1 || options.can < 1 || options.can > 7 * kPerSubnet
                  || options.oca > (100 - kFirstOcaSubnet) * kPerSubnet || options.onlineSeconds < 1 || options.livePeriodMs < 1)) {
        why = QStringLiteral("--oca from 1 to %1, --can from 1 to %2, --online-s and --live-ms at least 1")
                  .arg((100 - kFirstOcaSubnet) * kPerSubnet)
                  .arg(7 * kPerSubnet);
        return false;
    }
    return true;
}

int runScale(const QString &binDir, const ScaleOptions &options)
{
    E2eDriver d(binDir, QDir::tempPath() + QStringLiteral("/tesk-session-bench"), e2e::applicationArgc(), e2e::applicationArgv());
    const QString skip = d.skipReason();
    if (!skip.isEmpty()) {
        std::fprintf(stderr, "tesk-session-bench: %s\n", qPrintable(skip));
        return 77;
    }
    if (!d.prepareHome())
        return 1;
    std::vector<std::unique_ptr<SimProcess>> sims;
    QElapsedTimer rigClock;
    rigClock.start();
    QString seen = startRig(binDir, options, sims);
    if (!seen.isEmpty()) {
        std::fprintf(stderr, "tesk-session-bench: %s\n", qPrintable(seen));
        return 1;
    }
    std::fprintf(stderr, "tesk-session-bench: rig of %zu simulators started in %lld ms\n", sims.size(), rigClock.elapsed());
    const int announced = waitForAnnouncedRig(options.oca, 180000, sims);
    if (announced >= 0)
        std::fprintf(stderr, "tesk-session-bench: %d of %d OCA amplifiers announced after %lld ms\n", announced, options.oca, rigClock.elapsed());
    seen = [&] {
        // The measurements need the application object (the timer): made after the start.
        const QString started = d.startApplication();
        if (!started.isEmpty())
            return started;
        auto steps = std::make_unique<Steps>();
        if (!steps->loopError().isEmpty())
            return QStringLiteral("cannot measure the main loop's turns: %1").arg(steps->loopError());
        // An unanswered dialog ends the run at once; any other modal after the longest wait.
        BenchModalWatch watch(300000);
        g_watch = &watch;
        const QString fault = watch.withFaults(runSteps(d, options, sims, *steps, watch));
        g_watch = nullptr;
        steps->end(!fault.isEmpty());
        steps->print(options);
        return fault;
    }();
    if (!seen.isEmpty())
        std::fprintf(stderr, "tesk-session-bench: %s\n", qPrintable(seen));
    const QString ended = d.quitBySigterm();
    if (!ended.isEmpty())
        std::fprintf(stderr, "tesk-session-bench: %s\n", qPrintable(ended));
    for (auto &sim : sims)
        sim->stop();
    return seen.isEmpty() && ended.isEmpty() ? 0 : 1;
}

} // namespace sessionbench
