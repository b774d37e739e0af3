// Device connections through the connect thread against simulated amplifiers on loopback.

#include "COcaConnectionLostDelegate.h"
#include "COcaDeviceConnectThread.h"
#include "COcaDeviceList.h"
#include "COcaDriver.h"
#include "COcaLib.h"
#include "LoopbackConnect.h"
#include "SimProcess.h"

#include "CRemoteDriver.h"
#include "CqvOcaWinkActuatorProxy.h"
#include "dataTypes/CException.h"

#include "OcaCommandHandlerController.h"
#include "Ocp1TestStack.h"
#include "RecordingLogSink.h"

#include <QtTest>

#include <memory>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace quorvel::RemLib::OcaLib;
using quorvel::CoreLib::DataTypes::CRemId;
using quorvel::RemLib::RemoteDriver::CRemoteDriver;

namespace {
constexpr int Tick = 300;

// "Status_Wink" of the simulated amplifiers.
constexpr quint32 WinkOno = 0x10000302;

// Whether the session still reaches its amplifier (the wink actuator answers).
bool answers(OcaLibSessionId session)
{
    std::uint16_t word = 0;
    return CqvOcaWinkActuatorProxy::GetWink(session, WinkOno, word) == OCASTATUS_OK;
}

// A TCP listener on 127.0.0.1 at a port (0: any); closed with the object.
class Listener
{
public:
    explicit Listener(quint16 port = 0)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int one = 1;
        ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        socklen_t length = sizeof(address);
        if (::bind(m_fd, reinterpret_cast<sockaddr *>(&address), length) == 0 &&
            ::listen(m_fd, 4) == 0 &&
            ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&address), &length) == 0) {
            m_port = ntohs(address.sin_port);
        }
    }
    ~Listener() { ::close(m_fd); }
    Listener(const Listener &) = delete;
    Listener &operator=(const Listener &) = delete;
    quint16 port() const { return m_port; }

private:
    int m_fd = -1;
    quint16 m_port = 0;
};
} // namespace

class TestOcaConnect : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void connectsAndSetsTheSource();
    void vetoKeepsTheSource();
    void refusedPortRetriedAtTheTick();
    void failureReasonUntilConnected();
    void requestAfterAnIdleTick();
    void skipFlag();
    void resultForUnknownIdClosesTheSession();
    void connectionEstablishedAndLost();
    void establishedBeforeTheResult();
    void dispatchTimerRestsWhileNothingWaits();
    void realIdleInterval();
    void lostAloneTimesOut();
    void secondRequestKeepsTheSession();
    void lostAmplifierOfTwo_data();
    void lostAmplifierOfTwo();

private:
    // A list with one device (id 1) at the given port.
    std::unique_ptr<COcaDeviceList> listWith(quint16 port) const
    {
        auto list = std::make_unique<COcaDeviceList>(nullptr, nullptr);
        QObject::connect(list.get(), &COcaDeviceList::requestNewDeviceId,
                         [](DeviceUniqueId &id) { id = 1; });
        COcaDeviceIdent ident;
        ident.m_guid = 0xA7000209;
        ident.m_remId = CRemId(1, 5);
        ident.m_ipAddress = QStringLiteral("127.0.0.1");
        ident.m_port = port;
        DeviceUniqueId id = 0;
        list->add(COcaDeviceAddress(ident.m_remId, IFC_First), ident, id, OcaDeviceSourceFound);
        list->startConnectThread(&m_stack->network(), const_cast<IdleBrowser *>(&m_browser));
        return list;
    }

    SimProcess m_device { SimProcess::ocaDevice(),
                          SimProcess::ampArguments(QStringLiteral("Pessa"),
                                                   QStringLiteral("1.05")) };
    RecordingLogSink m_sink;
    std::unique_ptr<Ocp1TestStack> m_stack;
    IdleBrowser m_browser;
    quint16 m_port = 0;
};

void TestOcaConnect::initTestCase()
{
    const QString missing = SimProcess::missingOcaDevice();
    if (!missing.isEmpty()) {
        QSKIP(qPrintable(missing));
    }
    registerOcaLibMetaTypes();
    m_port = m_device.startPorts().value(0);
    QVERIFY2(m_port != 0, m_device.log().constData());
    m_stack = std::make_unique<Ocp1TestStack>(m_sink, Ocp1TestStack::Options());
    QVERIFY(m_stack->started());
    QVERIFY(COcaLib::createInstance(nullptr, nullptr));
    COcaDeviceConnectThread::setIdleIntervalForTests(Tick);
}

void TestOcaConnect::cleanupTestCase()
{
    COcaDeviceConnectThread::setIdleIntervalForTests(COcaDeviceConnectThread::DefaultIdleInterval);
    COcaLib::freeInstance();
    m_stack.reset();
    if (m_port != 0) {
        QVERIFY2(m_device.stop(), m_device.log().constData());
    }
}

void TestOcaConnect::connectsAndSetsTheSource()
{
    auto list = listWith(m_port);
    QSignalSpy changed(list.get(), &COcaDeviceList::deviceSourceChanged);
    QVERIFY(list->connectToDevice(1, false));
    QTRY_VERIFY_WITH_TIMEOUT(list->device(1)->sessionId() > 1, 5000);
    QCOMPARE(list->source(1), OcaDeviceSourceConnected);
    QCOMPARE(list->deviceId(list->device(1)->sessionId()), DeviceUniqueId(1));
    QCOMPARE(changed.size(), 1);
    // The source travels as a registered type (the remote library queues these signals).
    QCOMPARE(changed.at(0).at(1).value<OcaDeviceSource>(), OcaDeviceSourceFound);
    QCOMPARE(changed.at(0).at(2).value<OcaDeviceSource>(), OcaDeviceSourceConnected);
    QVERIFY(!list->connectToDevice(7, false));
    QVERIFY(list->disconnectFromDevice(1));
    QCOMPARE(list->device(1)->sessionId(), OcaLibSessionId(0));
    QVERIFY(!list->disconnectFromDevice(1));
}

void TestOcaConnect::vetoKeepsTheSource()
{
    auto list = listWith(m_port);
    QObject::connect(list.get(), &COcaDeviceList::deviceSourceChanging,
                     [](DeviceUniqueId, uint, OcaDeviceSource, OcaDeviceSource, bool &accept) {
                         accept = false;
                     });
    QSignalSpy changed(list.get(), &COcaDeviceList::deviceSourceChanged);
    QVERIFY(list->connectToDevice(1, false));
    QTRY_VERIFY_WITH_TIMEOUT(list->device(1)->sessionId() > 1, 5000);
    QCOMPARE(list->source(1), OcaDeviceSourceFound);
    QCOMPARE(changed.size(), 0);
    list->disconnectFromDevice(1);
}

void TestOcaConnect::refusedPortRetriedAtTheTick()
{
    // Ports nobody listens on: the first attempts fail at once, the retries wait for the tick,
    // which tries every failed request again in the order they came.
    auto list = listWith(1);
    QObject::connect(list.get(), &COcaDeviceList::requestNewDeviceId,
                     [](DeviceUniqueId &id) { id = 2; });
    COcaDeviceIdent other = list->device(1)->ident();
    other.m_remId = CRemId(1, 6);
    other.m_port = 2;
    DeviceUniqueId id = 0;
    QCOMPARE(
        list->add(COcaDeviceAddress(other.m_remId, IFC_First), other, id, OcaDeviceSourceFound), 0);
    QCOMPARE(id, DeviceUniqueId(2));
    QSignalSpy results(
        list->connectThread(),
        qOverload<DeviceUniqueId, OcaLibSessionId, bool>(&COcaDeviceConnectThread::connectResult));
    QSignalSpy retries(list.get(), qOverload<DeviceUniqueId>(&COcaDeviceList::deviceRetryConnect));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(list->connectToDevice(2, false));
    QVERIFY(list->connectToDevice(1, false));
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 2, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(retries.size(), 2, 2000);
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 4, 5000);
    QVERIFY(clock.elapsed() >= Tick - 50);
    QList<DeviceUniqueId> order;
    for (const QList<QVariant> &result : qAsConst(results)) {
        order << result.at(0).value<DeviceUniqueId>();
        QCOMPARE(result.at(1).value<OcaLibSessionId>(), OcaLibSessionId(0));
    }
    QCOMPARE(order, (QList<DeviceUniqueId> { 2, 1, 2, 1 }));
    QCOMPARE(list->device(1)->sessionId(), OcaLibSessionId(0));
}

// A device whose port refuses is told once (the retries fail the same way), and its reason is
// cleared when a retry connects; the reasons travel queued as a registered type.
void TestOcaConnect::failureReasonUntilConnected()
{
    quint16 port = 0;
    {
        const Listener probe;
        port = probe.port();
    }
    QVERIFY(port != 0);
    auto list = listWith(port);
    QSignalSpy reasons(list.get(), &COcaDeviceList::deviceConnectFailureChanged);
    QSignalSpy retries(list.get(), qOverload<DeviceUniqueId>(&COcaDeviceList::deviceRetryConnect));
    QVERIFY(list->connectToDevice(1, false));
    QTRY_COMPARE_WITH_TIMEOUT(retries.size(), 2, 5000);
    QCOMPARE(reasons.size(), 1);
    QCOMPARE(reasons.at(0).at(0).value<DeviceUniqueId>(), DeviceUniqueId(1));
    QVERIFY(reasons.at(0).at(1).value<OcaConnectFailure>() == OcaConnectFailure::Refused);
    QVERIFY(list->device(1)->connectFailure() == OcaConnectFailure::Refused);
    QCOMPARE(list->source(1), OcaDeviceSourceFound);

    const Listener device(port);
    QCOMPARE(device.port(), port);
    QTRY_VERIFY_WITH_TIMEOUT(list->device(1)->sessionId() > 1, 5000);
    QCOMPARE(reasons.size(), 2);
    QVERIFY(reasons.at(1).at(1).value<OcaConnectFailure>() == OcaConnectFailure::None);
    QVERIFY(list->device(1)->connectFailure() == OcaConnectFailure::None);
    list->disconnectFromDevice(1);
}

void TestOcaConnect::requestAfterAnIdleTick()
{
    auto list = listWith(m_port);
    QTest::qWait(2 * Tick); // ticks with nothing pending stop the tick, not the thread
    QVERIFY(list->connectThread()->isRunning());
    QVERIFY(list->connectToDevice(1, false));
    QTRY_VERIFY_WITH_TIMEOUT(list->device(1)->sessionId() > 1, 5000);
    list->disconnectFromDevice(1);
}

void TestOcaConnect::skipFlag()
{
    auto list = listWith(m_port);
    list->connectThread()->setSkipAllRequests(true);
    QSignalSpy results(
        list->connectThread(),
        qOverload<DeviceUniqueId, OcaLibSessionId, bool>(&COcaDeviceConnectThread::connectResult));
    QVERIFY(list->connectToDevice(1, false));
    QTest::qWait(300);
    QCOMPARE(results.size(), 0);
    QCOMPARE(list->device(1)->sessionId(), OcaLibSessionId(0));
}

void TestOcaConnect::resultForUnknownIdClosesTheSession()
{
    auto list = listWith(m_port);
    const Ocp1ConnectParameters parameters = loopbackParameters(m_port);
    const OcaLibSessionId session = m_stack->controller().Connect(9000, parameters);
    QVERIFY(session > 1);
    QSignalSpy dropped(
        list.get(), qOverload<DeviceUniqueId>(&COcaDeviceList::deviceRemoveFromRemainingConnect));
    list->onDeviceConnectResult(DeviceUniqueId(9), session, false);
    QCOMPARE(dropped.size(), 1);
    QVERIFY(!answers(0));
    QTRY_VERIFY_WITH_TIMEOUT(!answers(session), 5000);
    list->onDeviceConnectResult(DeviceUniqueId(0), session, false); // id 0: ignored
    QCOMPARE(dropped.size(), 1);

    // The same for an IP address without a conflict device.
    const OcaLibSessionId second = m_stack->controller().Connect(9000, parameters);
    QVERIFY(second > 1);
    QSignalSpy droppedIp(list.get(),
                         qOverload<QString>(&COcaDeviceList::deviceRemoveFromRemainingConnect));
    list->onDeviceConnectResult(QStringLiteral("127.0.0.9"), second, false);
    QCOMPARE(droppedIp.size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!answers(second), 5000);
}

void TestOcaConnect::connectionEstablishedAndLost()
{
    auto list = listWith(m_port);
    QVERIFY(list->connectToDevice(1, false));
    QTRY_VERIFY_WITH_TIMEOUT(list->device(1)->sessionId() > 1, 5000);
    const OcaLibSessionId session = list->device(1)->sessionId();
    list->setTimeoutByHandle(1, true);
    list->onDeviceConnectionEstablished(session);
    QVERIFY(list->isDispatching());
    QCOMPARE(list->state(1), OcaDeviceStates());
    list->onDeviceConnectionLost(session);
    QCOMPARE(list->state(1), OcaDeviceStates(OcaDeviceTimedOut));
    QCOMPARE(list->device(1)->sessionId(), OcaLibSessionId(0));
    QCOMPARE(list->deviceId(session), DeviceUniqueId(0));
    QVERIFY(!list->isDispatching());
}

void TestOcaConnect::establishedBeforeTheResult()
{
    // The OCA thread reports the session up before the connect thread's result is handled:
    // the result still clears the time-out and starts the dispatch run, and a value changed
    // afterwards comes out.
    auto list = listWith(m_port);
    const OcaLibSessionId session =
        m_stack->controller().Connect(9000, loopbackParameters(m_port));
    QVERIFY(session > 1);
    list->setTimeoutByHandle(1, true);
    list->onDeviceConnectionEstablished(session);
    QVERIFY(!list->isDispatching());
    list->onDeviceConnectResult(DeviceUniqueId(1), session, false);
    QCOMPARE(list->deviceId(session), DeviceUniqueId(1));
    QVERIFY(list->isDispatching());
    QCOMPARE(list->state(1), OcaDeviceStates());

    QSignalSpy values(list.get(), &COcaDeviceList::deviceValueChanged);
    list->onDeviceValueChanged(1, WinkOno, QVariant());
    QTRY_COMPARE_WITH_TIMEOUT(values.size(), 1, 5000);
    QCOMPARE(values.at(0).at(1).toUInt(), WinkOno);
    QVERIFY(list->disconnectFromDevice(1));
    QVERIFY(!list->isDispatching());
}

void TestOcaConnect::dispatchTimerRestsWhileNothingWaits()
{
    // With a session up, the 1 ms run goes only while a change waits: a change on the list's
    // thread or on another (the OCA thread's notifications) starts it, and it stops once the
    // change is out.
    auto list = listWith(m_port);
    const OcaLibSessionId session =
        m_stack->controller().Connect(9000, loopbackParameters(m_port));
    QVERIFY(session > 1);
    list->onDeviceConnectResult(DeviceUniqueId(1), session, false);
    QVERIFY(list->isDispatching());
    QVERIFY(!list->isDispatchTimerActive());
    QSignalSpy values(list.get(), &COcaDeviceList::deviceValueChanged);
    list->onDeviceValueChanged(1, WinkOno, QVariant());
    QVERIFY(list->isDispatchTimerActive());
    QTRY_COMPARE_WITH_TIMEOUT(values.size(), 1, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!list->isDispatchTimerActive(), 5000);

    std::unique_ptr<QThread> notifier(QThread::create([&list] { list->onDeviceValueChanged(1, WinkOno, QVariant()); }));
    notifier->start();
    QVERIFY(notifier->wait(5000));
    QTRY_COMPARE_WITH_TIMEOUT(values.size(), 2, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!list->isDispatchTimerActive(), 5000);
    QCOMPARE(values.size(), 2);
    QVERIFY(list->disconnectFromDevice(1));
    QVERIFY(!list->isDispatching());
}

void TestOcaConnect::realIdleInterval()
{
    // Once with the shipping interval of 10 s: the retry comes with the first tick.
    COcaDeviceConnectThread::setIdleIntervalForTests(COcaDeviceConnectThread::DefaultIdleInterval);
    auto list = listWith(1);
    QSignalSpy results(
        list->connectThread(),
        qOverload<DeviceUniqueId, OcaLibSessionId, bool>(&COcaDeviceConnectThread::connectResult));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(list->connectToDevice(1, false));
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 5000);
    QTest::qWait(1000);
    QCOMPARE(results.size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 2, 15000);
    QVERIFY(clock.elapsed() >= 9500);
    COcaDeviceConnectThread::setIdleIntervalForTests(Tick);
}

void TestOcaConnect::secondRequestKeepsTheSession()
{
    // Two requests for one device (found, then asked again) open two connections: the device
    // keeps one session, the other is closed and nothing stale stays in the session table.
    auto list = listWith(m_port);
    QSignalSpy results(
        list->connectThread(),
        qOverload<DeviceUniqueId, OcaLibSessionId, bool>(&COcaDeviceConnectThread::connectResult));
    QVERIFY(list->connectToDevice(1, false));
    QVERIFY(list->connectToDevice(1, false));
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 2, 5000);
    QTest::qWait(100); // both results handled
    const OcaLibSessionId kept = list->device(1)->sessionId();
    QVERIFY(kept > 1);
    QList<OcaLibSessionId> sessions;
    for (const QList<QVariant> &result : qAsConst(results)) {
        sessions << result.at(1).value<OcaLibSessionId>();
    }
    QCOMPARE(sessions.size(), 2);
    QVERIFY(sessions.contains(kept));
    const OcaLibSessionId other = sessions.at(0) == kept ? sessions.at(1) : sessions.at(0);
    QVERIFY(other > 1 && other != kept);
    QCOMPARE(list->deviceId(kept), DeviceUniqueId(1));
    QCOMPARE(list->deviceId(other), DeviceUniqueId(0));
    QTRY_VERIFY_WITH_TIMEOUT(!answers(other), 5000);
    QVERIFY(answers(kept));
    // A failed duplicate neither drops the session nor asks for a retry.
    QSignalSpy retries(list.get(), qOverload<DeviceUniqueId>(&COcaDeviceList::deviceRetryConnect));
    list->onDeviceConnectResult(DeviceUniqueId(1), OcaLibSessionId(0), false);
    QCOMPARE(list->device(1)->sessionId(), kept);
    QCOMPARE(retries.size(), 0);
    QVERIFY(list->disconnectFromDevice(1));
}

void TestOcaConnect::lostAloneTimesOut()
{
    // An amplifier without a conflict device goes away: the stack's loss marks it timed out.
    SimProcess amp(SimProcess::ocaDevice(),
                   SimProcess::ampArguments(QStringLiteral("Pessa"), QStringLiteral("1.07")));
    const quint16 port = amp.startPorts().value(0);
    QVERIFY2(port != 0, amp.log().constData());
    auto list = listWith(port);
    COcaConnectionLostDelegate lost;
    QObject::connect(&lost, &COcaConnectionLostDelegate::connectionLost, list.get(),
                     &COcaDeviceList::onDeviceConnectionLost, Qt::QueuedConnection);
    QVERIFY(m_stack->controller().RegisterConnectionLostEventHandler(&lost));
    const auto unregister = qScopeGuard(
        [this, &lost] { m_stack->controller().UnregisterConnectionLostEventHandler(&lost); });
    QVERIFY(list->connectToDevice(1, false));
    QTRY_VERIFY_WITH_TIMEOUT(list->device(1)->sessionId() > 1, 5000);
    const OcaLibSessionId session = list->device(1)->sessionId();
    list->onDeviceConnectionEstablished(session);
    QVERIFY(list->isDispatching());

    QVERIFY2(amp.stop(), amp.log().constData());
    QTRY_COMPARE_WITH_TIMEOUT(list->state(1), OcaDeviceStates(OcaDeviceTimedOut), 20000);
    QCOMPARE(list->device(1)->sessionId(), OcaLibSessionId(0));
    QCOMPARE(list->deviceId(session), DeviceUniqueId(0));
    QVERIFY(!list->isDispatching());
    QCOMPARE(list->count(), 1);
}

void TestOcaConnect::lostAmplifierOfTwo_data()
{
    QTest::addColumn<bool>("listedLost");
    QTest::newRow("listed one lost: the other takes its id") << true;
    QTest::newRow("conflict device lost: dropped") << false;
}

void TestOcaConnect::lostAmplifierOfTwo()
{
    QFETCH(bool, listedLost);
    // Two amplifiers under one remote id (the second a conflict device, connected by IP address)
    // over the shipping driver database, wired as the library core wires the list.
    const QStringList arguments =
        SimProcess::ampArguments(QStringLiteral("Pessa"), QStringLiteral("1.05"));
    SimProcess first(SimProcess::ocaDevice(), arguments);
    SimProcess second(SimProcess::ocaDevice(), arguments);
    const quint16 firstPort = first.startPorts().value(0);
    QVERIFY2(firstPort != 0, first.log().constData());
    const quint16 secondPort = second.startPorts().value(0);
    QVERIFY2(secondPort != 0, second.log().constData());
    std::unique_ptr<CRemoteDriver> remote;
    try {
        remote = std::make_unique<CRemoteDriver>();
    } catch (quorvel::CoreLib::CException *error) {
        delete error;
        QFAIL("the driver database did not open");
    }
    COcaDriver driver(remote.get());

    COcaDeviceList list(&driver, nullptr);
    QObject::connect(&list, &COcaDeviceList::requestNewDeviceId,
                     [](DeviceUniqueId &id) { id = 1; });
    QObject::connect(&list, qOverload<DeviceUniqueId>(&COcaDeviceList::requestDeviceConnect),
                     [&list](DeviceUniqueId id) { list.connectToDevice(id, false); });
    QObject::connect(
        &list, qOverload<QString>(&COcaDeviceList::requestDeviceConnect),
        [&list](const QString &ip) { list.connectToAddressConflictDevice(ip, false); });
    QSignalSpy reconnects(&list, qOverload<DeviceUniqueId>(&COcaDeviceList::requestDeviceConnect));
    COcaConnectionLostDelegate lost;
    QObject::connect(&lost, &COcaConnectionLostDelegate::connectionLost, &list,
                     &COcaDeviceList::onDeviceConnectionLost, Qt::QueuedConnection);
    QVERIFY(m_stack->controller().RegisterConnectionLostEventHandler(&lost));
    const auto unregister = qScopeGuard(
        [this, &lost] { m_stack->controller().UnregisterConnectionLostEventHandler(&lost); });
    list.startConnectThread(&m_stack->network(), &m_browser);

    const COcaDeviceAddress address(CRemId(1, 5), IFC_First);
    COcaDeviceIdent ident;
    ident.m_guid = 0xA7000209;
    ident.m_remId = CRemId(1, 5);
    ident.m_ipAddress = QStringLiteral("127.0.0.1");
    ident.m_port = firstPort;
    ident.m_serialNumber = QStringLiteral("1000001");
    DeviceUniqueId id = 0;
    QCOMPARE(list.add(address, ident, id, OcaDeviceSourceFound), 0);
    QVERIFY(list.connectToDevice(1, false));
    ident.m_port = secondPort;
    ident.m_serialNumber = QStringLiteral("1000002");
    QCOMPARE(list.add(address, ident, id, OcaDeviceSourceFound), 1);
    AOcaDevice *const twin = list.conflicts().findOnIpAddress(ident.m_ipAddress);
    QVERIFY(twin != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(list.device(1)->sessionId() > 1, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(twin->sessionId() > 1, 5000);
    QCOMPARE(list.addressConflictCount(1), 2);
    // A second request for the conflict device leaves it its session and closes the other.
    const OcaLibSessionId twinSession = twin->sessionId();
    QSignalSpy byAddress(
        list.connectThread(),
        qOverload<QString, OcaLibSessionId, bool>(&COcaDeviceConnectThread::connectResult));
    QVERIFY(list.connectToAddressConflictDevice(ident.m_ipAddress, false));
    QTRY_COMPARE_WITH_TIMEOUT(byAddress.size(), 1, 5000);
    const OcaLibSessionId surplus = byAddress.at(0).at(1).value<OcaLibSessionId>();
    QVERIFY(surplus > 1 && surplus != twinSession);
    QTRY_VERIFY_WITH_TIMEOUT(!answers(surplus), 5000);
    QCOMPARE(twin->sessionId(), twinSession);
    QVERIFY(answers(twinSession));
    list.onDeviceConnectResult(ident.m_ipAddress, OcaLibSessionId(0), false);
    QCOMPARE(twin->sessionId(), twinSession);

    // Our own sessions read the wink state back from each amplifier.
    const OcaLibSessionId toFirst =
        m_stack->controller().Connect(9000, loopbackParameters(firstPort));
    const OcaLibSessionId toSecond =
        m_stack->controller().Connect(9000, loopbackParameters(secondPort));
    QVERIFY(toFirst > 1 && toSecond > 1);
    const auto winkOf = [](OcaLibSessionId session) {
        std::uint16_t word = 0;
        return CqvOcaWinkActuatorProxy::GetWink(session, WinkOno, word) == OCASTATUS_OK ? int(word)
                                                                                        : -1;
    };
    QCOMPARE(winkOf(toFirst), 0);
    QVERIFY(list.wink(CRemId(1, 5), OcaWinkMode1, 20));
    QTRY_COMPARE_WITH_TIMEOUT(winkOf(toFirst), (1 << 8) | 20, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(winkOf(toSecond), (1 << 8) | 20, 5000);
    QVERIFY(!list.wink(CRemId(1, 6), OcaWinkMode1, 20));

    const OcaLibSessionId listedSession = list.device(1)->sessionId();
    if (!listedLost) {
        // The conflict device goes; the listed one keeps its identity and session.
        m_stack->controller().Disconnect(toSecond);
        QVERIFY2(second.stop(), second.log().constData());
        QTRY_COMPARE_WITH_TIMEOUT(list.addressConflictCount(1), 0, 20000);
        QVERIFY(list.conflicts().first() == nullptr);
        QCOMPARE(list.device(1)->sessionId(), listedSession);
        QCOMPARE(list.device(1)->ident().m_port, firstPort);
        QCOMPARE(reconnects.size(), 0);
        QVERIFY(list.wink(CRemId(1, 5), OcaWinkMode2, 33));
        QTRY_COMPARE_WITH_TIMEOUT(winkOf(toFirst), (2 << 8) | 33, 5000);
        list.disconnectFromDevice(1);
        m_stack->controller().Disconnect(toFirst);
        return;
    }

    // The listed amplifier goes away: its id moves to the other, which connects again.
    m_stack->controller().Disconnect(toFirst);
    QVERIFY2(first.stop(), first.log().constData());
    QTRY_COMPARE_WITH_TIMEOUT(list.addressConflictCount(1), 0, 20000);
    QVERIFY(list.conflicts().first() == nullptr);
    const COcaDeviceIdent *stored = nullptr;
    QVERIFY(list.ident(1, stored));
    QCOMPARE(stored->m_port, secondPort);
    QCOMPARE(stored->m_serialNumber, QStringLiteral("1000002"));
    QCOMPARE(reconnects.size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(list.device(1)->sessionId() > 1, 5000);
    QCOMPARE(list.deviceId(list.device(1)->sessionId()), DeviceUniqueId(1));
    QVERIFY(list.wink(CRemId(1, 5), OcaWinkMode2, 33));
    QTRY_COMPARE_WITH_TIMEOUT(winkOf(toSecond), (2 << 8) | 33, 5000);

    list.disconnectFromDevice(1);
    m_stack->controller().Disconnect(toSecond);
}

QTEST_MAIN(TestOcaConnect)
#include "tst_ocaconnect.moc"
