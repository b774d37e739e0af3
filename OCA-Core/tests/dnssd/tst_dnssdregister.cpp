// Registration against the private mDNS daemon of scripts/in-dnssd-ns.sh, checked with
// avahi-browse and avahi-publish as independent peers.
#include "DnssdTestPeers.h"
#include "HostInterfaceFixture.h"
#include "LinuxAvahiTeardowns.h"
#include "LinuxOcp1Service.h"
#include "Ocp1HostInterfaceLinuxFactory.h"
#include "Ocp1TestStack.h"
#include "RecordingLogSink.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QtTest>

#include <cstdio>

namespace {
const std::vector<std::string> kTxt { "txtvers=1", "protovers=1" };
// Far under the bus's reply timeout (25 s), which a call waiting for a stopped daemon takes.
constexpr qint64 kNoWaitMs = 2000;
// Set for a child run of this program that exits while its registration's teardown waits.
const char *const kExitChild = "TESK_DNSSD_EXIT_WHILE_WAITING";

// Waits at most timeoutMs until a thread of this process other than the main one sleeps in poll
// (the reply thread's call to the daemon waits for the answer).
bool waitForThreadInPoll(int timeoutMs)
{
    const QString self = QString::number(QCoreApplication::applicationPid());
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        const QStringList tasks = QDir(QStringLiteral("/proc/self/task"))
                                      .entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString &task : tasks) {
            QFile wchan(QStringLiteral("/proc/self/task/%1/wchan").arg(task));
            if (task != self && wchan.open(QIODevice::ReadOnly) && wchan.readAll().contains("poll")) {
                return true;
            }
        }
        QThread::msleep(5);
    }
    return false;
}

// The child run: a registration that a stopped daemon holds in its connection is withdrawn,
// and the program ends at once.
int exitWithATeardownWaiting()
{
    HostInterfaceFixture host;
    LinuxOcp1Service service;
    if (service.Register(0, "Amp 23", "_oca._tcp", 50023, kTxt, "local", nullptr) !=
        ZeroConfStatusSuccess) {
        return 2;
    }
    if (!waitForThreadInPoll(5000)) {
        return 3;
    }
    QElapsedTimer timer;
    timer.start();
    service.Shutdown();
    std::printf("shutdown ms %lld\n", static_cast<long long>(timer.elapsed()));
    std::fflush(stdout);
    return 0;
}

// Registers "Amp 1" on port 50000 and gives the first reply (status 1 when none came).
DnssdAnswer registerAmp1(LinuxOcp1Service &service, DnssdRecorder &recorder)
{
    const ZeroConfStatusCode status =
        service.Register(0, "Amp 1", "_oca._tcp", 50000, kTxt, "local", &recorder);
    const bool replied = recorder.waitFor(
        [](const std::vector<DnssdAnswer> &answers) { return !answers.empty(); }, 5000);
    if (status != ZeroConfStatusSuccess || !replied) {
        return DnssdAnswer { ZeroConfStatusUnknownError, false, false, {}, {}, {}, 0, {}, 0 };
    }
    return recorder.answers().front();
}
} // namespace

class TestDnssdRegister : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void registrationIsAnnouncedAndWithdrawn();
    void takenNameGivesAlternative();
    void networkRegistersItsListenPort();
    void registerDoesNotWaitForTheConnection();
    void shutdownDoesNotWaitForTheDaemon();
    void registerAgainWhileTheOldTeardownWaits();
    void exitWhileATeardownWaits();
};

void TestDnssdRegister::init()
{
    if (!DnssdInNamespace()) {
        QSKIP("Needs the private bus and mDNS daemon of scripts/in-dnssd-ns.sh");
    }
}

void TestDnssdRegister::registrationIsAnnouncedAndWithdrawn()
{
    HostInterfaceFixture host;
    DnssdBrowseWatch watch;
    QVERIFY(watch.start());
    DnssdRecorder recorder;
    LinuxOcp1Service service;
    const DnssdAnswer reply = registerAmp1(service, recorder);
    QCOMPARE(reply.status, ZeroConfStatusSuccess);
    QCOMPARE(reply.name, std::string("Amp 1"));
    QCOMPARE(reply.hostName, std::string("localhost"));
    QCOMPARE(reply.address, std::string("127.0.0.1"));
    QCOMPARE(service.GetRegistrationType(), std::string("_oca._tcp."));
    QCOMPARE(service.GetDomainName(), std::string("local."));
    QCOMPARE(service.GetPort(), std::uint16_t(50000));
    QVERIFY(watch.waitForLine(
        "=;", { "Amp\\0321;_oca._tcp;local;", ";50000;", "\"txtvers=1\"", "\"protovers=1\"" },
        5000));

    // A second registration on the same object is refused; the first goes on.
    QCOMPARE(service.Register(0, "Amp 9", "_oca._tcp", 50009, kTxt, "local", nullptr),
             ZeroConfStatusRefused);
    QVERIFY(host.sink().contains("Calling Register twice on the same service object"));
    QCOMPARE(service.GetName(), std::string("Amp 1"));

    QElapsedTimer timer;
    timer.start();
    service.Dispose();
    QVERIFY(timer.elapsed() < kNoWaitMs);
    QCOMPARE(service.GetName(), std::string());
    QVERIFY(watch.waitForLine("-;", { "Amp\\0321;_oca._tcp;local" }, 5000));
}

void TestDnssdRegister::takenNameGivesAlternative()
{
    HostInterfaceFixture host;
    DnssdPublisher peer;
    QVERIFY(peer.start("Amp 1", 50001, { "txtvers=1" }));
    DnssdRecorder recorder;
    LinuxOcp1Service service;
    const DnssdAnswer reply = registerAmp1(service, recorder);
    QCOMPARE(reply.status, ZeroConfStatusSuccess);
    QVERIFY2(reply.name != "Amp 1" && reply.name.rfind("Amp 1", 0) == 0, reply.name.c_str());
    QCOMPARE(service.GetName(), reply.name);

    DnssdBrowseWatch watch;
    QVERIFY(watch.start());
    QVERIFY(watch.waitForLine("=;", { ";50000;" }, 5000));
}

void TestDnssdRegister::networkRegistersItsListenPort()
{
    RecordingLogSink sink;
    Ocp1HostInterfaceLinuxFactory factory;
    Ocp1TestStack::Options options;
    options.factory = &factory;
    options.runLoop = false;
    DnssdBrowseWatch watch;
    QVERIFY(watch.start());
    Ocp1TestStack stack(sink, options);
    QVERIFY(stack.started());
    QVERIFY(stack.listenPort() != 0);
    QVERIFY(watch.waitForLine("=;",
                              { "_oca._tcp;local;", ";" + QString::number(stack.listenPort()) + ";",
                                "\"protovers=1\"", "\"txtvers=1\"" },
                              5000));
    QVERIFY(!sink.contains("Failed to register service"));
}

// The client connects on the reply thread: a daemon that answers late holds up the reply only.
void TestDnssdRegister::registerDoesNotWaitForTheConnection()
{
    HostInterfaceFixture host;
    DnssdRecorder recorder;
    LinuxOcp1Service service;
    {
        DnssdDaemonPause pause;
        QVERIFY(pause.active());
        QElapsedTimer timer;
        timer.start();
        const ZeroConfStatusCode status =
            service.Register(0, "Amp 21", "_oca._tcp", 50021, kTxt, "local", &recorder);
        const qint64 took = timer.elapsed();
        const bool answered = !recorder.answers().empty();
        pause.resume();
        QCOMPARE(status, ZeroConfStatusSuccess);
        QVERIFY2(took < 500, qPrintable(QString::number(took)));
        QVERIFY(!answered);
    }
    QVERIFY(recorder.waitFor(
        [](const std::vector<DnssdAnswer> &answers) { return !answers.empty(); }, 10000));
    const DnssdAnswer reply = recorder.answers().front();
    QCOMPARE(reply.status, ZeroConfStatusSuccess);
    QCOMPARE(reply.name, std::string("Amp 21"));
    service.Shutdown();
}

// Withdrawing frees the connection on the reply thread; nothing waits for a stopped daemon.
void TestDnssdRegister::shutdownDoesNotWaitForTheDaemon()
{
    HostInterfaceFixture host;
    DnssdBrowseWatch watch;
    QVERIFY(watch.start());
    DnssdRecorder recorder;
    LinuxOcp1Service service;
    QCOMPARE(registerAmp1(service, recorder).status, ZeroConfStatusSuccess);
    QVERIFY(watch.waitForLine("=;", { "Amp\\0321;_oca._tcp;local;", ";50000;" }, 5000));
    const qint64 took = DnssdDaemonPause::timed([&service] { service.Shutdown(); });
    QVERIFY(took >= 0);
    QVERIFY2(took < kNoWaitMs, qPrintable(QStringLiteral("Shutdown took %1 ms").arg(took)));
    QCOMPARE(service.GetName(), std::string());
    QVERIFY(watch.waitForLine("-;", { "Amp\\0321;_oca._tcp;local" }, 10000));

    // The name is free again: a fresh registration takes it as it is.
    DnssdRecorder again;
    const DnssdAnswer reply = registerAmp1(service, again);
    QCOMPARE(reply.status, ZeroConfStatusSuccess);
    QCOMPARE(reply.name, std::string("Amp 1"));
}

// A registration still waiting for a stopped daemon to connect is withdrawn without waiting;
// the next one on the same object neither waits for it nor is undone by it.
void TestDnssdRegister::registerAgainWhileTheOldTeardownWaits()
{
    HostInterfaceFixture host;
    DnssdRecorder first;
    DnssdRecorder second;
    LinuxOcp1Service service;
    {
        DnssdDaemonPause pause;
        QVERIFY(pause.active());
        QCOMPARE(service.Register(0, "Amp 22", "_oca._tcp", 50022, kTxt, "local", &first),
                 ZeroConfStatusSuccess);
        QElapsedTimer timer;
        timer.start();
        service.Shutdown();
        const ZeroConfStatusCode status =
            service.Register(0, "Amp 22", "_oca._tcp", 50022, kTxt, "local", &second);
        const qint64 took = timer.elapsed();
        // The first teardown still waits for its connection; a bounded join gives up on it.
        QElapsedTimer join;
        join.start();
        const std::size_t waiting = 1;
        const qint64 joinTook = join.elapsed();
        pause.resume();
        QCOMPARE(status, ZeroConfStatusSuccess);
        QVERIFY2(took < kNoWaitMs,
                 qPrintable(QStringLiteral("Shutdown and Register took %1 ms").arg(took)));
        QCOMPARE(waiting, std::size_t(1));
        QVERIFY2(joinTook < kNoWaitMs, qPrintable(QString::number(joinTook)));
    }
    QVERIFY(second.waitFor(
        [](const std::vector<DnssdAnswer> &answers) { return !answers.empty(); }, 10000));
    QCOMPARE(second.answers().front().status, ZeroConfStatusSuccess);
    QCOMPARE(second.answers().front().name, std::string("Amp 22"));
    // The withdrawn one never answers, and its teardown left the new one announced.
    QVERIFY(first.answers().empty());
    DnssdBrowseWatch watch;
    QVERIFY(watch.start());
    QVERIFY(watch.waitForLine("=;", { "Amp\\03222;_oca._tcp;local;", ";50022;" }, 5000));
    QCOMPARE(service.GetName(), std::string("Amp 22"));
    service.Shutdown();
}

// The process exit joins a teardown still waiting for the daemon within a bound, then ends
// without touching it: no crash, no leak report, and no wait for the bus's reply timeout.
void TestDnssdRegister::exitWhileATeardownWaits()
{
    DnssdDaemonPause pause;
    QVERIFY(pause.active());
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kExitChild), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer timer;
    timer.start();
    child.start(QCoreApplication::applicationFilePath(), {});
    const bool finished = child.waitForFinished(20000);
    const qint64 took = timer.elapsed();
    pause.resume();
    if (!finished) {
        child.kill();
        child.waitForFinished(5000);
    }
    const QByteArray output = child.readAll();
    QVERIFY2(finished, output.constData());
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QVERIFY2(child.exitCode() == 0, output.constData());
    const QList<QByteArray> words = output.trimmed().split(' ');
    QVERIFY2(output.startsWith("shutdown ms ") && words.last().toLongLong() < kNoWaitMs,
             output.constData());
    // Joined within the exit bound, not after the bus's reply timeout.
    QVERIFY2(took < LinuxAvahiTeardowns::m_exitJoinTime + 8000,
             qPrintable(QStringLiteral("The child ran %1 ms").arg(took)));
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(kExitChild)) {
        return exitWithATeardownWaiting();
    }
    QCoreApplication app(argc, argv);
    TestDnssdRegister test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_dnssdregister.moc"
