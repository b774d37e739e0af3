// The CAN library's worker on the real clock: it sleeps while nothing comes, and what gives
// it work wakes it at once (its passes counted by readSteps).
#include "CCanLib.h"
#include "CClock.h"

#include "KessenFixture.h"
#include "LibFixture.h"

#include "CRemoteDriver.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <limits>
#include <memory>

using namespace quorvel::RemLib::CanLib;
using namespace quorvel::Carnit;
using quorvel::RemLib::RemoteDriver::CRemoteDriver;
using quorvel::Testing::CanFrame;
using quorvel::Testing::VirtualCanBus;

// What a row does to the library to give its worker work.
using Give = std::function<void(CCanLib &)>;
Q_DECLARE_METATYPE(Give)

namespace {

// Well inside the second that the worker sleeps until its queues' clean-up.
constexpr int kWakeMs = 500;

// A library over the fixture database with the loopback plug-in, on the real clock.
struct WorkerFixture
{
    WorkerFixture()
    {
        installed = KessenFixture::install();
        remote = std::make_unique<CRemoteDriver>();
        lib = std::make_unique<CCanLib>(remote.get(), KessenFixture::pluginFolder());
    }
    ~WorkerFixture()
    {
        lib.reset();
        interfaces.clear();
        remote.reset();
        KessenFixture::uninstall();
        VirtualCanBus::resetAll();
    }
    // The worker's first pass is over: from here on it sleeps.
    bool started() const
    {
        return QTest::qWaitFor([this] { return lib->lastIdleRead() > 0; }, 5000);
    }

    bool installed = false;
    std::unique_ptr<CRemoteDriver> remote;
    std::unique_ptr<CCanLib> lib;
    std::vector<std::unique_ptr<CCanInterface>> interfaces;
};

} // namespace

class TstCanWorker : public QObject
{
    Q_OBJECT
private slots:
    void sleepsWhileNothingComes();
    void dueSinceEverIsDueNow();
    void wakesForWork_data();
    void wakesForWork();
    void looksAtInterfacesThatDoNotAnnounceFrames();
};

void TstCanWorker::sleepsWhileNothingComes()
{
    WorkerFixture f;
    QVERIFY(f.installed);
    QVERIFY(f.started());
    const quint64 passes = f.lib->readSteps();
    QTest::qWait(400);
    QVERIFY2(f.lib->readSteps() - passes <= 1,
             qPrintable(QStringLiteral("%1 passes in 400 ms").arg(f.lib->readSteps() - passes)));
}

// An object never polled is due since the earliest time there is: the worker's sleep until
// then is none (not a wrapped-around one of some hundred million years).
void TstCanWorker::dueSinceEverIsDueNow()
{
    const CClock *clock = CClock::current();
    // Some time on from the clock's start: the distance to the earliest time is then more than
    // a number holds.
    QTRY_VERIFY_WITH_TIMEOUT(CClock::now() >= 100, 5000);
    QCOMPARE(clock->realMsUntil(std::numeric_limits<qint64>::min()), qint64(0));
    QCOMPARE(clock->realMsUntil(std::numeric_limits<qint64>::min() + 50), qint64(0));
    const qint64 soon = clock->realMsUntil(CClock::now() + 200);
    QVERIFY2(soon > 0 && soon <= 200, qPrintable(QString::number(soon)));
}

void TstCanWorker::wakesForWork_data()
{
    QTest::addColumn<Give>("give");
    QTest::newRow("asked") << Give([](CCanLib &lib) { lib.wakeWorker(); });
    QTest::newRow("polling started") << Give([](CCanLib &lib) { lib.startPolling(); });
    // The last frame of a polled object's write has gone: the object is due again.
    QTest::newRow("a polled object's write sent whole") << Give([](CCanLib &lib) {
        const CanDevice::CCanDeviceAddress device(2, 7, 1);
        const quint64 messageKey = 0x00200000;
        const Object::CObjectAddress address((quint64(device.key()) << 32) | messageKey);
        CCanLib::CLocker lock(&lib);
        lib.objectList().append(address.m_key);
        Object::CObject *object = lib.objectList().at(address.m_key);
        CCanTxMessage request(0, MsgPriorityNormal, MsgReplace);
        object->activatePolling(&request, Object::CObject::PollCyclic, 0);
        CCanTxMessage write(0, MsgPriorityNormal, MsgReplace);
        write.messageKey = messageKey;
        object->m_pendingTx = { write };
        lib.onMessageSent(messageKey, device.canAddress(), IfcChannel(1), 0x12);
    });
    QTest::newRow("a device fully communicating again") << Give([](CCanLib &lib) {
        emit lib.deviceList().communicationChanged(1, 2);
    });
}

void TstCanWorker::wakesForWork()
{
    QFETCH(Give, give);
    WorkerFixture f;
    QVERIFY(f.started());
    const quint64 passes = f.lib->readSteps();
    give(*f.lib);
    QTRY_VERIFY_WITH_TIMEOUT(f.lib->readSteps() > passes, kWakeMs);
}

// The loopback interface announces no frames: the worker looks at it every few milliseconds
// while it is open, from its opening on (the worker asleep until its clean-up when it opens).
void TstCanWorker::looksAtInterfacesThatDoNotAnnounceFrames()
{
    WorkerFixture f;
    QVERIFY(f.started());
    const IfcChannel channel = LibFixtureNames::addLoopInterface(*f.lib, f.interfaces, QStringLiteral("loop1"),
                                                                  QStringLiteral("bus"));
    QCOMPARE(channel, IfcChannel(1));
    {
        CCanLib::CLocker lock(f.lib.get());
        QCOMPARE(f.lib->interfaceList().open(channel), 0);
        QVERIFY(!f.lib->interfaceList().openInterfacesAnnounceFrames());
    }
    QSignalSpy read(f.lib.get(), &CCanLib::canMessageRead);
    const int node = VirtualCanBus::attachNode(QStringLiteral("bus"), QStringLiteral("script"));
    VirtualCanBus::send(node, CanFrame::make(0x0A0, { 0x10, 0x01 }));
    QTRY_COMPARE_WITH_TIMEOUT(read.size(), 1, kWakeMs);
}

QTEST_GUILESS_MAIN(TstCanWorker)
#include "tst_canworker.moc"
