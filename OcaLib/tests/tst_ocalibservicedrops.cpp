// The layer's watch for services the DNS-SD daemon drops while their amplifiers still answer:
// fed by its own browse, session and keep-alive reports, it logs and reports once after its
// grace period; the loss itself is handled as before.

#include "COcaLib.h"
#include "OcaLibNode.h"
#include "OcaLibRig.h"

#include "CRemoteDriver.h"

#include <QtTest>

#include <memory>

using namespace quorvel::RemLib::OcaLib;
using quorvel::CoreLib::DataTypes::CRemId;
using quorvel::RemLib::RemoteDriver::CRemoteDriver;

namespace {

constexpr quint32 Tovan = 0xA7000307;
constexpr int Amplifiers = 10;
// Sessions the devices are listed with; the stack knows none of them, so closing one is a
// no-op there.
constexpr OcaLibSessionId FirstSession = 900;

// The instance with the shipping driver beside a running stack; ten amplifiers found by the
// browse (ids 1..10, remote ids 1.1..1.10) and each listed with a session of its own.
struct Drops
{
    explicit Drops(CRemoteDriver *remote)
    {
        COcaLib::freeInstance();
        COcaLib::createInstance(remote, nullptr);
        lib = COcaLib::instance();
        clock.start();
        QObject::connect(lib, &COcaLib::requestNewDeviceId,
                         [this](DeviceUniqueId &id) { id = ++lastId; });
        for (int i = 1; i <= Amplifiers; ++i) {
            invoke("onDeviceFound", i);
            lib->deviceList().onDeviceConnectResult(DeviceUniqueId(i), session(i), false);
        }
    }
    ~Drops() { COcaLib::freeInstance(); }

    static COcaDeviceIdent ident(int i)
    {
        COcaDeviceIdent ident;
        ident.m_guid = Tovan;
        ident.m_remId = CRemId(1, i);
        ident.m_ipAddress = QStringLiteral("192.0.2.%1").arg(i);
        return ident;
    }
    static OcaLibSessionId session(int i) { return OcaLibSessionId(FirstSession + i); }
    // A browse report of amplifier i, as the callback delivers it.
    void invoke(const char *slot, int i)
    {
        const COcaDeviceIdent found = ident(i);
        QVERIFY(QMetaObject::invokeMethod(
            lib, slot, Qt::DirectConnection, Q_ARG(COcaDeviceIdent, found),
            Q_ARG(uint, COcaDeviceAddress(found.m_remId, IFC_First).addressKey())));
    }
    void alive(int i)
    {
        const OcaSessionsHeard heard { { session(i), clock.elapsed() } };
        QVERIFY(QMetaObject::invokeMethod(lib, "onDeviceSessionsAlive", Qt::DirectConnection,
                                          Q_ARG(OcaSessionsHeard, heard)));
    }

    OcaLibRig rig { false };
    COcaLib *lib = nullptr;
    DeviceUniqueId lastId = 0;
    // Started with the layer, as near its own clock as the test gets.
    QElapsedTimer clock;
};

} // namespace

class TestOcaLibServiceDrops : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void answeringLosses_data();
    void answeringLosses();

private:
    std::unique_ptr<CRemoteDriver> m_remote;
};

void TestOcaLibServiceDrops::initTestCase()
{
    registerOcaLibMetaTypes();
    COcaLib::testHooks().dropGraceMs = 20;
    QString why;
    m_remote = openShippingDriver(&why);
    QVERIFY2(m_remote, qPrintable(why));
}

void TestOcaLibServiceDrops::cleanupTestCase()
{
    COcaLib::testHooks() = COcaLib::TestHooks();
    m_remote.reset();
}

void TestOcaLibServiceDrops::answeringLosses_data()
{
    QTest::addColumn<bool>("keepAlives");
    QTest::addColumn<int>("lost");
    QTest::addColumn<bool>("reported");
    QTest::newRow("five answering: reported") << true << 5 << true;
    QTest::newRow("seven answering: reported once, all seven") << true << 7 << true;
    QTest::newRow("four answering: not yet") << true << 4 << false;
    QTest::newRow("five silent (no keep-alive): not reported") << false << 5 << false;
}

void TestOcaLibServiceDrops::answeringLosses()
{
    QFETCH(bool, keepAlives);
    QFETCH(int, lost);
    QFETCH(bool, reported);
    Drops drops(m_remote.get());
    QSignalSpy spy(drops.lib, &COcaLib::servicesDropped);
    for (int i = 1; i <= Amplifiers && keepAlives; ++i) {
        drops.alive(i);
    }
    if (reported) {
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral(
                                 "^The DNS-SD daemon dropped %1 amplifiers that still answer from "
                                 "10 services found: its record cache is probably too small")
                                                    .arg(lost)));
    }
    for (int i = 1; i <= lost; ++i) {
        drops.invoke("onDeviceLost", i);
    }
    // Nothing before the grace period; then once, with every loss counted. Without enough
    // answering losses nothing waits for the grace period.
    QCOMPARE(spy.size(), 0);
    const QString name = drops.lib->interfaceList().name(IFC_First);
    if (reported) {
        QTRY_COMPARE(spy.size(), 1);
        QCOMPARE(spy.first(), QVariantList({ name, lost }));
        // A further loss changes the number only.
        drops.alive(lost + 1);
        drops.invoke("onDeviceLost", lost + 1);
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.last(), QVariantList({ name, lost + 1 }));
        ++lost;
    }
    // Lost as before: timed out, no longer seen, the session closed.
    for (int i = 1; i <= lost; ++i) {
        AOcaDevice *device = drops.lib->deviceList().device(DeviceUniqueId(i));
        QVERIFY(device);
        QVERIFY(!device->isServiceSeen());
        QVERIFY(device->states().testFlag(OcaDeviceTimedOut));
        QCOMPARE(device->sessionId(), OcaLibSessionId(0));
    }
    if (!reported) {
        return;
    }
    // Every one back: the report goes (0).
    for (int i = 1; i <= lost; ++i) {
        drops.invoke("onDeviceFound", i);
    }
    QCOMPARE(spy.last(), QVariantList({ name, 0 }));
}

QTEST_GUILESS_MAIN(TestOcaLibServiceDrops)
#include "tst_ocalibservicedrops.moc"
