// The session benchmark's catch of long main-loop turns spent off the processor.
#include "BenchStallCatch.h"

#include "BenchProc.h"

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QPair>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <dirent.h>
#include <execinfo.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace sessionbench {

namespace {

using namespace BenchProc;

constexpr int kFrames = 48;
constexpr int kTickMs = 10;
constexpr int kAnswerMs = 100; // how long a thread's user stack is waited for (a loaded machine runs it late)
constexpr qint64 kEveryThreadNs = 1500000000; // at most this long for all threads' stacks
constexpr size_t kSamplesPerTurn = 100;
constexpr int kTurnsPerLabel = 6;
constexpr size_t kBusiest = 8; // threads of the machine shown as the busiest of a turn

// One request for a thread's user stack at a time: the watchdog fills tid and sets asked, the
// thread's handler answers only a request made to it.
struct StackRequest
{
    std::atomic<int> state { 0 }; // 0 none, 1 asked, 2 answered
    std::atomic<pid_t> tid { 0 };
    void *frames[kFrames] {};
    int count = 0;
};
StackRequest g_request;
int g_signal = 0;
// Where the kernel's signal frame returns to: the frames above it are the handler's own.
quintptr g_restorer = 0;

void onStackSignal(int)
{
    const int saved = errno;
    if (g_request.state.load(std::memory_order_acquire) == 1 && g_request.tid.load(std::memory_order_relaxed) == currentTid()) {
        g_request.count = backtrace(g_request.frames, kFrames);
        g_request.state.store(2, std::memory_order_release);
    }
    errno = saved;
}

// A real-time signal nothing else of the process handles; 0 when none is free.
int installHandler()
{
    // backtrace() loads the unwinder on its first call: done here, not in the handler.
    void *warm[2];
    backtrace(warm, 2);
    for (int sig = SIGRTMIN + 4; sig <= SIGRTMAX; ++sig) {
        struct sigaction old {};
        if (sigaction(sig, nullptr, &old) != 0 || old.sa_handler != SIG_DFL || (old.sa_flags & SA_SIGINFO))
            continue;
        struct sigaction action {};
        action.sa_handler = onStackSignal;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        if (sigaction(sig, &action, nullptr) != 0)
            continue;
#if defined(__x86_64__)
        struct sigaction installed {};
        if (sigaction(sig, nullptr, &installed) == 0)
            g_restorer = quintptr(installed.sa_restorer);
#endif
        return sig;
    }
    return 0;
}

// The state letter of a thread's stat line (R running, S sleeping, D uninterruptible...).
char taskState(pid_t tid)
{
    const std::string stat = readSmall(taskPath(tid, "stat"));
    const size_t close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() ? stat[close + 2] : '?';
}

// The syscall file with the call's name in front where it is a common one.
std::string syscallText(pid_t tid)
{
    std::string text = readSmall(taskPath(tid, "syscall"));
#if defined(__x86_64__)
    static const QMap<int, const char *> names { { 0, "read" },        { 1, "write" },        { 7, "poll" },
                                                 { 17, "pread64" },    { 18, "pwrite64" },    { 23, "select" },
                                                 { 35, "nanosleep" },  { 42, "connect" },     { 44, "sendto" },
                                                 { 45, "recvfrom" },   { 46, "sendmsg" },     { 47, "recvmsg" },
                                                 { 61, "wait4" },      { 74, "fsync" },       { 75, "fdatasync" },
                                                 { 202, "futex" },     { 230, "clock_nanosleep" }, { 232, "epoll_wait" },
                                                 { 257, "openat" },    { 270, "pselect6" },   { 271, "ppoll" },
                                                 { 281, "epoll_pwait" }, { 3, "close" },      { 87, "unlink" },
                                                 { 82, "rename" },     { 77, "ftruncate" },   { 9, "mmap" },
                                                 { 11, "munmap" } };
    bool number = false;
    const int call = QByteArray::fromStdString(text.substr(0, text.find(' '))).toInt(&number);
    if (number && names.contains(call))
        text = std::string(names.value(call)) + " " + text;
#endif
    return text;
}

struct ThreadSample
{
    qint64 atNs = 0; // since the turn began
    pid_t tid = 0;
    std::string name;
    char state = '?';
    std::string wchan;
    std::string syscall;
    std::string kernelStack;
    std::vector<void *> frames; // empty when the thread did not answer
};

// Every thread of the machine: its processor time (schedstat, ns) by "pid/tid".
using MachineTimes = QMap<QString, qint64>;

MachineTimes machineTimes()
{
    MachineTimes times;
    DIR *processes = opendir("/proc");
    if (processes == nullptr)
        return times;
    while (const dirent *process = readdir(processes)) {
        if (std::atoi(process->d_name) <= 0)
            continue;
        const std::string tasksPath = std::string("/proc/") + process->d_name + "/task";
        DIR *tasks = opendir(tasksPath.c_str());
        if (tasks == nullptr)
            continue;
        while (const dirent *task = readdir(tasks)) {
            if (std::atoi(task->d_name) <= 0)
                continue;
            const std::string text = readSmall(tasksPath + "/" + task->d_name + "/schedstat");
            if (!text.empty())
                times.insert(QStringLiteral("%1/%2").arg(QLatin1String(process->d_name), QLatin1String(task->d_name)), std::atoll(text.c_str()));
        }
        closedir(tasks);
    }
    closedir(processes);
    return times;
}

// The threads that ran most between two looks: "pid/tid (process/thread) ms", the busiest first.
QStringList busiest(const MachineTimes &before, const MachineTimes &after)
{
    QList<QPair<qint64, QString>> gained;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        gained << qMakePair(it.value() - before.value(it.key(), it.value()), it.key());
    std::sort(gained.begin(), gained.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    QStringList lines;
    for (int n = 0; n < gained.size() && size_t(n) < kBusiest && gained.at(n).first > 0; ++n) {
        const QString pid = gained.at(n).second.section(QLatin1Char('/'), 0, 0);
        const QString tid = gained.at(n).second.section(QLatin1Char('/'), 1, 1);
        const std::string process = readSmall("/proc/" + pid.toStdString() + "/comm");
        const std::string thread = readSmall("/proc/" + pid.toStdString() + "/task/" + tid.toStdString() + "/comm");
        lines << QStringLiteral("%1 (%2/%3) %4 ms")
                     .arg(gained.at(n).second, QString::fromStdString(process), QString::fromStdString(thread))
                     .arg(double(gained.at(n).first) / 1e6, 0, 'f', 1);
    }
    return lines;
}

struct Turn
{
    QString label;
    MachineTimes machineAtSample; // from the first look at the turn
    QStringList busiest; // the machine's threads that ran most from then to the turn's end
    qint64 beginNs = 0;
    qint64 endNs = 0;
    qint64 cpuBeginNs = 0;
    qint64 cpuEndNs = 0;
    qint64 queuedBeginNs = -1; // time spent runnable but waiting for a processor (schedstat)
    qint64 queuedEndNs = -1;
    std::vector<ThreadSample> samples; // the watched thread's, every 10 ms while off the processor
    std::vector<ThreadSample> threads; // every thread once, at the first sample
};

// A loaded file's mappings: where it begins in memory, and whether its addresses are relative
// to that (a shared object or a position-independent program) or absolute.
struct Module
{
    QString path;
    quintptr base = 0;
    quintptr end = 0;
    bool relative = true;
};

bool isRelativeElf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    const QByteArray head = file.read(18);
    // e_type (little end) at 16: 2 is ET_EXEC, whose addresses are absolute.
    return head.size() < 18 || !(uchar(head.at(16)) == 2 && uchar(head.at(17)) == 0);
}

std::vector<Module> loadedModules()
{
    std::vector<Module> modules;
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return modules;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() < 6 || !words.at(5).startsWith('/'))
            continue;
        const QList<QByteArray> range = words.at(0).split('-');
        const quintptr start = quintptr(range.value(0).toULongLong(nullptr, 16));
        const quintptr end = quintptr(range.value(1).toULongLong(nullptr, 16));
        const QString path = QString::fromLocal8Bit(words.at(5));
        if (!modules.empty() && modules.back().path == path) {
            modules.back().end = std::max(modules.back().end, end);
            continue;
        }
        Module module;
        module.path = path;
        module.base = start - quintptr(words.at(2).toULongLong(nullptr, 16));
        module.end = end;
        module.relative = isRelativeElf(path);
        modules.push_back(module);
    }
    return modules;
}

// Frames as text, one a line: "module+0xoffset", with "function at file:line" when symbolised.
class FrameNames
{
public:
    explicit FrameNames(bool symbolise)
        : m_symbolise(symbolise)
        , m_modules(loadedModules())
    {
    }

    void want(const std::vector<void *> &frames)
    {
        for (void *frame : frames)
            m_wanted.push_back(quintptr(frame));
    }

    // addr2line once per module for every wanted frame.
    void resolve()
    {
        if (!m_symbolise)
            return;
        QMap<int, QList<quintptr>> byModule;
        for (quintptr address : m_wanted) {
            const int module = moduleOf(address);
            if (module >= 0 && !m_names.contains(address) && !byModule.value(module).contains(address))
                byModule[module] << address;
        }
        for (auto it = byModule.cbegin(); it != byModule.cend(); ++it) {
            const Module &module = m_modules[size_t(it.key())];
            QStringList arguments { QStringLiteral("-f"), QStringLiteral("-C"), QStringLiteral("-i"), QStringLiteral("-p"),
                                    QStringLiteral("-e"), module.path };
            // A return address points after its call: the call's line is one byte before.
            for (quintptr address : it.value())
                arguments << QStringLiteral("0x%1").arg(qulonglong(fileAddress(module, address) - 1), 0, 16);
            QProcess tool;
            tool.start(QStringLiteral("addr2line"), arguments);
            if (!tool.waitForFinished(60000))
                continue;
            QStringList entries;
            for (const QString &line : QString::fromLocal8Bit(tool.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                if (line.startsWith(QLatin1String(" (inlined by)")) && !entries.isEmpty())
                    entries.last() += QLatin1Char('\n') + QStringLiteral("            ") + line.trimmed();
                else
                    entries << line;
            }
            for (int n = 0; n < it.value().size() && n < entries.size(); ++n)
                m_names.insert(it.value().at(n), entries.at(n));
        }
    }

    QString lines(const std::vector<void *> &frames, const QString &indent) const
    {
        QString text;
        for (size_t n = 0; n < frames.size(); ++n) {
            const quintptr address = quintptr(frames[n]);
            const int module = moduleOf(address);
            const QString where = module < 0 ? QStringLiteral("0x%1").arg(qulonglong(address), 0, 16)
                                             : QStringLiteral("%1+0x%2")
                                                   .arg(m_modules[size_t(module)].path.section(QLatin1Char('/'), -1))
                                                   .arg(qulonglong(address - m_modules[size_t(module)].base), 0, 16);
            text += QStringLiteral("%1#%2 %3").arg(indent).arg(n, 2).arg(where);
            if (m_names.contains(address))
                text += QStringLiteral("  ") + m_names.value(address);
            text += QLatin1Char('\n');
        }
        return text;
    }

private:
    int moduleOf(quintptr address) const
    {
        for (size_t n = 0; n < m_modules.size(); ++n) {
            if (address >= m_modules[n].base && address < m_modules[n].end)
                return int(n);
        }
        return -1;
    }

    static quintptr fileAddress(const Module &module, quintptr address)
    {
        return module.relative ? address - module.base : address;
    }

    bool m_symbolise;
    std::vector<Module> m_modules;
    std::vector<quintptr> m_wanted;
    QMap<quintptr, QString> m_names;
};

QString sampleHead(const ThreadSample &sample)
{
    return QStringLiteral("%1 (%2) state %3, wchan %4, syscall %5")
        .arg(sample.tid)
        .arg(QString::fromStdString(sample.name))
        .arg(QLatin1Char(sample.state))
        .arg(QString::fromStdString(sample.wchan.empty() ? std::string("-") : sample.wchan))
        .arg(QString::fromStdString(sample.syscall.empty() ? std::string("-") : sample.syscall));
}

} // namespace

struct BenchStallCatch::State
{
    qint64 reportNs = 0;
    qint64 sampleNs = 0;
    pid_t watched = 0;
    clockid_t watchedCpu {};
    // The last turn's begin or end, and the thread's processor time at the last end (a turn
    // begins where the wait before it ended, with no processor time spent between).
    std::atomic<qint64> beatNs { 0 };
    std::atomic<qint64> beatCpuNs { 0 };
    // Between a turn's end and the next turn's begin: the loop waits, which is not sampled.
    std::atomic<bool> waiting { false };
    // The last long turn as the watched thread saw it end (its beats' times and its processor
    // time): the watchdog may be late itself on a loaded machine.
    std::atomic<qint64> endedBeginNs { 0 };
    std::atomic<qint64> endedCpuNs { 0 };
    std::atomic<qint64> endedEndNs { 0 };
    std::atomic<bool> stop { false };
    std::atomic<int> samples { 0 };
    mutable std::mutex keptMutex;
    QString label; // under keptMutex
    std::vector<Turn> kept;
    QMap<QString, int> perLabel; // turns over the bound by label, kept or not
    std::thread watchdog;

    void run();
    // The thread's user stack through the signal; empty when it did not answer in time.
    std::vector<void *> userStack(pid_t tid);
    ThreadSample sample(pid_t tid, bool kernelStack, bool withUserStack = true);
    std::vector<ThreadSample> everyThread();
};

std::vector<void *> BenchStallCatch::State::userStack(pid_t tid)
{
    if (g_signal == 0)
        return {};
    g_request.tid.store(tid, std::memory_order_relaxed);
    g_request.state.store(1, std::memory_order_release);
    std::vector<void *> frames;
    if (::syscall(SYS_tgkill, ::getpid(), tid, g_signal) == 0) {
        const qint64 until = monotonicNs() + qint64(kAnswerMs) * 1000000;
        while (g_request.state.load(std::memory_order_acquire) != 2 && monotonicNs() < until) {
            const timespec pause { 0, 200000 };
            nanosleep(&pause, nullptr);
        }
        if (g_request.state.load(std::memory_order_acquire) == 2) {
            // Without the handler's frames: from the one the signal came in.
            int first = std::min(1, g_request.count);
            for (int n = 0; n < g_request.count; ++n) {
                if (g_restorer != 0 && quintptr(g_request.frames[n]) - g_restorer < 16)
                    first = n + 1;
            }
            frames.assign(g_request.frames + first, g_request.frames + g_request.count);
        }
    }
    g_request.state.store(0, std::memory_order_release);
    return frames;
}

ThreadSample BenchStallCatch::State::sample(pid_t tid, bool kernelStack, bool withUserStack)
{
    ThreadSample sample;
    sample.tid = tid;
    sample.name = readSmall(taskPath(tid, "comm"));
    sample.state = taskState(tid);
    sample.wchan = readSmall(taskPath(tid, "wchan"));
    sample.syscall = syscallText(tid);
    if (kernelStack)
        sample.kernelStack = readSmall(taskPath(tid, "stack"));
    if (withUserStack)
        sample.frames = userStack(tid);
    return sample;
}

std::vector<ThreadSample> BenchStallCatch::State::everyThread()
{
    std::vector<ThreadSample> threads;
    DIR *tasks = opendir("/proc/self/task");
    if (tasks == nullptr)
        return threads;
    const pid_t self = currentTid();
    std::vector<pid_t> tids;
    while (const dirent *entry = readdir(tasks)) {
        const pid_t tid = pid_t(std::atoi(entry->d_name));
        if (tid > 0 && tid != self && tid != watched)
            tids.push_back(tid);
    }
    closedir(tasks);
    const qint64 until = monotonicNs() + kEveryThreadNs;
    for (pid_t tid : tids) {
        ThreadSample thread = sample(tid, true, monotonicNs() < until);
        threads.push_back(std::move(thread));
    }
    return threads;
}

void BenchStallCatch::State::run()
{
    qint64 beatSeen = beatNs.load(std::memory_order_acquire);
    qint64 cpuAtBeat = beatCpuNs.load(std::memory_order_relaxed);
    qint64 previousNs = monotonicNs();
    qint64 previousCpu = clockNs(watchedCpu);
    const std::string schedstat = taskPath(watched, "schedstat");
    qint64 queuedAtBeat = queuedNs(schedstat);
    bool sampling = false;
    Turn turn;
    while (!stop.load(std::memory_order_relaxed)) {
        const timespec pause { 0, long(kTickMs) * 1000000 };
        nanosleep(&pause, nullptr);
        const qint64 now = monotonicNs();
        // Read before the beat: a turn's begin is stored before the wait is marked over.
        const bool inWait = waiting.load(std::memory_order_acquire);
        const qint64 beat = beatNs.load(std::memory_order_acquire);
        const qint64 cpu = clockNs(watchedCpu);
        const qint64 queued = queuedNs(schedstat);
        if (beat != beatSeen) {
            const qint64 cpuNow = beatCpuNs.load(std::memory_order_relaxed);
            const qint64 endedEnd = endedEndNs.load(std::memory_order_acquire);
            const qint64 endedBegin = endedBeginNs.load(std::memory_order_relaxed);
            if (sampling && endedBegin == turn.beginNs && endedEnd - endedBegin >= reportNs) {
                turn.endNs = endedEnd;
                turn.cpuEndNs = turn.cpuBeginNs + endedCpuNs.load(std::memory_order_relaxed);
                turn.queuedEndNs = queued;
                turn.busiest = busiest(turn.machineAtSample, machineTimes());
                turn.machineAtSample.clear();
                const std::lock_guard<std::mutex> hold(keptMutex);
                // A few per step: a loaded machine makes many alike.
                if (++perLabel[turn.label] <= kTurnsPerLabel)
                    kept.push_back(std::move(turn));
            }
            sampling = false;
            beatSeen = beat;
            cpuAtBeat = cpuNow;
            queuedAtBeat = queued;
        } else if (!inWait && now - beatSeen >= sampleNs) {
            if (!sampling) {
                sampling = true;
                turn = Turn();
                turn.beginNs = beatSeen;
                turn.cpuBeginNs = cpuAtBeat;
                turn.queuedBeginNs = queuedAtBeat;
                turn.machineAtSample = machineTimes();
                const std::lock_guard<std::mutex> hold(keptMutex);
                turn.label = label;
            }
            // Less than half of the last tick on the processor: waiting.
            const bool waiting = cpu - previousCpu < (now - previousNs) / 2;
            if (waiting && turn.samples.size() < kSamplesPerTurn) {
                ThreadSample own = sample(watched, turn.threads.empty());
                own.atNs = now - turn.beginNs;
                if (turn.threads.empty() && own.state != 'R') {
                    turn.threads = everyThread();
                    for (ThreadSample &thread : turn.threads)
                        thread.atNs = now - turn.beginNs;
                }
                turn.samples.push_back(std::move(own));
                samples.fetch_add(1, std::memory_order_release);
            }
        }
        previousNs = monotonicNs();
        previousCpu = clockNs(watchedCpu);
    }
}

BenchStallCatch::BenchStallCatch(int reportMs, int sampleMs)
    : d(std::make_unique<State>())
{
    d->reportNs = qint64(reportMs) * 1000000;
    d->sampleNs = qint64(std::min(sampleMs, reportMs)) * 1000000;
    d->watched = currentTid();
    pthread_getcpuclockid(pthread_self(), &d->watchedCpu);
    if (g_signal == 0)
        g_signal = installHandler();
    d->beatCpuNs.store(clockNs(CLOCK_THREAD_CPUTIME_ID), std::memory_order_relaxed);
    turnBegins();
    d->watchdog = std::thread([this] { d->run(); });
}

BenchStallCatch::~BenchStallCatch()
{
    d->stop.store(true);
    d->watchdog.join();
}

void BenchStallCatch::turnBegins()
{
    d->beatNs.store(monotonicNs(), std::memory_order_release);
    d->waiting.store(false, std::memory_order_release);
}

void BenchStallCatch::turnEnds(qint64 threadCpuNs)
{
    const qint64 now = monotonicNs();
    const qint64 began = d->beatNs.load(std::memory_order_relaxed);
    if (now - began >= d->sampleNs) {
        d->endedBeginNs.store(began, std::memory_order_relaxed);
        d->endedCpuNs.store(threadCpuNs - d->beatCpuNs.load(std::memory_order_relaxed), std::memory_order_relaxed);
        d->endedEndNs.store(now, std::memory_order_release);
    }
    d->beatCpuNs.store(threadCpuNs, std::memory_order_relaxed);
    d->waiting.store(true, std::memory_order_release);
    d->beatNs.store(now, std::memory_order_release);
}

void BenchStallCatch::setLabel(const QString &label)
{
    const std::lock_guard<std::mutex> hold(d->keptMutex);
    d->label = label;
}

int BenchStallCatch::samplesTaken() const
{
    return d->samples.load(std::memory_order_acquire);
}

int BenchStallCatch::kept() const
{
    const std::lock_guard<std::mutex> hold(d->keptMutex);
    return int(d->kept.size());
}

QString BenchStallCatch::take(bool symbolise)
{
    std::vector<Turn> turns;
    QMap<QString, int> perLabel;
    {
        const std::lock_guard<std::mutex> hold(d->keptMutex);
        turns.swap(d->kept);
        perLabel.swap(d->perLabel);
    }
    if (turns.empty())
        return QString();
    FrameNames names(symbolise);
    for (const Turn &turn : turns) {
        for (const ThreadSample &sample : turn.samples)
            names.want(sample.frames);
        for (const ThreadSample &thread : turn.threads)
            names.want(thread.frames);
    }
    names.resolve();
    QString text;
    for (const Turn &turn : turns) {
        const double wallMs = double(turn.endNs - turn.beginNs) / 1e6;
        const double cpuMs = double(turn.cpuEndNs - turn.cpuBeginNs) / 1e6;
        const bool queueKnown = turn.queuedBeginNs >= 0 && turn.queuedEndNs >= 0;
        text += (turn.label.isEmpty() ? QString() : turn.label + QStringLiteral(": "));
        text += QStringLiteral("turn of %1 ms, %2 ms of it on the processor, %3 ms runnable waiting for one, %4 samples off it\n")
                    .arg(wallMs, 0, 'f', 1)
                    .arg(cpuMs, 0, 'f', 1)
                    .arg(queueKnown ? QString::number(double(turn.queuedEndNs - turn.queuedBeginNs) / 1e6, 'f', 1) : QStringLiteral("?"))
                    .arg(turn.samples.size());
        // The watched thread's samples, a run of equal ones (state, call, stack) once with its count.
        for (size_t n = 0; n < turn.samples.size();) {
            size_t same = n + 1;
            const ThreadSample &first = turn.samples[n];
            while (same < turn.samples.size() && turn.samples[same].frames == first.frames && turn.samples[same].wchan == first.wchan
                   && turn.samples[same].state == first.state)
                ++same;
            text += QStringLiteral("  at %1 ms (%2 sample(s) to %3 ms): %4\n")
                        .arg(double(first.atNs) / 1e6, 0, 'f', 1)
                        .arg(same - n)
                        .arg(double(turn.samples[same - 1].atNs) / 1e6, 0, 'f', 1)
                        .arg(sampleHead(first));
            if (!first.kernelStack.empty())
                text += QStringLiteral("    kernel:\n      ") + QString::fromStdString(first.kernelStack).replace(QLatin1Char('\n'), QStringLiteral("\n      ")) + QLatin1Char('\n');
            text += first.frames.empty() ? QStringLiteral("    (no user stack)\n") : names.lines(first.frames, QStringLiteral("    "));
            n = same;
        }
        if (!turn.busiest.isEmpty())
            text += QStringLiteral("  the machine's busiest threads from %1 ms to the end: %2\n")
                        .arg(double(d->sampleNs) / 1e6, 0, 'f', 0)
                        .arg(turn.busiest.join(QStringLiteral(", ")));
        if (!turn.threads.empty()) {
            text += QStringLiteral("  every other thread at %1 ms:\n").arg(double(turn.threads.front().atNs) / 1e6, 0, 'f', 1);
            for (const ThreadSample &thread : turn.threads) {
                text += QStringLiteral("   thread ") + sampleHead(thread) + QLatin1Char('\n');
                if (!thread.kernelStack.empty())
                    text += QStringLiteral("    kernel:\n      ") + QString::fromStdString(thread.kernelStack).replace(QLatin1Char('\n'), QStringLiteral("\n      ")) + QLatin1Char('\n');
                text += thread.frames.empty() ? QStringLiteral("    (no user stack)\n") : names.lines(thread.frames, QStringLiteral("    "));
            }
        }
    }
    for (auto it = perLabel.cbegin(); it != perLabel.cend(); ++it) {
        if (it.value() > kTurnsPerLabel)
            text += QStringLiteral("%1 more turn(s) in \"%2\" not kept\n").arg(it.value() - kTurnsPerLabel).arg(it.key());
    }
    return text;
}

} // namespace sessionbench
