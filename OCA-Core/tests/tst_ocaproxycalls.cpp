#include "OcaAgentProxy.h"
#include "OcaLibraryProxy.h"
#include "OcaMediaClockProxy.h"
#include "OcaNetworkDanteProxy.h"
#include "RecordingProxyHandlers.h"
#include "OcaBlock.h"
#include "OcaCommandHandlerController.h"
#include "OcaNetworkProxy.h"
#include "OcaRootProxy.h"
#include "Ocp1Wait.h"
#include "ProxyLogLines.h"
#include "ProxyScriptedRig.h"
#include "ProxyTestWire.h"
#include "RecordingLogSink.h"
#include "ScriptedOcaDevice.h"

#include <QtTest>

#include <atomic>
#include <functional>
#include <thread>
#include <string>
#include <vector>

namespace {
constexpr std::uint32_t Remote = 4242;

const QString Unreadable = QStringLiteral("The response could not be unmarshaled");
} // namespace

Q_DECLARE_METATYPE(std::vector<unsigned char>)

class TestOcaProxyCalls : public QObject
{
    Q_OBJECT

private slots:
    void responseDefects_data();
    void responseDefects();
    void sessions();
    void oversizedInputs();
    void endBeforeResponse();
    void callbackSeesHandle();
    void manyCallsCreateNoLeftoverBuffer();
    void sendCommand();
    void commandBytes();
    void proxyAnswers_data();
    void proxyAnswers();
    void listsKeptOnFailure();
    void endFormsOfTheLibrary();
    void notificationThroughTheDevice();
    void wipedBuffers();
    void boundedPool();
    void manyCallsOnABoundedPool();
    void fourThreadsTwoSessions();
    void blockingCallsOnOneSessionOneAtATime();
    void blockingCallOnTheOcaThreadTimesOut();
};

// Rows: method (role: 1 string out; lock: no outputs; linktype: enum out), device status,
// answer (count and bytes, or silent), expected status and log lines.
void TestOcaProxyCalls::responseDefects_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<int>("deviceStatus");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<std::vector<unsigned char>>("answer");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QStringList>("lines");

    const auto role = ProxyWire(OcaString("Amp"));
    QTest::newRow("count below") << "role" << 0 << false << ProxyCounted(0, {}) << 6
                                 << QStringList { "Requested to read 1 parameters, but class "
                                                  "holds 0 parameters",
                                                  Unreadable };
    auto twice = role;
    twice.insert(twice.end(), role.begin(), role.end());
    QTest::newRow("count above") << "role" << 0 << false << ProxyCounted(2, twice) << 6
                                 << QStringList { "Requested to read 1 parameters, but class "
                                                  "holds 2 parameters",
                                                  Unreadable };
    QTest::newRow("no outputs, one parameter") << "lock" << 0 << false << ProxyCounted(1, { 1 })
                                               << 6 << QStringList { Unreadable };
    auto trailing = role;
    trailing.push_back(0x55);
    QTest::newRow("trailing byte") << "role" << 0 << false << ProxyCounted(1, trailing) << 6
                                   << QStringList { Unreadable };
    QTest::newRow("truncated value") << "role" << 0 << false
                                     << ProxyCounted(1, { 0, 3, 'A' }) << 6
                                     << QStringList { Unreadable };
    QTest::newRow("link type 5") << "linktype" << 0 << false << ProxyCounted(1, { 5 }) << 6
                                 << QStringList { Unreadable };
    for (int status : { 3, 7, 11 }) {
        QTest::addRow("device status %d", status)
            << "role" << status << false << ProxyCounted(0, {}) << status << QStringList {};
    }
    QTest::newRow("no answer") << "role" << 0 << true << ProxyCounted(0, {}) << 13
                               << QStringList { "timed out" };
}

// The same defects through the blocking form and through Begin/End.
void TestOcaProxyCalls::responseDefects()
{
    QFETCH(QString, method);
    QFETCH(int, deviceStatus);
    QFETCH(bool, silent);
    QFETCH(std::vector<unsigned char>, answer);
    QFETCH(int, expected);
    QFETCH(QStringList, lines);

    ProxyScriptedRig rig;
    QVERIFY(rig.attached);
    QVERIFY(rig.session > 1);
    // Only the unanswered row waits for the time-out; an answered one must not race it, as
    // the answer comes on a later pass of the OCA loop, which load can delay.
    if (silent) {
        OcaCommandHandlerController::SetResponseTimeoutForTesting(100);
    }
    const OcaMethodID id = method == "role" ? OcaMethodID(1, 5)
        : method == "lock"                 ? OcaMethodID(1, 3)
                                           : OcaMethodID(3, 1);
    ScriptedOcaDevice::Reply scripted;
    scripted.status = static_cast<OcaStatus>(deviceStatus);
    scripted.countAndBytes = answer;
    scripted.silent = silent;
    rig.device.Script(Remote, id, scripted);

    const std::uint32_t before = rig.created();
    OcaString role("kept");
    OcaNetworkLinkType linkType = OCANETWORKLINKTYPE_USB;
    auto blocking = [&]() -> OcaStatus {
        if (method == "role") {
            return OcaRootProxy::GetRole(rig.session, Remote, role);
        }
        if (method == "lock") {
            return OcaRootProxy::Lock(rig.session, Remote);
        }
        return OcaNetworkProxy::GetLinkType(rig.session, Remote, linkType);
    };
    std::size_t mark = rig.mark();
    QCOMPARE(static_cast<int>(blocking()), expected);
    auto logged = rig.linesSince(mark);
    QVERIFY2(ProxyLinesMatch(logged, lines), qPrintable(ProxyShowLines(logged)));
    QCOMPARE(role.GetText(), std::string("kept"));
    QCOMPARE(linkType, OCANETWORKLINKTYPE_USB);
    QCOMPARE(rig.created(), before);

    if (silent) {
        return; // the End form of an unanswered command is the endBeforeResponse case
    }
    ProxyCallbackCounter callback;
    std::uint32_t handle = 0;
    bool begun = method == "role"
        ? OcaRootProxy::BeginGetRole(rig.session, Remote, handle, callback, nullptr)
        : method == "lock"
        ? OcaRootProxy::BeginLock(rig.session, Remote, handle, callback, nullptr)
        : OcaNetworkProxy::BeginGetLinkType(rig.session, Remote, handle, callback, nullptr);
    QVERIFY(begun);
    QVERIFY(Ocp1WaitFor([&] { return callback.calls.load() == 1; }));
    mark = rig.mark();
    const OcaStatus ended = method == "role" ? OcaRootProxy::EndGetRole(rig.session, handle, role)
        : method == "lock" ? OcaRootProxy::EndLock(rig.session, handle)
                           : OcaNetworkProxy::EndGetLinkType(rig.session, handle, linkType);
    QCOMPARE(static_cast<int>(ended), expected);
    logged = rig.linesSince(mark);
    QVERIFY2(ProxyLinesMatch(logged, lines), qPrintable(ProxyShowLines(logged)));
    QCOMPARE(role.GetText(), std::string("kept"));
    QCOMPARE(linkType, OCANETWORKLINKTYPE_USB);
    QCOMPARE(rig.created(), before);
}

void TestOcaProxyCalls::sessions()
{
    ProxyScriptedRig rig;
    OcaString role("kept");
    QCOMPARE(OcaRootProxy::GetRole(1, 100, role), OCASTATUS_OK);
    QCOMPARE(role.GetText(), std::string("RootBlock"));
    role = OcaString("kept");
    QCOMPARE(OcaRootProxy::GetRole(1, 77777, role), OCASTATUS_DEVICE_ERROR);
    QCOMPARE(role.GetText(), std::string("kept"));

    ProxyCallbackCounter callback;
    std::uint32_t handle = 99;
    QVERIFY(!OcaRootProxy::BeginGetRole(1, 100, handle, callback, nullptr));
    QCOMPARE(handle, 99U);
    QCOMPARE(OcaRootProxy::EndGetRole(1, handle, role), OCASTATUS_DEVICE_ERROR);

    const std::uint32_t before = rig.created();
    const std::size_t mark = rig.mark();
    QCOMPARE(OcaRootProxy::GetRole(777, Remote, role), OCASTATUS_DEVICE_ERROR);
    QVERIFY(rig.linesSince(mark).empty());
    QCOMPARE(rig.created(), before);
    QCOMPARE(role.GetText(), std::string("kept"));
}

// Inputs one byte larger than the buffer: 14 and false on the network, 2 on session 1.
void TestOcaProxyCalls::oversizedInputs()
{
    ProxyScriptedRig rig;
    const unsigned int capacity = rig.device.GetMessageParameterPool()->GetBufferSize();
    const OcaString label(std::string(capacity - 1, 'x')); // plus the length field
    const QStringList lines { "Marshaled parameters (size " + QString::number(capacity + 1) +
                                  ") do not fit in internal buffer (size " +
                                  QString::number(capacity) + ")",
                              "The parameters could not be written to the parameter buffer" };
    std::size_t mark = rig.mark();
    QCOMPARE(OcaAgentProxy::SetLabel(rig.session, Remote, label), OCASTATUS_BUFFER_OVERFLOW);
    QVERIFY2(ProxyLinesMatch(rig.linesSince(mark), lines), qPrintable(ProxyShowLines(rig.linesSince(mark))));
    ProxyCallbackCounter callback;
    std::uint32_t handle = 5;
    mark = rig.mark();
    QVERIFY(!OcaAgentProxy::BeginSetLabel(rig.session, Remote, label, handle, callback, nullptr));
    QVERIFY(ProxyLinesMatch(rig.linesSince(mark), lines));
    QVERIFY(rig.device.Commands().empty());

    const OcaString local(std::string(6144 - 1, 'x'));
    QCOMPARE(OcaAgentProxy::SetLabel(1, 9500, local), OCASTATUS_DEVICE_ERROR);
    QCOMPARE(OcaAgentProxy::SetLabel(1, 100, local), OCASTATUS_DEVICE_ERROR);
}

void TestOcaProxyCalls::endBeforeResponse()
{
    ProxyScriptedRig rig;
    ScriptedOcaDevice::Reply silent;
    silent.silent = true;
    rig.device.Script(Remote, OcaMethodID(1, 5), silent);
    ProxyCallbackCounter callback;
    std::uint32_t handle = 0;
    QVERIFY(OcaRootProxy::BeginGetRole(rig.session, Remote, handle, callback, nullptr));
    QVERIFY(handle != 0);
    OcaString role("kept");
    QCOMPARE(OcaRootProxy::EndGetRole(rig.session, handle, role), OCASTATUS_PROCESSING_FAILED);
    QCOMPARE(OcaRootProxy::EndGetRole(rig.session, handle, role), OCASTATUS_PROCESSING_FAILED);
    rig.device.ScriptRawResponse(rig.session, handle, OCASTATUS_OK,
                                 ProxyCounted(1, ProxyWire(OcaString("late"))));
    const std::string unknown = "Got an unknown response handle=" + std::to_string(handle) +
        " from device (session " + std::to_string(rig.session) + ")";
    QVERIFY(Ocp1WaitFor([&] { return rig.sink.contains(unknown); }));
    QCOMPARE(role.GetText(), std::string("kept"));
    QCOMPARE(callback.calls.load(), 0);
}

// The handle variable is written before the command goes out.
void TestOcaProxyCalls::callbackSeesHandle()
{
    ProxyScriptedRig rig;
    ScriptedOcaDevice::Reply answer;
    answer.countAndBytes = ProxyCounted(1, ProxyWire(OcaString("Amp")));
    rig.device.Script(Remote, OcaMethodID(1, 5), answer);
    // Also notes the handle variable as the callback sees it.
    struct Watching : ProxyCallbackCounter
    {
        void CommandCallback(unsigned int handle, void *context) override
        {
            seenVariable = *watched;
            ProxyCallbackCounter::CommandCallback(handle, context);
        }
        std::uint32_t const *watched = nullptr;
        std::atomic<std::uint32_t> seenVariable { 0 };
    } callback;
    std::uint32_t handle = 0;
    callback.watched = &handle;
    QVERIFY(OcaRootProxy::BeginGetRole(rig.session, Remote, handle, callback, nullptr));
    QVERIFY(Ocp1WaitFor([&] { return callback.calls.load() == 1; }));
    QCOMPARE(callback.seenVariable.load(), handle);
    QCOMPARE(callback.lastHandle.load(), handle);
    OcaString role;
    QCOMPARE(OcaRootProxy::EndGetRole(rig.session, handle, role), OCASTATUS_OK);
    QCOMPARE(role.GetText(), std::string("Amp"));
}

void TestOcaProxyCalls::manyCallsCreateNoLeftoverBuffer()
{
    ProxyScriptedRig rig;
    ScriptedOcaDevice::Reply answer;
    answer.countAndBytes = ProxyCounted(1, ProxyWire(true));
    rig.device.Script(Remote, OcaMethodID(1, 2), answer);
    const std::uint32_t before = rig.created();
    for (int i = 0; i < 1000; ++i) {
        bool lockable = false;
        QCOMPARE(OcaRootProxy::GetLockable(rig.session, Remote, lockable), OCASTATUS_OK);
        QVERIFY(lockable);
    }
    QCOMPARE(rig.created(), before);
}

void TestOcaProxyCalls::sendCommand()
{
    ProxyScriptedRig rig;
    std::size_t mark = rig.mark();
    // Session 1: true although the local object refuses the method.
    QVERIFY(OcaRootProxy::SendCommand(1, 100, OcaMethodID(1, 99), std::tuple<>()));
    QVERIFY2(!rig.linesSince(mark).empty(), "the local failure is logged");
    QVERIFY(!OcaRootProxy::SendCommand(777, Remote, OcaMethodID(1, 3), std::tuple<>()));
    QVERIFY(OcaRootProxy::SendCommand(rig.session, Remote, OcaMethodID(1, 3), std::tuple<>()));
    QCOMPARE(rig.device.Commands().size(), std::size_t(1));
    // A session being disconnected takes no more commands. The OCA loop would carry out the
    // disconnection on its next pass (the session then unknown, refused on another path):
    // stopped, it leaves the session pending.
    QVERIFY(rig.stack.stopLoop());
    QVERIFY(rig.stack.controller().Disconnect(rig.session));
    QVERIFY(rig.stack.controller().FindNetwork(rig.session) != nullptr);
    mark = rig.mark();
    QVERIFY(!OcaRootProxy::SendCommand(rig.session, Remote, OcaMethodID(1, 3), std::tuple<>()));
    QVERIFY2(ProxyLinesMatch(rig.linesSince(mark),
                        { QString("Failed to find network for sessionID %1").arg(rig.session) }),
             qPrintable(ProxyShowLines(rig.linesSince(mark))));
    QCOMPARE(rig.device.Commands().size(), std::size_t(1));
}

// What the proxies put on the wire.
void TestOcaProxyCalls::commandBytes()
{
    ProxyScriptedRig rig;
    rig.device.Script(Remote, OcaMethodID(2, 2), ScriptedOcaDevice::Reply());
    QCOMPARE(OcaAgentProxy::SetLabel(rig.session, Remote, OcaString("")), OCASTATUS_OK);
    auto commands = rig.device.Commands();
    QCOMPARE(commands.size(), std::size_t(1));
    QCOMPARE(commands[0].level, std::uint16_t(2));
    QCOMPARE(commands[0].index, std::uint16_t(2));
    QCOMPARE(commands[0].count, static_cast<unsigned char>(1));
    QCOMPARE(commands[0].bytes, (std::vector<unsigned char> { 0, 0 }));

    for (auto id : { OcaMethodID(3, 7), OcaMethodID(3, 9), OcaMethodID(4, 1) }) {
        ScriptedOcaDevice::Reply reply;
        reply.countAndBytes = id.GetDefLevel() == 4 ? ProxyCounted(1, { 0, 3 })
                                                    : ProxyCounted(0, {});
        rig.device.Script(Remote, id, reply);
    }
    const OcaMediaClockRate rate(48000.0f, 1.5f, 2.5f, 3.5f);
    QCOMPARE(OcaMediaClockProxy::SetRate(rig.session, Remote, rate), OCASTATUS_OK);
    QCOMPARE(OcaLibraryProxy::SetAccess(rig.session, Remote, OCALIBACCESS_NONE), OCASTATUS_OK);
    std::uint16_t flowID = 0;
    QCOMPARE(OcaNetworkDanteProxy::CreateMulticastSourceFlow(rig.session, Remote,
                                                             OcaList<unsigned int>(), flowID),
             OCASTATUS_OK);
    QCOMPARE(flowID, std::uint16_t(3));
    commands = rig.device.Commands();
    QCOMPARE(commands.size(), std::size_t(4));
    QCOMPARE(commands[1].count, static_cast<unsigned char>(1));
    QCOMPARE(commands[1].bytes, ProxyWire(48000.0f, 1.5f, 2.5f, 3.5f));
    QCOMPARE(commands[1].bytes.size(), std::size_t(16));
    QCOMPARE(commands[2].bytes, (std::vector<unsigned char> { 0 }));
    QCOMPARE(commands[3].count, static_cast<unsigned char>(1));
    QCOMPARE(commands[3].bytes, (std::vector<unsigned char> { 0, 0 }));
}

// Rows: a call, the answer bytes (one parameter), the status and the value it leaves.
using ProxyCall = std::function<OcaStatus(std::uint16_t, std::string &)>;
Q_DECLARE_METATYPE(ProxyCall)
Q_DECLARE_METATYPE(OcaMethodID)

template<typename T> std::string text(T const &value)
{
    return ValueToString(value).GetText();
}

void TestOcaProxyCalls::proxyAnswers_data()
{
    QTest::addColumn<OcaMethodID>("method");
    QTest::addColumn<ProxyCall>("call");
    QTest::addColumn<std::vector<unsigned char>>("answer");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("value");

    auto linkType = [](std::uint16_t s, std::string &out) {
        OcaNetworkLinkType v = OCANETWORKLINKTYPE_NONE;
        OcaStatus status = OcaNetworkProxy::GetLinkType(s, Remote, v);
        out = text(v);
        return status;
    };
    auto protocol = [](std::uint16_t s, std::string &out) {
        OcaNetworkControlProtocol v = OcaNetworkControlProtocol(0);
        OcaStatus status = OcaNetworkProxy::GetControlProtocol(s, Remote, v);
        out = text(v);
        return status;
    };
    auto clockType = [](std::uint16_t s, std::string &out) {
        OcaMediaClockType v = OCAMEDIACLOCKTYPE_NONE;
        OcaStatus status = OcaMediaClockProxy::GetType(s, Remote, v);
        out = text(v);
        return status;
    };
    auto lockState = [](std::uint16_t s, std::string &out) {
        OcaMediaClockLockState v = OCAMEDIACLOCKLOCKSTATE_UNDEFINED;
        OcaStatus status = OcaMediaClockProxy::GetLockState(s, Remote, v);
        out = text(v);
        return status;
    };
    auto access = [](std::uint16_t s, std::string &out) {
        OcaLibAccess v = OCALIBACCESS_FULL;
        OcaStatus status = OcaLibraryProxy::GetAccess(s, Remote, v);
        out = std::to_string(static_cast<int>(v));
        return status;
    };
    auto dataType = [](std::uint16_t s, std::string &out) {
        OcaLibVolType v = OCALIBVOLTYPE_PATCH;
        OcaStatus status = OcaLibraryProxy::GetDataType(s, Remote, v);
        out = std::to_string(static_cast<int>(v));
        return status;
    };
    auto encoding = [](std::uint16_t s, std::string &out) {
        OcaEncoding v = OCAENCODING_NONE;
        OcaStatus status = OcaNetworkDanteProxy::GetEncoding(s, Remote, v);
        out = std::to_string(static_cast<int>(v));
        return status;
    };
    auto row = [](char const *name, OcaMethodID id, ProxyCall call, unsigned char byte, int status,
                  QString value) {
        QTest::newRow(name) << id << call << ProxyCounted(1, { byte }) << status << value;
    };
    row("link type 4", OcaMethodID(3, 1), linkType, 4, 0, "SerialP2p");
    row("link type 5", OcaMethodID(3, 1), linkType, 5, 6, "None");
    row("control protocol 4", OcaMethodID(3, 4), protocol, 4, 6, "None");
    row("clock type 3", OcaMethodID(3, 1), clockType, 3, 0, "External");
    row("clock type 4", OcaMethodID(3, 1), clockType, 4, 6, "None");
    row("lock state 4", OcaMethodID(3, 8), lockState, 4, 0, "Stopped");
    row("lock state 5", OcaMethodID(3, 8), lockState, 5, 6, "Undefined");
    row("access 0", OcaMethodID(3, 8), access, 0, 6, "3");
    row("access 2", OcaMethodID(3, 8), access, 2, 0, "2");
    row("data type 0", OcaMethodID(3, 1), dataType, 0, 0, "0");
    row("data type 3", OcaMethodID(3, 1), dataType, 3, 6, "2");
    row("encoding 9", OcaMethodID(4, 8), encoding, 9, 0, "9");
}

void TestOcaProxyCalls::proxyAnswers()
{
    QFETCH(OcaMethodID, method);
    QFETCH(ProxyCall, call);
    QFETCH(std::vector<unsigned char>, answer);
    QFETCH(int, expected);
    QFETCH(QString, value);

    ProxyScriptedRig rig;
    ScriptedOcaDevice::Reply reply;
    reply.countAndBytes = answer;
    rig.device.Script(Remote, method, reply);
    std::string out;
    QCOMPARE(static_cast<int>(call(rig.session, out)), expected);
    QCOMPARE(QString::fromStdString(out), value);
}

// Failing with 13 keeps the caller's list; an empty answer empties it.
void TestOcaProxyCalls::listsKeptOnFailure()
{
    ProxyScriptedRig rig;
    OcaCommandHandlerController::SetResponseTimeoutForTesting(100);
    ScriptedOcaDevice::Reply silent;
    silent.silent = true;
    ScriptedOcaDevice::Reply empty;
    empty.countAndBytes = ProxyCounted(1, { 0, 0 });

    OcaList<std::uint32_t> ports;
    ports.Add(4200);
    OcaList<OcaMediaClockRate> rates;
    rates.Add(OcaMediaClockRate(48000.0f, 0, 0, 0));
    OcaNetworkDanteProxy::FlowMap flows;
    flows.Add(OcaMapItem<unsigned short, OcaNetworkDanteFlow>(1, OcaNetworkDanteFlow()));

    rig.device.Script(Remote, OcaMethodID(3, 11), silent);
    rig.device.Script(Remote, OcaMethodID(3, 5), silent);
    rig.device.Script(Remote, OcaMethodID(4, 5), silent);
    QCOMPARE(OcaNetworkProxy::GetMediaPorts(rig.session, Remote, ports), OCASTATUS_TIMEOUT);
    QCOMPARE(OcaMediaClockProxy::GetRatesSupported(rig.session, Remote, rates), OCASTATUS_TIMEOUT);
    QCOMPARE(OcaNetworkDanteProxy::GetMulticastFlows(rig.session, Remote, flows),
             OCASTATUS_TIMEOUT);
    QCOMPARE(ports.GetCount(), std::uint16_t(1));
    QCOMPARE(rates.GetCount(), std::uint16_t(1));
    QCOMPARE(ProxyWire(flows).size(), ProxyWire(std::uint16_t(1), std::uint16_t(1),
                                                OcaNetworkDanteFlow()).size());

    rig.device.Script(Remote, OcaMethodID(3, 11), empty);
    rig.device.Script(Remote, OcaMethodID(3, 5), empty);
    rig.device.Script(Remote, OcaMethodID(4, 5), empty);
    QCOMPARE(OcaNetworkProxy::GetMediaPorts(rig.session, Remote, ports), OCASTATUS_OK);
    QCOMPARE(OcaMediaClockProxy::GetRatesSupported(rig.session, Remote, rates), OCASTATUS_OK);
    QCOMPARE(OcaNetworkDanteProxy::GetMulticastFlows(rig.session, Remote, flows), OCASTATUS_OK);
    QCOMPARE(ports.GetCount(), std::uint16_t(0));
    QCOMPARE(rates.GetCount(), std::uint16_t(0));
    QCOMPARE(ProxyWire(flows), ProxyWire(std::uint16_t(0)));
}

// End-only forms read whatever response the handle holds.
void TestOcaProxyCalls::endFormsOfTheLibrary()
{
    ProxyScriptedRig rig;
    ProxyCallbackCounter callback;
    auto collect = [&](std::vector<unsigned char> const &answer) {
        ScriptedOcaDevice::Reply reply;
        reply.countAndBytes = answer;
        rig.device.Script(Remote, OcaMethodID(3, 6), reply);
        std::uint32_t handle = 0;
        const int before = callback.calls.load();
        if (!OcaLibraryProxy::BeginGetVolumeCount(rig.session, Remote, handle, callback,
                                                  nullptr) ||
            !Ocp1WaitFor([&] { return callback.calls.load() == before + 1; })) {
            return 0U;
        }
        return handle;
    };
    std::uint32_t id = 5;
    std::uint32_t handle = collect(ProxyCounted(2, ProxyWire(1u, 2u)));
    QVERIFY(handle != 0);
    QCOMPARE(OcaLibraryProxy::EndAddVolume(rig.session, handle, id), OCASTATUS_PARAMETER_ERROR);
    QCOMPARE(id, 5U);
    handle = collect(ProxyCounted(1, ProxyWire(9u)));
    QCOMPARE(OcaLibraryProxy::EndAddVolume(rig.session, handle, id), OCASTATUS_OK);
    QCOMPARE(id, 9U);
    handle = collect(ProxyCounted(1, { 1 }));
    QCOMPARE(OcaLibraryProxy::EndDeleteVolume(rig.session, handle), OCASTATUS_PARAMETER_ERROR);

    // The added End collects a GetVolumes response; the map stays empty on 0 entries.
    ScriptedOcaDevice::Reply volumes;
    volumes.countAndBytes = ProxyCounted(1, { 0, 0 });
    rig.device.Script(Remote, OcaMethodID(3, 7), volumes);
    QVERIFY(OcaLibraryProxy::BeginGetVolumes(rig.session, Remote, handle, callback, nullptr));
    const int calls = callback.calls.load();
    QVERIFY(Ocp1WaitFor([&] { return callback.calls.load() >= calls; }));
    QVERIFY(Ocp1WaitFor([&] { return callback.lastHandle.load() == handle; }));
    OcaLibraryProxy::VolumeMap map;
    QCOMPARE(OcaLibraryProxy::EndGetVolumes(rig.session, handle, map), OCASTATUS_OK);
    QCOMPARE(ProxyWire(map), ProxyWire(std::uint16_t(0)));
}

// A notification addressed to a handler in the root block reaches its hook; once removed,
// the controller reports it as not found.
void TestOcaProxyCalls::notificationThroughTheDevice()
{
    ProxyScriptedRig rig;
    RecordingAgentHandler handler(9700);
    OcaBlock::GetRootBlock()->AddObject(handler);
    const OcaBlob context(2, reinterpret_cast<unsigned char const *>("cx"));
    const auto bytes = ProxyCounted(
        2, ProxyWire(context, 55u, std::uint16_t(1), std::uint16_t(1), std::uint16_t(2),
                     std::uint16_t(1), OcaString("Amp A"), std::uint8_t(1)));
    rig.device.ScriptRawNotification(rig.session, 9700, OcaEventHandler::GetOnEventMethodID(),
                                     bytes);
    QVERIFY(Ocp1WaitFor([&] { return handler.Records().size() == 1; }));
    const ProxyHookRecord record = handler.Records().front();
    QCOMPARE(record.hook, std::string("OnLabelChanged"));
    QCOMPARE(record.sessionID, rig.session);
    QCOMPARE(record.context, (std::vector<unsigned char> { 'c', 'x' }));
    QCOMPARE(record.emitterONo, 55U);
    QCOMPARE(record.value, ProxyWire(OcaString("Amp A")));
    OcaBlock::GetRootBlock()->RemoveObject(9700);
    rig.device.ScriptRawNotification(rig.session, 9700, OcaEventHandler::GetOnEventMethodID(),
                                     bytes);
    QVERIFY(Ocp1WaitFor([&] { return rig.sink.contains("Notification recipient 9700 not found"); }));
    QCOMPARE(handler.Records().size(), std::size_t(1));
}

// A rig whose network lends from a bounded pool.
struct BoundedRig : ProxyScriptedRig
{
    BoundedRig()
    {
        stack.stopLoop();
        device.Detach();
        device.Teardown();
        attached = device.Attach(4);
        stack.startLoop();
        session = connect();
    }
    OcaMessageParameters::Pool &pool() { return *device.GetMessageParameterPool(); }
    // Takes buffers until `left` are free.
    std::vector<OcaMessageParameters *> drain(unsigned int left)
    {
        std::vector<OcaMessageParameters *> taken;
        while (pool().GetObjectCount() > left) {
            taken.push_back(pool().RetrieveObject());
        }
        return taken;
    }
    void refill(std::vector<OcaMessageParameters *> &taken)
    {
        for (auto *buffer : taken) {
            pool().ReturnObject(buffer);
        }
        taken.clear();
    }
};

// With the wipe option a buffer goes back holding zero bytes only.
void TestOcaProxyCalls::wipedBuffers()
{
    BoundedRig rig;
    QVERIFY(rig.attached);
    QVERIFY(rig.pool().GetMaxCount() > 0);
    OcaMessageParameters *lent = nullptr;
    {
        OcaProxyBuffer buffer(rig.device, true);
        QVERIFY(buffer);
        (*buffer).WriteParameters(std::make_tuple(OcaString("secret")), rig.device.GetWriter());
        lent = &*buffer;
    }
    const auto allZero = [lent] {
        for (unsigned int i = 0; i < lent->GetStorageSize(); ++i) {
            if (lent->GetBuffer()[i] != 0) {
                return false;
            }
        }
        return true;
    };
    QCOMPARE(lent->GetLength(), 0U);
    QVERIFY(allZero());
    // A long value overwritten by a short one before the wipe: the long one goes as well.
    lent->WriteParameters(std::make_tuple(OcaString(std::string(300, 's'))), rig.device.GetWriter());
    lent->WriteParameters(std::make_tuple(OcaString("s")), rig.device.GetWriter());
    lent->Wipe();
    QVERIFY(allZero());
    ScriptedOcaDevice::Reply reply;
    reply.countAndBytes = ProxyCounted(1, ProxyWire(OcaString("secret")));
    rig.device.Script(Remote, OcaMethodID(1, 5), reply);
    OcaString role;
    std::tuple<OcaString &> outputs(role);
    const auto free = rig.pool().GetObjectCount();
    QCOMPARE(OcaRootProxy::SendCommandWithResponse(rig.session, Remote, OcaMethodID(1, 5),
                                                   std::tuple<>(), outputs, true),
             OCASTATUS_OK);
    QCOMPARE(role.GetText(), std::string("secret"));
    QCOMPARE(rig.pool().GetObjectCount(), free);
}

// One free buffer: the blocking call needs two and gives the one back; Begin needs one. An
// End without a free buffer leaves the response for a later End.
void TestOcaProxyCalls::boundedPool()
{
    BoundedRig rig;
    ScriptedOcaDevice::Reply reply;
    reply.countAndBytes = ProxyCounted(1, ProxyWire(OcaString("Amp")));
    rig.device.Script(Remote, OcaMethodID(1, 5), reply);
    auto taken = rig.drain(1);
    OcaString role("kept");
    QCOMPARE(OcaRootProxy::GetRole(rig.session, Remote, role), OCASTATUS_DEVICE_ERROR);
    QCOMPARE(rig.pool().GetObjectCount(), std::uint16_t(1));
    ProxyCallbackCounter callback;
    std::uint32_t handle = 0;
    QVERIFY(OcaRootProxy::BeginGetRole(rig.session, Remote, handle, callback, nullptr));
    QVERIFY(Ocp1WaitFor([&] { return callback.calls.load() == 1; }));
    auto last = rig.drain(0);
    QCOMPARE(OcaRootProxy::EndGetRole(rig.session, handle, role), OCASTATUS_DEVICE_ERROR);
    QCOMPARE(role.GetText(), std::string("kept"));
    rig.refill(last);
    // The stored response holds a buffer of its own: lend one back for the End.
    rig.pool().ReturnObject(taken.back());
    taken.pop_back();
    QCOMPARE(OcaRootProxy::EndGetRole(rig.session, handle, role), OCASTATUS_OK);
    QCOMPARE(role.GetText(), std::string("Amp"));
    rig.refill(taken);
}

// 1,000 blocking calls on a bounded pool: every buffer comes back, none is made.
void TestOcaProxyCalls::manyCallsOnABoundedPool()
{
    BoundedRig rig;
    QVERIFY(rig.attached);
    ScriptedOcaDevice::Reply answer;
    answer.countAndBytes = ProxyCounted(1, ProxyWire(OcaString("Amp")));
    rig.device.Script(Remote, OcaMethodID(1, 5), answer);
    const auto free = rig.pool().GetObjectCount();
    const auto created = rig.pool().GetCreatedCount();
    for (int i = 0; i < 1000; ++i) {
        OcaString role;
        QCOMPARE(OcaRootProxy::GetRole(rig.session, Remote, role), OCASTATUS_OK);
    }
    QCOMPARE(rig.pool().GetObjectCount(), free);
    QCOMPARE(rig.pool().GetCreatedCount(), created);
}

// Blocking and Begin/End calls from four threads on two sessions all get their own answer.
void TestOcaProxyCalls::fourThreadsTwoSessions()
{
    ProxyScriptedRig rig;
    const std::uint16_t second = rig.connect();
    QVERIFY(second > 1 && second != rig.session);
    ScriptedOcaDevice::Reply reply;
    reply.countAndBytes = ProxyCounted(1, ProxyWire(OcaString("Amp")));
    rig.device.Script(Remote, OcaMethodID(1, 5), reply);
    std::atomic<int> good { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        const std::uint16_t session = t % 2 == 0 ? rig.session : second;
        threads.emplace_back([&, t, session] {
            for (int i = 0; i < 50; ++i) {
                OcaString role;
                if (t < 2) {
                    if (OcaRootProxy::GetRole(session, Remote, role) == OCASTATUS_OK &&
                        role.GetText() == "Amp") {
                        ++good;
                    }
                    continue;
                }
                ProxyCallbackCounter callback;
                std::uint32_t handle = 0;
                if (OcaRootProxy::BeginGetRole(session, Remote, handle, callback, nullptr) &&
                    Ocp1WaitFor([&] { return callback.calls.load() == 1; }) &&
                    OcaRootProxy::EndGetRole(session, handle, role) == OCASTATUS_OK &&
                    role.GetText() == "Amp") {
                    ++good;
                }
            }
        });
    }
    for (auto &thread : threads) {
        thread.join();
    }
    QCOMPARE(good.load(), 200);
}

// Blocking calls of several threads on one session: a command goes out only after the
// previous one was answered.
void TestOcaProxyCalls::blockingCallsOnOneSessionOneAtATime()
{
    ProxyScriptedRig rig;
    ScriptedOcaDevice::Reply reply;
    reply.countAndBytes = ProxyCounted(1, ProxyWire(OcaString("Amp")));
    rig.device.Script(Remote, OcaMethodID(1, 5), reply);
    std::atomic<int> good { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 50; ++i) {
                OcaString role;
                if (OcaRootProxy::GetRole(rig.session, Remote, role) == OCASTATUS_OK) {
                    ++good;
                }
            }
        });
    }
    for (auto &thread : threads) {
        thread.join();
    }
    QCOMPARE(good.load(), 200);
    QCOMPARE(rig.device.MaxWaitingPerSession(), std::size_t(1));
}

// A blocking call from a callback, that is on the OCA thread, waits for an answer only that
// thread could deliver: it ends with 13.
void TestOcaProxyCalls::blockingCallOnTheOcaThreadTimesOut()
{
    ProxyScriptedRig rig;
    ScriptedOcaDevice::Reply reply;
    reply.countAndBytes = ProxyCounted(1, ProxyWire(OcaString("Amp")));
    rig.device.Script(Remote, OcaMethodID(1, 5), reply);
    OcaCommandHandlerController::SetResponseTimeoutForTesting(200);
    struct Nested : OcaCommandHandlerController::IAsyncDelegate
    {
        void CommandCallback(unsigned int, void *) override
        {
            OcaString role("kept");
            status = int(OcaRootProxy::GetRole(session, Remote, role));
            kept = role.GetText() == "kept";
        }
        std::uint16_t session = 0;
        std::atomic<int> status { -1 };
        std::atomic<bool> kept { false };
    } nested;
    nested.session = rig.session;
    std::uint32_t handle = 0;
    QVERIFY(OcaRootProxy::BeginGetRole(rig.session, Remote, handle, nested, nullptr));
    QVERIFY(Ocp1WaitFor([&] { return nested.status.load() != -1; }, 5000));
    QCOMPARE(nested.status.load(), int(OCASTATUS_TIMEOUT));
    QVERIFY(nested.kept.load());
    OcaString role;
    QCOMPARE(OcaRootProxy::EndGetRole(rig.session, handle, role), OCASTATUS_OK);
    QCOMPARE(role.GetText(), std::string("Amp"));
}

QTEST_GUILESS_MAIN(TestOcaProxyCalls)
#include "tst_ocaproxycalls.moc"
