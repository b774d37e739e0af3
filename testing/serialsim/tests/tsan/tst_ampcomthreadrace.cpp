// The serial service thread under ThreadSanitizer: answers and cancel from the owner's
// thread against a worker that creates, drives and deletes drivers.
#include "../../../../CoreLib/tests/tst_ampcomfixture.h"

#include <QtTest>

#include <atomic>
#include <thread>

using namespace ampcomtest;
using serialsim::SimFault;

class TestAmpComThreadRace : public QObject
{
    Q_OBJECT

private slots:
    void cancelRacesDetection();
    void answeredUpdate();
    void destroyWithQuestionOpen();
};

void TestAmpComThreadRace::cancelRacesDetection()
{
    serialsim::VirtualClock clock;
    serialsim::VirtualClockScope scope(clock);
    auto amp = std::make_shared<SimAmplifier>(model(SimAmplifier::Model::Kelo));
    amp->addFault({QStringLiteral("terminal"), 0, SimFault::Silence, 0});
    serialsim::SimFakeBackend::registerAs(kPort, amp);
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
    for (int round = 0; round < 50; ++round) {
        thread.start();
        QVERIFY(thread.wait(30000));
    }
    stop = true;
    hammer.join();
    serialsim::SimFakeBackend::unregister(kPort);
}

void TestAmpComThreadRace::answeredUpdate()
{
    QTemporaryDir dir;
    writeFile(dir, QStringLiteral("Qarn1Load.mhx"), sRecords({{0x0100, pattern(100)}}, 2));
    CFwUpdateDescriptor descriptor;
    descriptor.m_firmwareFile = writeFile(dir, QStringLiteral("fw.mhx"),
                                          sRecords({{0xFF8000, pattern(256)}}, 3));
    SimRig rig(model(SimAmplifier::Model::Mirra));
    rig.amp->addFault({QStringLiteral("probe"), 1, SimFault::Silence, 0});
    CAmpComThread thread(kPort, dir.path(), DeviceType::Mirra);
    thread.setAction(CAmpComThread::FirmwareUpdate);
    thread.setFwUpdateDescriptor(descriptor);
    connect(&thread, &CAmpComThread::askRetry, &thread, [&thread] { thread.sendReplyRetry(1); });
    bool finished = false;
    connect(&thread, &QThread::finished, this, [&finished] { finished = true; });
    thread.start();
    QVERIFY(QTest::qWaitFor([&finished] { return finished; }, 60000));
    QVERIFY(thread.fwUpdateSuccess());
}

void TestAmpComThreadRace::destroyWithQuestionOpen()
{
    QTemporaryDir dir;
    writeFile(dir, QStringLiteral("Qarn1Load.mhx"), sRecords({{0x0100, pattern(100)}}, 2));
    SimRig rig(model(SimAmplifier::Model::Mirra));
    rig.amp->addFault({QStringLiteral("probe"), 0, SimFault::Silence, 0});
    std::atomic<bool> asked {false};
    auto thread = std::make_unique<CAmpComThread>(kPort, dir.path(), DeviceType::Mirra);
    thread->setAction(CAmpComThread::FirmwareUpdate);
    connect(thread.get(), &CAmpComThread::askRetry, this, [&asked] { asked = true; });
    thread->start();
    QVERIFY(QTest::qWaitFor([&asked] { return bool(asked); }, 60000));
    thread.reset();
}

QTEST_GUILESS_MAIN(TestAmpComThreadRace)
#include "tst_ampcomthreadrace.moc"
