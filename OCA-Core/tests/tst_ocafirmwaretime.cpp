// The firmware, device-time and audio-processing managers over their subclass hooks.
#include "OcaCommandRunner.h"
#include "OcaDeviceFixture.h"
#include "OcaDeviceManager.h"
#include "RecordingEventDelegate.h"
#include "TestManagers.h"

#include <QtTest>

class TestOcaFirmwareTime : public QObject
{
    Q_OBJECT

private slots:
    void firmwareNotImplemented();
    void firmwareParameters();
    void deviceTime_data();
    void deviceTime();
    void headroomParameters();
    void oneManagerAtNine();
};

void TestOcaFirmwareTime::firmwareNotImplemented()
{
    OcaDeviceFixture fixture;
    TestFirmwareManager firmware;
    firmware.status = OCASTATUS_NOT_IMPLEMENTED;
    OcaCommandRunner runner;
    QCOMPARE(int(runner.run(firmware, 5, OcaMethodID(3, 1))), 8);
    QCOMPARE(int(runner.response().GetParameterCount()), 0);
    QCOMPARE(int(runner.run(firmware, 5, OcaMethodID(3, 2))), 8);
    QCOMPARE(int(runner.run(firmware, 5, OcaMethodID(3, 3), std::uint16_t(1))), 8);
    QCOMPARE(int(runner.run(firmware, 5, OcaMethodID(3, 4), std::uint32_t(1), OcaBlob())), 8);
    QCOMPARE(int(runner.run(firmware, 5, OcaMethodID(3, 5), OcaBlob())), 8);
    QCOMPARE(int(runner.run(firmware, 5, OcaMethodID(3, 6))), 8);
    QCOMPARE(int(runner.run(firmware, 5, OcaMethodID(3, 7), std::uint16_t(1), OcaNetworkAddress(),
                            OcaString("f"))),
             8);
    QCOMPARE(int(runner.run(firmware, 5, OcaMethodID(3, 8))), 8);
    QCOMPARE(firmware.calls.size(), std::size_t(8));
    QCOMPARE(int(runner.run(firmware, 5, OcaMethodID(3, 9))), 11);
}

void TestOcaFirmwareTime::firmwareParameters()
{
    OcaDeviceFixture fixture;
    TestFirmwareManager firmware;
    OcaCommandRunner runner;
    QCOMPARE(int(runner.run(firmware, 5, OcaMethodID(3, 3), std::uint16_t(0xFFFF))), 0);
    QCOMPARE(int(firmware.lastComponent), 0xFFFF);
    QCOMPARE(int(runner.run(firmware, 5, OcaMethodID(3, 4), std::uint32_t(1))), 6);
    QCOMPARE(firmware.calls.size(), std::size_t(1));
    firmware.versions.Add(OcaVersion());
    QCOMPARE(int(runner.run(firmware, 5, OcaMethodID(3, 1))), 0);
    OcaList<OcaVersion> versions;
    QVERIFY(runner.outputs(versions));
    QCOMPARE(int(versions.GetCount()), 1);
}

void TestOcaFirmwareTime::deviceTime_data()
{
    QTest::addColumn<int>("getStatus");
    QTest::addColumn<bool>("round");
    QTest::addColumn<bool>("failReadBack");
    QTest::addColumn<quint64>("value");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("sets");
    QTest::addColumn<int>("events");
    QTest::addColumn<quint64>("reported");
    QTest::newRow("not implemented") << 8 << false << false << quint64(5) << 8 << 0 << 0
                                     << quint64(0);
    QTest::newRow("equal value") << 0 << false << false << quint64(100) << 0 << 0 << 0
                                 << quint64(0);
    QTest::newRow("changed") << 0 << false << false << quint64(123) << 0 << 1 << 1 << quint64(123);
    QTest::newRow("rounded") << 0 << true << false << quint64(123) << 0 << 1 << 1 << quint64(120);
    QTest::newRow("read-back fails") << 0 << false << true << quint64(123) << 2 << 1 << 0
                                     << quint64(0);
}

void TestOcaFirmwareTime::deviceTime()
{
    QFETCH(int, getStatus);
    QFETCH(bool, round);
    QFETCH(bool, failReadBack);
    QFETCH(quint64, value);
    QFETCH(int, status);
    QFETCH(int, sets);
    QFETCH(int, events);
    QFETCH(quint64, reported);
    OcaDeviceFixture fixture;
    TestDeviceTimeManager time;
    time.value = 100;
    time.getStatus = static_cast<OcaStatus>(getStatus);
    time.round = round;
    time.failReadBack = failReadBack;
    RecordingEventDelegate events_;
    QVERIFY(time.AddEventSubscription(OcaEventID(1, 1), events_));
    OcaCommandRunner runner;
    QCOMPARE(int(runner.run(time, 5, OcaMethodID(3, 2), std::uint64_t(value))), status);
    QCOMPARE(time.sets, sets);
    QCOMPARE(events_.count(), events);
    if (events > 0) {
        QCOMPARE(quint64(events_.at<std::uint64_t>(0)->GetValue()), reported);
    }
    QCOMPARE(fixture.sink().entries().size(), std::size_t(0));
    std::uint64_t read = 0;
    QCOMPARE(int(runner.run(time, 5, OcaMethodID(3, 1))), failReadBack ? 2 : getStatus);
    if (getStatus == 0 && !failReadBack) {
        QVERIFY(runner.outputs(read));
        QCOMPARE(quint64(read), round ? reported : (sets > 0 ? value : 100));
    }
}

void TestOcaFirmwareTime::headroomParameters()
{
    OcaDeviceFixture fixture;
    TestAudioProcessingManager audio;
    OcaCommandRunner runner;
    QCOMPARE(int(runner.run(audio, 5, OcaMethodID(3, 2), std::uint16_t(1))), 6);
    QCOMPARE(audio.sets + audio.gets, 0);
    QCOMPARE(int(runner.run(audio, 5, OcaMethodID(3, 3))), 11);
    QCOMPARE(int(runner.run(audio, 5, OcaMethodID(3, 2), -3.5f)), 0);
    QCOMPARE(audio.value, -3.5f);
}

void TestOcaFirmwareTime::oneManagerAtNine()
{
    OcaDeviceFixture fixture;
    QVERIFY(OcaDeviceManager::GetInstance()->Initialize());
    TestDeviceTimeManager time;
    TestAudioProcessingManager audio;
    QVERIFY(time.Initialize());
    QVERIFY(!audio.Initialize());
    QVERIFY(OcaDeviceManager::GetInstance()->GetManager(9) == &time);
    QVERIFY(time.Shutdown());
}

QTEST_GUILESS_MAIN(TestOcaFirmwareTime)
#include "tst_ocafirmwaretime.moc"
