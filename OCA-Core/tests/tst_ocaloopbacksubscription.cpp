// Our controller subscribes to our own device over loopback: the device manager's property
// changes reach a local event handler over TCP (Reliable) and UDP (Fast), and a closed
// connection leaves no subscription behind.

#include "OcaBlock.h"
#include "OcaCommandHandlerController.h"
#include "OcaEventHandler.h"
#include "OcaRootProxy.h"
#include "OcaSubscriptionManager.h"
#include "OcaTestObjects.h"
#include "Ocp1ConnectParameters.h"
#include "Ocp1Network.h"
#include "Ocp1NetworkAddress.h"
#include "Ocp1TestStack.h"
#include "Ocp1Wait.h"
#include "RecordingLogSink.h"

#include <QtTest>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace {
constexpr std::uint32_t DeviceManagerONo = 1;
constexpr std::uint32_t SubscriptionManagerONo = 4;
constexpr std::uint32_t HandlerONo = 9500;
OcaMethodID const AddSubscriptionMethod(3, 1);
OcaMethodID const SetDeviceNameMethod(3, 5);

bool Contains(std::vector<unsigned char> const &bytes, std::string const &text)
{
    return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}
} // namespace

class TestOcaLoopbackSubscription : public QObject
{
    Q_OBJECT

private slots:
    void deviceNameReachesSubscriber_data();
    void deviceNameReachesSubscriber();
};

void TestOcaLoopbackSubscription::deviceNameReachesSubscriber_data()
{
    QTest::addColumn<bool>("fast");
    QTest::newRow("reliable over TCP") << false;
    QTest::newRow("fast over UDP") << true;
}

void TestOcaLoopbackSubscription::deviceNameReachesSubscriber()
{
    QFETCH(bool, fast);
    RecordingLogSink sink;
    Ocp1TestStack stack(sink, Ocp1TestStack::Options(), true);
    QVERIFY(stack.started());
    TestEventHandler handler(HandlerONo);
    QVERIFY(OcaBlock::GetRootBlock()->AddObject(handler));
    std::uint16_t udpPort = 0;
    if (fast) {
        QVERIFY(stack.network().OpenUdpNotificationSocket(0));
        udpPort = stack.network().GetUdpNotificationSocketPort();
    }

    // Our controller connects to our own listen port.
    const Ocp1ConnectParameters parameters(OcaString("127.0.0.1"), stack.listenPort(),
                                           SocketNetworkProtocolIPv4, nullptr, OcaString(""),
                                           false, OcaString(""));
    const std::uint16_t session = stack.controller().Connect(9000, parameters);
    QVERIFY(session >= 2);
    const OcaNetworkAddress destination =
        fast ? OcaNetworkAddress(Ocp1NetworkAddress(OcaString("127.0.0.1"), udpPort))
             : OcaNetworkAddress();
    std::tuple<> none;
    QCOMPARE(OcaRootProxy::SendCommandWithResponse(
                 session, SubscriptionManagerONo, AddSubscriptionMethod,
                 std::make_tuple(OcaEvent(DeviceManagerONo, OcaEventID(1, 1)),
                                 OcaMethod(HandlerONo, OcaEventHandler::GetOnEventMethodID()),
                                 OcaBlob(),
                                 fast ? OCANOTIFICATIONDELIVERYMODE_FAST
                                      : OCANOTIFICATIONDELIVERYMODE_RELIABLE,
                                 destination),
                 none),
             OCASTATUS_OK);
    QCOMPARE(OcaSubscriptionManager::GetInstance()->GetControllerCount(), std::size_t(1));

    QCOMPARE(OcaRootProxy::SendCommandWithResponse(session, DeviceManagerONo, SetDeviceNameMethod,
                                                   std::make_tuple(OcaString("Loopback amp")),
                                                   none),
             OCASTATUS_OK);
    QVERIFY(Ocp1WaitFor([&] { return handler.calls > 0; }, 2000));
    QVERIFY(Ocp1WaitFor([&] { return Contains(handler.lastBytes, "Loopback amp"); }, 2000));
    QCOMPARE(handler.lastEmitter, DeviceManagerONo);

    // Closing the connection ends the device's session: its subscription goes, and a later
    // change is sent to nobody.
    QVERIFY(stack.network().Disconnect(session));
    QVERIFY(Ocp1WaitFor(
        [] { return OcaSubscriptionManager::GetInstance()->GetControllerCount() == 0; }, 2000));
    const int calls = handler.calls;
    QCOMPARE(OcaRootProxy::SendCommandWithResponse(1, DeviceManagerONo, SetDeviceNameMethod,
                                                   std::make_tuple(OcaString("After close")),
                                                   none),
             OCASTATUS_OK);
    QTest::qWait(100);
    QCOMPARE(handler.calls, calls);
    QVERIFY(!sink.contains("SendNotification failed"));
    QVERIFY(!sink.contains("failed to send"));
    OcaBlock::GetRootBlock()->RemoveObject(HandlerONo);
}

QTEST_GUILESS_MAIN(TestOcaLoopbackSubscription)
#include "tst_ocaloopbacksubscription.moc"
