// The library's two threads at work together: the main thread writes, polls and opens and
// closes channels while the worker reads and polls. Run under ThreadSanitizer.
#include "LibFixture.h"

#include <QtTest>

using namespace LibFixtureNames;

class TstCanLibThreads : public QObject
{
    Q_OBJECT
private slots:
    void mainAndWorkerTogether();
};

void TstCanLibThreads::mainAndWorkerTogether()
{
    LibFixture f;
    SimulatedCanAmp amp;
    amp.setObject(0x0801, { 1, 2, { QByteArray::fromHex("0005") }, 0 });
    amp.setObject(0x0803, { 1, 10, { QByteArray("Stage") }, 0 });
    QVERIFY(f.openWithAmp(amp));
    QCOMPARE(f.addLoop(QStringLiteral("loop2"), QStringLiteral("other")), IfcChannel(2));
    const quint64 level = f.addObject(0x0801);
    const quint64 name = f.addObject(0x0803);
    QCOMPARE(f.lib->activatePolling(Object::CObjectAddress(level), Object::CObject::PollCyclic),
             0);
    QCOMPARE(f.lib->activatePolling(Object::CObjectAddress(name), Object::CObject::PollCyclic), 0);
    f.lib->startPolling();
    const quorvel::CoreLib::DataTypes::CDeviceGuid holma(0xA7000004);
    bool open2 = false;
    for (int step = 0; step < 6000; ++step) {
        if (step % 100 == 0) {
            QCOMPARE(f.lib->objectSetValue(Object::CObjectAddress(level), holma, step % 7,
                                           MsgReplace),
                     0);
        }
        if (step % 250 == 0) {
            QCOMPARE(f.lib->objectSetValue(Object::CObjectAddress(name), holma,
                                           QStringLiteral("Name %1").arg(step), MsgReplace),
                     0);
        }
        if (step % 400 == 0) {
            CCanLib::CLocker lock(f.lib.get());
            if (open2)
                f.lib->interfaceList().close(IfcChannel(2), CloseNormal, IfcCloseImmediate, 0);
            else
                QCOMPARE(f.lib->interfaceList().open(IfcChannel(2)), 0);
            open2 = !open2;
        }
        f.run(1);
    }
    // The last writes reach the amplifier.
    QVERIFY(f.run(3000, [&] {
        return amp.object(0x0803)->values.value(0).startsWith("Name 5750") &&
            amp.object(0x0801)->values.value(0) == QByteArray::fromHex("0006");
    }));
    f.lib->stopPolling();
    QVERIFY(f.lib->workerThread()->isRunning());
}

QTEST_GUILESS_MAIN(TstCanLibThreads)
#include "tst_canlibthreads.moc"
