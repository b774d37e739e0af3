// The service thread: detection order and texts, relayed signals, cancel and answers from
// the owner's thread, destruction while an action runs.
#include "tst_ampcomfixture.h"

#include <QElapsedTimer>
#include <QtTest>

#include <atomic>
#include <thread>

using namespace ampcomtest;
using serialsim::SimFault;

namespace {

// A virtual clock that calls a hook from the sleeping thread once virtual time passes a mark.
class HookClock : public serialsim::VirtualClock
{
public:
    void sleepMs(ulong ms) override
    {
        VirtualClock::sleepMs(ms);
        if (markMs >= 0 && elapsedMs() >= markMs) {
            markMs = -1;
            if (hook)
                hook();
        }
    }
    std::atomic<qint64> markMs {-1};
    std::function<void()> hook;
};

// The thread's signals in the owner's thread, probe statuses left out.
struct Catcher : QObject
{
    explicit Catcher(CAmpComThread *thread)
    {
        connect(thread, &CAmpComThread::loggingInfo, this,
                [this](const QString &text) { lines << "L " + text; });
        connect(thread, &CAmpComThread::statusInfo, this, [this](const QString &text, int p) {
            if (!text.startsWith(QLatin1String("Trying to read")))
                lines << QStringLiteral("S %1|%2").arg(text).arg(p);
        });
        connect(thread, &CAmpComThread::askRetry, this,
                [this](const QString &text) { lines << "Q " + text; });
        connect(thread, &CAmpComThread::ampTypeDetectionResult, this,
                [this](DeviceType type) { result = quint32(type); ++results; });
        connect(thread, &QThread::finished, this, [this] { finished = true; });
    }
    QStringList lines;
    quint32 result = 0;
    int results = 0;
    bool finished = false;
};

struct Device
{
    explicit Device(serialsim::SimAmplifier::Config config)
        : scope(clock)
        , amp(std::make_shared<serialsim::SimAmplifier>(config))
    {
        serialsim::SimFakeBackend::registerAs(kPort, amp);
    }
    ~Device() { serialsim::SimFakeBackend::unregister(kPort); }
    HookClock clock;
    serialsim::VirtualClockScope scope;
    std::shared_ptr<serialsim::SimAmplifier> amp;
};

bool runToEnd(CAmpComThread &thread, Catcher &catcher)
{
    thread.start();
    // The owner's event loop runs meanwhile: questions are answered from here.
    return QTest::qWaitFor([&catcher] { return catcher.finished; }, 60000);
}

} // namespace

class TestAmpComThread : public QObject
{
    Q_OBJECT

private slots:
    void detectionSilentPort();
    void detectionFindsHolma();
    void detectionCanceled();
    void firmwareUpdateRelayed();
    void unknownActionAndType();
    void idleSlots();
    void cancelRacesDrivers();
    void destroyWhileRunning_data();
    void destroyWhileRunning();
};

void TestAmpComThread::detectionSilentPort()
{
    Device device(model(SimAmplifier::Model::Mirra));
    device.amp->addFault({QStringLiteral("terminal"), 0, SimFault::Silence, 0});
    CAmpComThread thread(kPort, QString(), DeviceType::Kelo);
    thread.setAction(CAmpComThread::AmpTypeDetection);
    Catcher catcher(&thread);
    QVERIFY(runToEnd(thread, catcher));
    QCOMPARE(catcher.lines,
             QStringList({"L Amp detection: No Holma found on port '" + kPort + "'",
                          "S Amp detection Holma finished|-1",
                          "L Amp detection: No Mirra found on port '" + kPort + "'",
                          "S Amp detection Mirra finished|-1",
                          "L Amp detection: No Kelo found on port '" + kPort + "'",
                          "S Amp detection Kelo finished|-1", "S Amp detection finished|-1"}));
    QCOMPARE(catcher.results, 1);
    QCOMPARE(catcher.result, 0xA7000000u);
}

void TestAmpComThread::detectionFindsHolma()
{
    Device device(model(SimAmplifier::Model::Holma));
    CAmpComThread thread(kPort, QString(), DeviceType::Mirra);
    thread.setAction(CAmpComThread::AmpTypeDetection);
    Catcher catcher(&thread);
    QVERIFY(runToEnd(thread, catcher));
    QCOMPARE(catcher.lines,
             QStringList({"L Amp detection: Found Holma with Version '1.30' on port '" + kPort + "'",
                          "S Amp detection Holma finished|-1", "S Amp detection finished|-1"}));
    QCOMPARE(catcher.result, 0xA7000004u);
}

void TestAmpComThread::detectionCanceled()
{
    Device device(model(SimAmplifier::Model::Holma));
    CAmpComThread thread(kPort, QString(), DeviceType::Kelo);
    thread.setAction(CAmpComThread::AmpTypeDetection);
    device.clock.hook = [&thread] { thread.cancelAction(); };
    device.clock.markMs = 2000; // inside the Holma's 50 wait steps
    Catcher catcher(&thread);
    QVERIFY(runToEnd(thread, catcher));
    QCOMPARE(catcher.lines, QStringList({"L Amp detection was canceled.",
                                         "S Amp detection was canceled.|-1"}));
    QCOMPARE(catcher.results, 1);
    QCOMPARE(catcher.result, 0xA7000000u);
}

void TestAmpComThread::firmwareUpdateRelayed()
{
    QTemporaryDir dir;
    writeFile(dir, QStringLiteral("Qarn2Load.mhx"), sRecords({{0x0100, pattern(100)}}, 2));
    CFwUpdateDescriptor descriptor;
    descriptor.m_firmwareFile = writeFile(dir, QStringLiteral("fw.mhx"),
                                          sRecords({{0xFF8000, pattern(512)}}, 3));
    Device device(model(SimAmplifier::Model::Kelo));
    device.amp->addFault({QStringLiteral("probe"), 1, SimFault::Silence, 0});
    CAmpComThread thread(kPort, dir.path(), DeviceType::Kelo);
    thread.setAction(CAmpComThread::FirmwareUpdate);
    thread.setFwUpdateDescriptor(descriptor);
    QCOMPARE(thread.fwUpdateDescriptor().m_firmwareFile, descriptor.m_firmwareFile);
    Catcher catcher(&thread);
    connect(&thread, &CAmpComThread::askRetry, &thread, [&thread] { thread.sendReplyRetry(1); });
    QVERIFY(runToEnd(thread, catcher));
    QVERIFY(thread.fwUpdateSuccess());
    QCOMPARE(catcher.lines.filter(QRegularExpression("^Q ")).size(), 1);
    QVERIFY(catcher.lines.contains("L Firmware update successful"));
    QCOMPARE(device.amp->erases().size(), 1);
}

void TestAmpComThread::unknownActionAndType()
{
    Device device(model(SimAmplifier::Model::Mirra));
    {
        CAmpComThread thread(kPort, QString(), DeviceType::Mirra);
        thread.setAction(CAmpComThread::EAmpComAction(7));
        Catcher catcher(&thread);
        QVERIFY(runToEnd(thread, catcher));
        QCOMPARE(catcher.lines, QStringList({"L Internal error: Unknown action 7.",
                                             "S Internal error: Unknown action 7.|-1"}));
    }
    for (auto action : {CAmpComThread::FirmwareUpdate, CAmpComThread::EAmpComAction(7)}) {
        CAmpComThread thread(kPort, QString(), DeviceType::Tovan);
        thread.setAction(action);
        Catcher catcher(&thread);
        QVERIFY(runToEnd(thread, catcher));
        QVERIFY(catcher.lines.isEmpty());
        QVERIFY(!thread.fwUpdateSuccess());
    }
    QCOMPARE(device.amp->transcript().events().size(), 0);
}

void TestAmpComThread::idleSlots()
{
    QTemporaryDir dir;
    Device device(model(SimAmplifier::Model::Mirra));
    device.amp->addFault({QStringLiteral("probe"), 0, SimFault::Silence, 0});
    CAmpComThread thread(kPort, dir.path(), DeviceType::Mirra);
    thread.setAction(CAmpComThread::FirmwareUpdate);
    CFwUpdateDescriptor descriptor;
    descriptor.m_firmwareFile = dir.filePath(QStringLiteral("fw.mhx"));
    thread.setFwUpdateDescriptor(descriptor);
    // Before the start: nothing happens, nothing is kept.
    thread.cancelAction();
    thread.sendReplyRetry(1);
    Catcher catcher(&thread);
    connect(&thread, &CAmpComThread::askRetry, &thread, [&thread] { thread.sendReplyRetry(2); });
    QVERIFY(runToEnd(thread, catcher));
    QVERIFY(!thread.fwUpdateSuccess());
    QVERIFY(catcher.lines.contains("L Retry was canceled."));
    QVERIFY(!catcher.lines.contains("L Firmware update canceled by user."));
    thread.cancelAction();
    thread.sendReplyRetry(1);
}

void TestAmpComThread::cancelRacesDrivers()
{
    Device device(model(SimAmplifier::Model::Kelo));
    device.amp->addFault({QStringLiteral("terminal"), 0, SimFault::Silence, 0});
    CAmpComThread thread(kPort, QString(), DeviceType::Kelo);
    thread.setAction(CAmpComThread::AmpTypeDetection);
    std::atomic<bool> stop {false};
    std::thread hammer([&] {
        while (!stop) {
            thread.cancelAction();
            thread.sendReplyRetry(0);
            std::this_thread::yield();
        }
    });
    int results = 0;
    connect(&thread, &CAmpComThread::ampTypeDetectionResult, this, [&results] { ++results; });
    for (int round = 0; round < 200; ++round) {
        thread.start();
        QVERIFY(thread.wait(30000));
    }
    stop = true;
    hammer.join();
    QTRY_COMPARE_WITH_TIMEOUT(results, 200, 5000);
}

void TestAmpComThread::destroyWhileRunning_data()
{
    QTest::addColumn<bool>("questionOpen");
    QTest::newRow("mid-update") << false;
    QTest::newRow("question open") << true;
}

void TestAmpComThread::destroyWhileRunning()
{
    QFETCH(bool, questionOpen);
    QTemporaryDir dir;
    writeFile(dir, QStringLiteral("Qarn1Load.mhx"), sRecords({{0x0100, pattern(100)}}, 2));
    CFwUpdateDescriptor descriptor;
    descriptor.m_firmwareFile = writeFile(dir, QStringLiteral("fw.mhx"),
                                          sRecords({{0xFE0000, pattern(4096)}}, 3));
    Device device(model(SimAmplifier::Model::Mirra));
    if (questionOpen)
        device.amp->addFault({QStringLiteral("probe"), 0, SimFault::Silence, 0});
    std::atomic<bool> asked {false};
    auto thread = std::make_unique<CAmpComThread>(kPort, dir.path(), DeviceType::Mirra);
    thread->setAction(CAmpComThread::FirmwareUpdate);
    thread->setFwUpdateDescriptor(descriptor);
    connect(thread.get(), &CAmpComThread::askRetry, this, [&asked] { asked = true; });
    thread->start();
    if (questionOpen)
        QVERIFY(QTest::qWaitFor([&asked] { return bool(asked); }, 30000));
    else
        QTest::qWait(20);
    QElapsedTimer timer;
    timer.start();
    thread.reset();
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
}

QTEST_GUILESS_MAIN(TestAmpComThread)
#include "tst_ampcomthread.moc"
