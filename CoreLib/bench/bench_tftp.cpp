// TFTP server throughput on loopback with tftp-hpa clients as the load, next to
// in.tftpd serving the same files in the same run. Prints its own table.
#include "BenchRunner.h"

#include "tftp/CTftpServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUdpSocket>

#include <memory>
#include <pwd.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

using quorvel::CoreLib::TFTP::CTftpServer;

namespace {

double cpuSeconds(int who)
{
    rusage usage {};
    ::getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

quint16 freePort()
{
    QUdpSocket probe;
    return probe.bind(QHostAddress::LocalHost, 0) ? probe.localPort() : 0;
}

void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// CPU seconds of a process tree's members, sampled from /proc: the daemon forks one
// short-lived child per transfer and reaps none of them into our accounting.
class CTreeCpuSampler
{
public:
    explicit CTreeCpuSampler(qint64 rootPid) : m_root(rootPid)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { sample(); });
        m_timer.start(5);
    }

    double seconds()
    {
        sample();
        double ticks = 0;
        for (const qint64 t : qAsConst(m_ticks))
            ticks += double(t);
        return ticks / double(::sysconf(_SC_CLK_TCK));
    }

private:
    void sample()
    {
        const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
        for (const QString &pid : pids) {
            bool numeric = false;
            const qint64 id = pid.toLongLong(&numeric);
            if (!numeric)
                continue;
            QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            const QByteArray line = stat.readAll();
            // Fields after the command's closing parenthesis: state ppid ... utime(14) stime(15).
            const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
            if (fields.size() < 13)
                continue;
            const qint64 parent = fields.at(1).toLongLong();
            if (id != m_root && parent != m_root)
                continue;
            m_ticks[id] = qMax(m_ticks.value(id), fields.at(11).toLongLong() + fields.at(12).toLongLong());
        }
    }

    qint64 m_root;
    QTimer m_timer;
    QHash<qint64, qint64> m_ticks;
};

struct SRun
{
    double totalSeconds = 0;
    double slowestSeconds = 0;
    bool ok = true;
};

// Starts count clients at once, each fetching name, and waits (bounded) for all.
SRun fetch(const QString &tftp, quint16 port, const QString &name, int count,
           const QString &targetDir)
{
    std::vector<std::unique_ptr<QProcess>> clients;
    std::vector<qint64> endMs(size_t(count), -1);
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < count; ++i) {
        auto process = std::make_unique<QProcess>();
        QObject::connect(process.get(), QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished),
                         [&endMs, &clock, i] { endMs[size_t(i)] = clock.elapsed(); });
        process->start(tftp, { "-m", "octet", "127.0.0.1", QString::number(port), "-c", "get", name,
                               QDir(targetDir).filePath(QStringLiteral("got%1").arg(i)) });
        clients.push_back(std::move(process));
    }
    SRun run;
    for (auto &client : clients) {
        while (client->state() != QProcess::NotRunning && clock.elapsed() < 300000)
            spin(5);
        if (client->state() != QProcess::NotRunning) {
            client->kill();
            client->waitForFinished(2000);
            run.ok = false;
        }
    }
    spin(1);
    for (qint64 end : endMs)
        run.slowestSeconds = qMax(run.slowestSeconds, end / 1000.0);
    run.totalSeconds = clock.elapsed() / 1000.0;
    return run;
}

bool makeFile(const QString &path, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray chunk(65536, '\0');
    for (int i = 0; i < chunk.size(); ++i)
        chunk[i] = char(i * 7);
    for (qint64 written = 0; written < size; written += chunk.size())
        file.write(chunk.constData(), qMin<qint64>(chunk.size(), size - written));
    return true;
}

void report(const char *scenario, const char *server, const SRun &run, double mib, double cpu)
{
    std::printf("  %-26s %-10s %9.1f MB/s  slowest %7.2f s  server CPU %6.2f s%s\n", scenario,
                server, mib * 1.048576 / run.totalSeconds, run.slowestSeconds, cpu,
                run.ok ? "" : "  (time-out)");
}

void benchTftp(long iterations)
{
    if (iterations <= 0)
        return; // no warm-up round: one run takes seconds
    const QString tftp = QStandardPaths::findExecutable(QStringLiteral("tftp"));
    const QString daemon =
        QStandardPaths::findExecutable(QStringLiteral("in.tftpd"), { "/usr/sbin", "/sbin" });
    if (tftp.isEmpty() || daemon.isEmpty()) {
        std::printf("  tftp: tftp-hpa or tftpd-hpa missing, skipped\n");
        return;
    }
    QTemporaryDir served;
    QTemporaryDir targets;
    if (!makeFile(served.filePath("image8"), 8 << 20) || !makeFile(served.filePath("image4"), 4 << 20))
        return;
    QFile::setPermissions(served.filePath("image8"), QFile::ReadOwner | QFile::ReadOther | QFile::ReadGroup);
    QFile::setPermissions(served.filePath("image4"), QFile::ReadOwner | QFile::ReadOther | QFile::ReadGroup);

    struct SScenario
    {
        const char *title;
        const char *file;
        int clients;
        double mib;
    };
    const SScenario scenarios[] = { { "one 8 MiB GET", "image8", 1, 8 },
                                    { "32 x 4 MiB GETs at once", "image4", 32, 128 } };
    const passwd *user = ::getpwuid(::geteuid());
    for (const SScenario &s : scenarios) {
        {
            CTftpServer server;
            const quint16 port = freePort();
            server.setServerPort(port);
            if (server.startup(QHostAddress::LocalHost, QDir(served.path())) != 0)
                return;
            const double cpu0 = cpuSeconds(RUSAGE_SELF);
            const SRun run = fetch(tftp, port, QString::fromLatin1(s.file), s.clients, targets.path());
            report(s.title, "CTftpServer", run, s.mib, cpuSeconds(RUSAGE_SELF) - cpu0);
        }
        {
            const quint16 port = freePort();
            QProcess reference;
            reference.start(daemon, { "-L", "-a", QStringLiteral("127.0.0.1:%1").arg(port), "-s", "-u",
                                      QString::fromLocal8Bit(user ? user->pw_name : "root"),
                                      served.path() });
            if (!reference.waitForStarted(5000))
                return;
            spin(200);
            CTreeCpuSampler sampler(reference.processId());
            const double before = sampler.seconds();
            const SRun run = fetch(tftp, port, QString::fromLatin1(s.file), s.clients, targets.path());
            const double cpu = sampler.seconds() - before;
            reference.terminate();
            if (!reference.waitForFinished(3000)) {
                reference.kill();
                reference.waitForFinished(3000);
            }
            report(s.title, "in.tftpd", run, s.mib, cpu);
        }
    }
}

} // namespace

BENCH_CASE("tftp: loopback GETs (table above)", 1, benchTftp);
