// Our controller's proxies against oca-test-device on 127.0.0.1: each answer equals what the
// same call gives in-process on session 1, blocking and Begin/End, from four threads on two
// sessions.

#include "OcaBlock.h"
#include "OcaCommandHandlerController.h"
#include "OcaNetworkProxy.h"
#include "OcaRootProxy.h"
#include "OcaTestDeviceProcess.h"
#include "Ocp1ConnectParameters.h"
#include "Ocp1TestStack.h"
#include "Ocp1Wait.h"
#include "RecordingLogSink.h"
#include "TsanQtSuppressions.h"

#include <QtTest>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {
constexpr std::uint32_t RootBlockONo = 100;
constexpr std::uint32_t NetworkONo = 9000;

class AsyncWaiter : public OcaCommandHandlerController::IAsyncDelegate
{
public:
    void CommandCallback(unsigned int, void *) override { ++calls; }
    std::atomic<int> calls { 0 };
};

// Our controller with its own network 9000, connected twice to the test device. Its pools
// are unbounded: a bounded pool keeps only two buffers beside those of its messages, so
// concurrent calls would be refused for want of a buffer.
struct Controller
{
    static Ocp1TestStack::Options options()
    {
        Ocp1TestStack::Options options;
        options.connections = 0;
        options.commands = 0;
        options.notifications = 0;
        return options;
    }
    explicit Controller(quint16 port)
        : stack(sink, options(), true)
    {
        const Ocp1ConnectParameters parameters(OcaString("127.0.0.1"), port,
                                               SocketNetworkProtocolIPv4, nullptr, OcaString(""),
                                               false, OcaString(""));
        for (std::uint16_t &session : sessions) {
            session = stack.controller().Connect(NetworkONo, parameters);
        }
    }
    ~Controller()
    {
        for (std::uint16_t session : sessions) {
            if (session > 1) {
                stack.controller().Disconnect(session);
            }
        }
    }

    RecordingLogSink sink;
    Ocp1TestStack stack;
    std::uint16_t sessions[2] = { 0, 0 };
};
} // namespace

class TestOcaProxyLoopback : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void answersMatchTheLocalDevice();
    void labelRoundTrip();
    void fourThreadsTwoSessions();

private:
    std::unique_ptr<OcaTestDeviceProcess> m_device;
    std::unique_ptr<Controller> m_controller;
};

void TestOcaProxyLoopback::init()
{
    const QString missing = OcaTestDeviceProcess::missing();
    if (!missing.isEmpty()) {
        QSKIP(qPrintable(missing));
    }
    m_device.reset(new OcaTestDeviceProcess);
    const quint16 port = m_device->start();
    QVERIFY(port != 0);
    m_controller.reset(new Controller(port));
    QVERIFY(m_controller->stack.started());
    QVERIFY(m_controller->sessions[0] > 1);
    QVERIFY(m_controller->sessions[1] > 1);
    QVERIFY(m_controller->sessions[0] != m_controller->sessions[1]);
}

void TestOcaProxyLoopback::cleanup()
{
    m_controller.reset();
    if (m_device) {
        QVERIFY2(m_device->stop(), m_device->log().constData());
    }
    m_device.reset();
}

// The device runs the same stack as ours: session 1 (in-process) is the reference.
void TestOcaProxyLoopback::answersMatchTheLocalDevice()
{
    const std::uint16_t session = m_controller->sessions[0];
    OcaClassIdentification local;
    OcaClassIdentification remote;
    QCOMPARE(OcaRootProxy::GetClassIdentification(1, RootBlockONo, local), OCASTATUS_OK);
    QCOMPARE(OcaRootProxy::GetClassIdentification(session, RootBlockONo, remote), OCASTATUS_OK);
    QVERIFY(remote.GetClassID() == local.GetClassID());
    QCOMPARE(remote.GetClassVersion(), local.GetClassVersion());

    OcaString role;
    QCOMPARE(OcaRootProxy::GetRole(session, RootBlockONo, role), OCASTATUS_OK);
    QCOMPARE(role.GetText(), std::string("RootBlock"));

    OcaNetworkLinkType localLink {};
    OcaNetworkLinkType remoteLink {};
    QCOMPARE(OcaNetworkProxy::GetLinkType(1, NetworkONo, localLink), OCASTATUS_OK);
    QCOMPARE(OcaNetworkProxy::GetLinkType(session, NetworkONo, remoteLink), OCASTATUS_OK);
    QCOMPARE(int(remoteLink), int(localLink));

    OcaList<std::uint32_t> localPorts;
    OcaList<std::uint32_t> remotePorts;
    remotePorts.Add(4711);
    QCOMPARE(OcaNetworkProxy::GetMediaPorts(1, NetworkONo, localPorts), OCASTATUS_OK);
    QCOMPARE(OcaNetworkProxy::GetMediaPorts(session, NetworkONo, remotePorts), OCASTATUS_OK);
    QVERIFY(remotePorts == localPorts);

    // An object the device does not have.
    QCOMPARE(OcaRootProxy::GetRole(session, 77777, role), OCASTATUS_BAD_ONO);
    QCOMPARE(role.GetText(), std::string("RootBlock"));
}

void TestOcaProxyLoopback::labelRoundTrip()
{
    const std::uint16_t session = m_controller->sessions[1];
    QCOMPARE(OcaNetworkProxy::SetLabel(session, NetworkONo, OcaString("Stage left")),
             OCASTATUS_OK);
    OcaString label;
    QCOMPARE(OcaNetworkProxy::GetLabel(m_controller->sessions[0], NetworkONo, label),
             OCASTATUS_OK);
    QCOMPARE(label.GetText(), std::string("Stage left"));
    // Our own network object kept its label.
    OcaString ours;
    QCOMPARE(OcaNetworkProxy::GetLabel(1, NetworkONo, ours), OCASTATUS_OK);
    QVERIFY(ours.GetText() != "Stage left");
    QCOMPARE(OcaNetworkProxy::SetLabel(session, NetworkONo, OcaString("")), OCASTATUS_OK);
    QCOMPARE(OcaNetworkProxy::GetLabel(session, NetworkONo, label), OCASTATUS_OK);
    QCOMPARE(label.GetText(), std::string());
}

// Blocking calls from two threads and Begin/End from two more, spread over both sessions.
void TestOcaProxyLoopback::fourThreadsTwoSessions()
{
    std::atomic<int> good { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        const std::uint16_t session = m_controller->sessions[t % 2];
        threads.emplace_back([&good, t, session] {
            for (int i = 0; i < 100; ++i) {
                OcaString role;
                if (t < 2) {
                    if (OcaRootProxy::GetRole(session, RootBlockONo, role) == OCASTATUS_OK &&
                        role.GetText() == "RootBlock") {
                        ++good;
                    }
                    continue;
                }
                AsyncWaiter waiter;
                std::uint32_t handle = 0;
                if (OcaRootProxy::BeginGetRole(session, RootBlockONo, handle, waiter, nullptr) &&
                    Ocp1WaitFor([&] { return waiter.calls.load() == 1; }) &&
                    OcaRootProxy::EndGetRole(session, handle, role) == OCASTATUS_OK &&
                    role.GetText() == "RootBlock") {
                    ++good;
                }
            }
        });
    }
    for (auto &thread : threads) {
        thread.join();
    }
    QCOMPARE(good.load(), 400);
}

QTEST_GUILESS_MAIN(TestOcaProxyLoopback)
#include "tst_ocaproxyloopback.moc"
