// The worker and subscription-manager proxies against oca-test-device --populate on loopback:
// Begin/End round trips and the main road from subscription to callback.

#include "OcaBlock.h"
#include "OcaSubscriptionManagerProxy.h"
#include "OcaTestDeviceProcess.h"
#include "OcaTestPopulation.h"
#include "OcaWorkerProxy.h"
#include "Ocp1ConnectParameters.h"
#include "Ocp1NetworkAddress.h"
#include "Ocp1TestStack.h"
#include "Ocp1Wait.h"
#include "ProxyScriptedRig.h"
#include "RecordingLogSink.h"
#include "RecordingWorkerHandlers.h"

#include <QtTest>

#include <memory>

namespace {
constexpr std::uint32_t HandlerONo = 9501;

// Waits for a Begin form's answer and hands back its handle; 0 when it did not come.
template<typename Begin> std::uint32_t answered(ProxyCallbackCounter &callback, Begin begin)
{
    std::uint32_t handle = 0;
    const int before = callback.calls.load();
    if (!begin(handle) || !Ocp1WaitFor([&] { return callback.calls.load() == before + 1; })) {
        return 0;
    }
    return handle;
}

std::vector<ProxyHookRecord> waitRecords(ProxyHookLog const &log, std::size_t count, int ms)
{
    Ocp1WaitFor([&] { return log.Records().size() >= count; }, ms);
    return log.Records();
}
} // namespace

class TestOcaWorkerProxyLoopback : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void setThenGet();
    void deviceStatusPassesThrough();
    void mainRoad();
    void sessionOneRows();

private:
    std::uint16_t connect();

    OcaTestDeviceProcess m_device;
    RecordingLogSink m_sink;
    std::unique_ptr<Ocp1TestStack> m_stack;
    std::uint16_t m_port = 0;
    std::uint16_t m_session = 0;
};

void TestOcaWorkerProxyLoopback::initTestCase()
{
    const QString missing = OcaTestDeviceProcess::missing();
    if (!missing.isEmpty()) {
        QSKIP(qPrintable(missing));
    }
    m_port = m_device.start({ "--populate" });
    QVERIFY2(m_port != 0, m_device.log().constData());
    m_stack = std::make_unique<Ocp1TestStack>(m_sink, Ocp1TestStack::Options());
    QVERIFY(m_stack->started());
    m_session = connect();
    QVERIFY(m_session > 1);
}

void TestOcaWorkerProxyLoopback::cleanupTestCase()
{
    m_stack.reset();
    if (m_session != 0) {
        QVERIFY2(m_device.stop(), m_device.log().constData());
    }
}

std::uint16_t TestOcaWorkerProxyLoopback::connect()
{
    const Ocp1ConnectParameters parameters(OcaString("127.0.0.1"), m_port,
                                           SocketNetworkProtocolIPv4, nullptr, OcaString(""),
                                           false, OcaString(""));
    return m_stack->controller().Connect(9000, parameters);
}

// Set with Begin/End, then read back with Begin/End, for every populated worker.
void TestOcaWorkerProxyLoopback::setThenGet()
{
    for (OcaTestPopulation::Row const &row : OcaTestPopulation::Rows()) {
        const std::uint32_t ono = row.objectNumber;
        ProxyCallbackCounter callback;
        OcaString label;
        std::uint32_t handle = answered(callback, [&](std::uint32_t &h) {
            return OcaWorkerProxy::BeginGetLabel(m_session, ono, h, callback, nullptr);
        });
        QVERIFY2(handle != 0, row.deviceClass);
        QCOMPARE(OcaWorkerProxy::EndGetLabel(m_session, handle, label), OCASTATUS_OK);
        QCOMPARE(label.GetText(), std::string(row.label));

        handle = answered(callback, [&](std::uint32_t &h) {
            return OcaWorkerProxy::BeginSetLabel(m_session, ono, OcaString("Set"), h, callback,
                                                 nullptr);
        });
        QCOMPARE(OcaWorkerProxy::EndSetLabel(m_session, handle), OCASTATUS_OK);
        handle = answered(callback, [&](std::uint32_t &h) {
            return OcaWorkerProxy::BeginGetLabel(m_session, ono, h, callback, nullptr);
        });
        QCOMPARE(OcaWorkerProxy::EndGetLabel(m_session, handle, label), OCASTATUS_OK);
        QCOMPARE(label.GetText(), std::string("Set"));
        QCOMPARE(OcaWorkerProxy::SetLabel(m_session, ono, OcaString(row.label)), OCASTATUS_OK);

        float latency = 0;
        QCOMPARE(OcaWorkerProxy::SetLatency(m_session, ono, 0.25f), OCASTATUS_OK);
        handle = answered(callback, [&](std::uint32_t &h) {
            return OcaWorkerProxy::BeginGetLatency(m_session, ono, h, callback, nullptr);
        });
        QCOMPARE(OcaWorkerProxy::EndGetLatency(m_session, handle, latency), OCASTATUS_OK);
        QCOMPARE(latency, 0.25f);
        OcaList<OcaPort> ports;
        ports.Add(OcaPort());
        QCOMPARE(OcaWorkerProxy::GetPorts(m_session, ono, ports), OCASTATUS_OK);
        QCOMPARE(ports.GetCount(), std::uint16_t(0));
    }
}

// A refused call answers with the device's own status, the same over the network as on the
// test process's own objects (session 1).
void TestOcaWorkerProxyLoopback::deviceStatusPassesThrough()
{
    OcaTestPopulation local;
    QVERIFY(local.Populate());
    const std::uint32_t ono = OcaTestPopulation::Find("OcaBasicActuator")->objectNumber;
    const OcaPortID missing(OCAPORTMODE_OUTPUT, 99);
    OcaString name("kept");
    const OcaStatus remote = OcaWorkerProxy::GetPortName(m_session, ono, missing, name);
    QVERIFY(remote != OCASTATUS_OK);
    QCOMPARE(OcaWorkerProxy::GetPortName(1, ono, missing, name), remote);
    QCOMPARE(name.GetText(), std::string("kept"));
    QCOMPARE(OcaWorkerProxy::DeletePort(m_session, ono, missing),
             OcaWorkerProxy::DeletePort(1, ono, missing));
    // The plain worker classes add no ports: the device's 8 comes back, the ID untouched.
    OcaPortID id(OCAPORTMODE_OUTPUT, 42);
    QCOMPARE(OcaWorkerProxy::AddPort(m_session, ono, OcaString("In"), OCAPORTMODE_INPUT, id),
             OCASTATUS_NOT_IMPLEMENTED);
    QVERIFY(id == OcaPortID(OCAPORTMODE_OUTPUT, 42));
}

// Subscribe as the device layer does, change the label on a second session: the handler hears
// it once with the first session's id and the object's number; after the removal, silence.
void TestOcaWorkerProxyLoopback::mainRoad()
{
    RecordingBasicActuatorHandler handler(HandlerONo);
    QVERIFY(OcaBlock::GetRootBlock()->AddObject(handler));
    const std::uint32_t ono = OcaTestPopulation::Find("OcaBasicActuator")->objectNumber;
    const OcaEvent event(ono, OcaRootProxy::EventHandler::GetPropertyChangedEventID());
    const OcaMethod subscriber(HandlerONo, OcaEventHandler::GetOnEventMethodID());
    ProxyCallbackCounter callback;
    std::uint32_t handle = answered(callback, [&](std::uint32_t &h) {
        return OcaSubscriptionManagerProxy::BeginAddSubscription(
            m_session, event, subscriber, OcaBlob(), OCANOTIFICATIONDELIVERYMODE_RELIABLE,
            Ocp1NetworkAddress(OcaString(""), 0), h, callback, nullptr);
    });
    QVERIFY(handle != 0);
    QCOMPARE(OcaSubscriptionManagerProxy::EndAddSubscription(m_session, handle), OCASTATUS_OK);

    const std::uint16_t second = connect();
    QVERIFY(second > 1 && second != m_session);
    QCOMPARE(OcaWorkerProxy::SetLabel(second, ono, OcaString("Road")), OCASTATUS_OK);
    auto records = waitRecords(handler, 1, 2000);
    QCOMPARE(records.size(), std::size_t(1));
    QCOMPARE(records[0].hook, std::string("OnLabelChanged"));
    QCOMPARE(records[0].text, std::string("Road"));
    QCOMPARE(records[0].changeType, int(OCAPROPERTYCHANGETYPE_CURRENT_CHANGED));
    QCOMPARE(records[0].sessionID, m_session);
    QCOMPARE(records[0].emitterONo, ono);
    QVERIFY(records[0].context.empty());

    handle = answered(callback, [&](std::uint32_t &h) {
        return OcaSubscriptionManagerProxy::BeginRemoveSubscription(m_session, event, subscriber,
                                                                    h, callback, nullptr);
    });
    QVERIFY(handle != 0);
    QCOMPARE(OcaSubscriptionManagerProxy::EndRemoveSubscription(m_session, handle), OCASTATUS_OK);
    QCOMPARE(OcaWorkerProxy::SetLabel(second, ono, OcaString("Quiet")), OCASTATUS_OK);
    QTest::qWait(500);
    QCOMPARE(handler.Records().size(), std::size_t(1));
    OcaBlock::GetRootBlock()->RemoveObject(HandlerONo);
}

// The same rows in the test process's own device answer on session 1 without a network.
void TestOcaWorkerProxyLoopback::sessionOneRows()
{
    OcaTestPopulation local;
    QVERIFY(local.Populate());
    for (OcaTestPopulation::Row const &row : OcaTestPopulation::Rows()) {
        OcaString label;
        QCOMPARE(OcaWorkerProxy::GetLabel(1, row.objectNumber, label), OCASTATUS_OK);
        QCOMPARE(label.GetText(), std::string(row.label));
        ProxyCallbackCounter callback;
        std::uint32_t handle = 0;
        QVERIFY(!OcaWorkerProxy::BeginGetLabel(1, row.objectNumber, handle, callback, nullptr));
    }
}

QTEST_GUILESS_MAIN(TestOcaWorkerProxyLoopback)
#include "tst_ocaworkerproxyloopback.moc"
