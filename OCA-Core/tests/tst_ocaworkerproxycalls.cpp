// What the subscription-manager and worker proxies put on the wire, and how their three call
// forms treat answers, against a scripted device.

#include "OcaBitstringActuatorProxy.h"
#include "OcaBlock.h"
#include "OcaDelayExtendedProxy.h"
#include "OcaGainProxy.h"
#include "OcaMuteProxy.h"
#include "OcaPanBalanceProxy.h"
#include "OcaPolarityProxy.h"
#include "OcaSubscriptionManagerProxy.h"
#include "OcaSwitchProxy.h"
#include "OcaTemperatureActuatorProxy.h"
#include "OcaTestObjects.h"
#include "OcaTypedActuatorProxies.h"
#include "Ocp1NetworkAddress.h"
#include "Ocp1Wait.h"
#include "ProxyCallTable.h"
#include "ProxyLogLines.h"
#include "ProxyScriptedRig.h"
#include "ProxyTestWire.h"

#include <QtTest>

#include <functional>
#include <string>
#include <vector>

namespace {
constexpr std::uint32_t Remote = 4242;
using Bytes = std::vector<unsigned char>;
using Delegate = OcaCommandHandlerController::IAsyncDelegate;

using Call = ProxyCall;

template<typename Forms, bool Fixed, typename... In> Call bind(std::uint32_t ono, In... in)
{
    return ProxyBindForms<Forms, Fixed>(ono, in...);
}

Bytes hex(char const *text)
{
    const QByteArray bytes = QByteArray::fromHex(text);
    return Bytes(bytes.begin(), bytes.end());
}

OcaList<bool> bools(std::initializer_list<bool> values)
{
    OcaList<bool> list;
    for (bool value : values) {
        list.Add(value);
    }
    return list;
}

const QString Unreadable = QStringLiteral("The response could not be unmarshaled");
} // namespace

Q_DECLARE_METATYPE(Bytes)
Q_DECLARE_METATYPE(Call)

class TestOcaWorkerProxyCalls : public QObject
{
    Q_OBJECT

private slots:
    void methodTable_data();
    void methodTable();
    void answers_data();
    void answers();
    void endTwiceAndEarly();
    void endCollectsAnotherSetter();
    void oversizedLabel();
    void sessionOne();
    void failedGettersKeepOutputs();
    void emptyAnswersEmptyLists();
};

// Rows typed from the method tables: the call with sample inputs, then the ONo, method ID,
// parameter count and bytes the device must receive.
void TestOcaWorkerProxyCalls::methodTable_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<int>("ono");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("count");
    QTest::addColumn<Bytes>("bytes");

    auto row = [](char const *name, Call call, std::uint32_t ono, int level, int index, int count,
                  char const *bytes) {
        QTest::newRow(name) << call << int(ono) << level << index << count << hex(bytes);
    };
    const OcaEvent event(4096, OcaEventID(1, 1));
    const OcaMethod subscriber(9501, OcaMethodID(3, 1));
    const OcaNotificationDeliveryMode reliable = OCANOTIFICATIONDELIVERYMODE_RELIABLE;
    using S = OcaSubscriptionManagerProxy;
    const OcaNetworkAddress address = Ocp1NetworkAddress(OcaString(""), 0);
    row("AddSubscription",
        bind<S::AddSubscriptionForms, true>(0, event, subscriber, OcaBlob(), reliable, address), 4,
        3, 1, 5, "0000100000010001 0000251D00030001 0000 01 000400000000");
    row("RemoveSubscription", bind<S::RemoveSubscriptionForms, true>(0, event, subscriber), 4, 3, 2,
        2, "0000100000010001 0000251D00030001");
    row("DisableNotifications", bind<S::DisableNotificationsForms, true>(0), 4, 3, 3, 0, "");
    row("ReEnableNotifications", bind<S::ReEnableNotificationsForms, true>(0), 4, 3, 4, 0, "");
    row("ConfigureHoldOffTime", bind<S::ConfigureHoldOffTimeForms, true>(0, 250u), 4, 3, 5, 1,
        "000000FA");

    using W = OcaWorkerProxy;
    const OcaPortID in1(OCAPORTMODE_INPUT, 1);
    row("GetEnabled", bind<W::GetEnabledForms, false>(Remote), Remote, 2, 1, 0, "");
    row("SetEnabled", bind<W::SetEnabledForms, false>(Remote, true), Remote, 2, 2, 1, "01");
    row("AddPort", bind<W::AddPortForms, false>(Remote, OcaString("In"), OCAPORTMODE_INPUT), Remote,
        2, 3, 2, "0002496E 01");
    row("DeletePort", bind<W::DeletePortForms, false>(Remote, OcaPortID(OCAPORTMODE_OUTPUT, 3)),
        Remote, 2, 4, 1, "020003");
    row("GetPorts", bind<W::GetPortsForms, false>(Remote), Remote, 2, 5, 0, "");
    row("GetPortName", bind<W::GetPortNameForms, false>(Remote, in1), Remote, 2, 6, 1, "010001");
    row("SetPortName", bind<W::SetPortNameForms, false>(Remote, in1, OcaString("A")), Remote, 2, 7,
        2, "010001 000141");
    row("GetLabel", bind<W::GetLabelForms, false>(Remote), Remote, 2, 8, 0, "");
    row("SetLabel", bind<W::SetLabelForms, false>(Remote, OcaString("Amp")), Remote, 2, 9, 1,
        "0003416D70");
    row("GetOwner", bind<W::GetOwnerForms, false>(Remote), Remote, 2, 10, 0, "");
    row("GetLatency", bind<W::GetLatencyForms, false>(Remote), Remote, 2, 11, 0, "");
    row("SetLatency", bind<W::SetLatencyForms, false>(Remote, 0.5f), Remote, 2, 12, 1, "3F000000");

    row("GetGain", bind<OcaGainProxy::GetGainForms, false>(Remote), Remote, 4, 1, 0, "");
    row("SetGain", bind<OcaGainProxy::SetGainForms, false>(Remote, -6.0f), Remote, 4, 2, 1,
        "C0C00000");
    row("mute GetState", bind<OcaMuteProxy::GetStateForms, false>(Remote), Remote, 4, 1, 0, "");
    row("mute SetState", bind<OcaMuteProxy::SetStateForms, false>(Remote, OCAMUTESTATE_MUTED),
        Remote, 4, 2, 1, "01");
    row("polarity GetState", bind<OcaPolarityProxy::GetStateForms, false>(Remote), Remote, 4, 1, 0,
        "");
    row("polarity SetState",
        bind<OcaPolarityProxy::SetStateForms, false>(Remote, OCAPOLARITYSTATE_INVERTED), Remote, 4,
        2, 1, "02");
    using P = OcaPanBalanceProxy;
    row("GetPosition", bind<P::GetPositionForms, false>(Remote), Remote, 4, 1, 0, "");
    row("SetPosition", bind<P::SetPositionForms, false>(Remote, 0.5f), Remote, 4, 2, 1, "3F000000");
    row("GetMidpointGain", bind<P::GetMidpointGainForms, false>(Remote), Remote, 4, 3, 0, "");
    row("SetMidpointGain", bind<P::SetMidpointGainForms, false>(Remote, -3.0f), Remote, 4, 4, 1,
        "C0400000");
    row("GetDelayTime", bind<OcaDelayProxy::GetDelayTimeForms, false>(Remote), Remote, 4, 1, 0, "");
    row("SetDelayTime", bind<OcaDelayProxy::SetDelayTimeForms, false>(Remote, 1.0f), Remote, 4, 2,
        1, "3F800000");
    using D = OcaDelayExtendedProxy;
    row("GetDelayValue", bind<D::GetDelayValueForms, false>(Remote), Remote, 5, 1, 0, "");
    row("SetDelayValue",
        bind<D::SetDelayValueForms, false>(Remote, OcaDelayValue(2.0f, OCADELAYUNIT_SAMPLES)),
        Remote, 5, 2, 1, "40000000 03");
    row("GetDelayValueConverted",
        bind<D::GetDelayValueConvertedForms, false>(Remote, OCADELAYUNIT_SAMPLES), Remote, 5, 3, 1,
        "03");

    using Sw = OcaSwitchProxy;
    OcaList<OcaString> names;
    names.Add(OcaString("A"));
    names.Add(OcaString("B"));
    row("switch GetPosition", bind<Sw::GetPositionForms, false>(Remote), Remote, 4, 1, 0, "");
    row("switch SetPosition", bind<Sw::SetPositionForms, false>(Remote, std::uint16_t(2)), Remote,
        4, 2, 1, "0002");
    row("GetPositionName", bind<Sw::GetPositionNameForms, false>(Remote, std::uint16_t(1)), Remote,
        4, 3, 1, "0001");
    row("SetPositionName",
        bind<Sw::SetPositionNameForms, false>(Remote, std::uint16_t(1), OcaString("B")), Remote, 4,
        4, 2, "0001 000142");
    row("GetPositionNames", bind<Sw::GetPositionNamesForms, false>(Remote), Remote, 4, 5, 0, "");
    row("SetPositionNames", bind<Sw::SetPositionNamesForms, false>(Remote, names), Remote, 4, 6, 1,
        "0002 000141 000142");
    row("GetPositionEnabled", bind<Sw::GetPositionEnabledForms, false>(Remote, std::uint16_t(3)),
        Remote, 4, 7, 1, "0003");
    row("SetPositionEnabled",
        bind<Sw::SetPositionEnabledForms, false>(Remote, std::uint16_t(3), false), Remote, 4, 8, 2,
        "0003 00");
    row("GetPositionEnableds", bind<Sw::GetPositionEnabledsForms, false>(Remote), Remote, 4, 9, 0,
        "");
    row("SetPositionEnableds",
        bind<Sw::SetPositionEnabledsForms, false>(Remote, bools({ true, false, true })), Remote, 4,
        10, 1, "0003 010001");

#define TYPED_ROWS(Proxy, value, bytes)                                                            \
    row(#Proxy " GetSetting", bind<Proxy::GetSettingForms, false>(Remote), Remote, 5, 1, 0, "");   \
    row(#Proxy " SetSetting", bind<Proxy::SetSettingForms, false>(Remote, value), Remote, 5, 2, 1, \
        bytes)
    TYPED_ROWS(OcaBooleanActuatorProxy, true, "01");
    TYPED_ROWS(OcaInt8ActuatorProxy, std::int8_t(-2), "FE");
    TYPED_ROWS(OcaInt16ActuatorProxy, std::int16_t(-2), "FFFE");
    TYPED_ROWS(OcaInt32ActuatorProxy, std::int32_t(-2), "FFFFFFFE");
    TYPED_ROWS(OcaInt64ActuatorProxy, std::int64_t(-2), "FFFFFFFFFFFFFFFE");
    TYPED_ROWS(OcaUint8ActuatorProxy, std::uint8_t(200), "C8");
    TYPED_ROWS(OcaUint16ActuatorProxy, std::uint16_t(0x1234), "1234");
    TYPED_ROWS(OcaUint32ActuatorProxy, std::uint32_t(0x01020304), "01020304");
    TYPED_ROWS(OcaUint64ActuatorProxy, std::uint64_t(0x100000002ULL), "0000000100000002");
    TYPED_ROWS(OcaFloat32ActuatorProxy, 2.5f, "40200000");
    TYPED_ROWS(OcaFloat64ActuatorProxy, 2.5, "4004000000000000");
    TYPED_ROWS(OcaStringActuatorProxy, OcaString("ab"), "00026162");
#undef TYPED_ROWS
    row("GetMaxLen", bind<OcaStringActuatorProxy::GetMaxLenForms, false>(Remote), Remote, 5, 3, 0,
        "");
    using B = OcaBitstringActuatorProxy;
    const unsigned char bits[] = { 0xFF, 0x80 };
    row("GetNrBits", bind<B::GetNrBitsForms, false>(Remote), Remote, 5, 1, 0, "");
    row("GetBit", bind<B::GetBitForms, false>(Remote, std::uint16_t(9)), Remote, 5, 2, 1, "0009");
    row("SetBit", bind<B::SetBitForms, false>(Remote, std::uint16_t(9), true), Remote, 5, 3, 2,
        "0009 01");
    row("GetBitstring", bind<B::GetBitstringForms, false>(Remote), Remote, 5, 4, 0, "");
    row("SetBitstring", bind<B::SetBitstringForms, false>(Remote, OcaBitstring(9, bits)), Remote, 5,
        5, 1, "0009 FF80");
    using T = OcaTemperatureActuatorProxy;
    row("GetTemperature", bind<T::GetTemperatureForms, false>(Remote), Remote, 4, 1, 0, "");
    row("SetTemperature", bind<T::SetTemperatureForms, false>(Remote, 20.0f), Remote, 4, 2, 1,
        "41A00000");
}

// The blocking form, then Begin and End: the same command each time, the handle recorded.
void TestOcaWorkerProxyCalls::methodTable()
{
    QFETCH(Call, call);
    QFETCH(int, ono);
    QFETCH(int, level);
    QFETCH(int, index);
    QFETCH(int, count);
    QFETCH(Bytes, bytes);
    ProxyCheckMethodRow(call, static_cast<std::uint32_t>(ono), level, index, count, bytes);
}

// Rows over output arities 0, 1 and 3: the answer, the status and the log lines.
void TestOcaWorkerProxyCalls::answers_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<int>("deviceStatus");
    QTest::addColumn<Bytes>("answer");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QStringList>("lines");

    const Bytes gain = ProxyWire(-6.0f, -60.0f, 10.0f);
    auto withByte = [](Bytes bytes) {
        bytes.push_back(0x55);
        return bytes;
    };
    auto add = [](QString const &name, char const *method, int status, Bytes answer, int expected,
                  QStringList lines) {
        QTest::newRow(qPrintable(name)) << QString(method) << status << answer << expected << lines;
    };
    const QStringList unreadable { Unreadable };
    auto countLine = [](int wanted, int held) {
        return QStringList { QString("Requested to read %1 parameters, but class holds %2 "
                                     "parameters")
                                 .arg(wanted)
                                 .arg(held),
                             Unreadable };
    };
    add("set: empty answer", "set", 0, ProxyCounted(0, {}), 0, {});
    add("set: one parameter", "set", 0, ProxyCounted(1, { 1 }), 6, unreadable);
    add("set: status 3", "set", 3, ProxyCounted(0, {}), 3, {});
    add("mute: state 2", "mute", 0, ProxyCounted(1, { 2 }), 0, {});
    add("mute: no parameter", "mute", 0, ProxyCounted(0, {}), 6, countLine(1, 0));
    add("mute: two parameters", "mute", 0, ProxyCounted(2, { 2, 2 }), 6, countLine(1, 2));
    add("mute: trailing byte", "mute", 0, ProxyCounted(1, { 2, 0x55 }), 6, unreadable);
    add("mute: state 3", "mute", 0, ProxyCounted(1, { 3 }), 6, unreadable);
    add("mute: state 0", "mute", 0, ProxyCounted(1, { 0 }), 6, unreadable);
    add("mute: status 3", "mute", 3, ProxyCounted(0, {}), 3, {});
    add("gain: three values", "gain", 0, ProxyCounted(3, gain), 0, {});
    add("gain: two parameters", "gain", 0, ProxyCounted(2, gain), 6, countLine(3, 2));
    add("gain: trailing byte", "gain", 0, ProxyCounted(3, withByte(gain)), 6, unreadable);
    add("gain: status 3", "gain", 3, ProxyCounted(0, {}), 3, {});
}

// Each row through the blocking form and through Begin/End; outputs change only on 0.
void TestOcaWorkerProxyCalls::answers()
{
    QFETCH(QString, method);
    QFETCH(int, deviceStatus);
    QFETCH(Bytes, answer);
    QFETCH(int, expected);
    QFETCH(QStringList, lines);

    ProxyScriptedRig rig;
    const OcaMethodID id = method == "set" ? OcaMethodID(2, 2) : OcaMethodID(4, 1);
    ScriptedOcaDevice::Reply reply;
    reply.status = static_cast<OcaStatus>(deviceStatus);
    reply.countAndBytes = answer;
    rig.device.Script(Remote, id, reply);

    OcaMuteState state = OCAMUTESTATE_MUTED;
    float gain = 1.0f, minimum = 2.0f, maximum = 3.0f;
    auto check = [&](OcaStatus status, std::size_t mark) {
        QCOMPARE(int(status), expected);
        const auto logged = rig.linesSince(mark);
        QVERIFY2(ProxyLinesMatch(logged, lines), qPrintable(ProxyShowLines(logged)));
        if (expected != 0 || method == "set") {
            QCOMPARE(state, OCAMUTESTATE_MUTED);
            QCOMPARE(gain, 1.0f);
            QCOMPARE(minimum, 2.0f);
            QCOMPARE(maximum, 3.0f);
        } else if (method == "mute") {
            QCOMPARE(state, OCAMUTESTATE_UNMUTED);
        } else {
            QCOMPARE(gain, -6.0f);
            QCOMPARE(minimum, -60.0f);
            QCOMPARE(maximum, 10.0f);
        }
    };
    std::size_t mark = rig.mark();
    const OcaStatus blocking = method == "set"
        ? OcaWorkerProxy::SetEnabled(rig.session, Remote, true)
        : method == "mute" ? OcaMuteProxy::GetState(rig.session, Remote, state)
                           : OcaGainProxy::GetGain(rig.session, Remote, gain, minimum, maximum);
    check(blocking, mark);

    state = OCAMUTESTATE_MUTED;
    gain = 1.0f, minimum = 2.0f, maximum = 3.0f;
    ProxyCallbackCounter callback;
    std::uint32_t handle = 0;
    const bool begun = method == "set"
        ? OcaWorkerProxy::BeginSetEnabled(rig.session, Remote, true, handle, callback, nullptr)
        : method == "mute"
        ? OcaMuteProxy::BeginGetState(rig.session, Remote, handle, callback, nullptr)
        : OcaGainProxy::BeginGetGain(rig.session, Remote, handle, callback, nullptr);
    QVERIFY(begun);
    QVERIFY(Ocp1WaitFor([&] { return callback.calls.load() == 1; }));
    mark = rig.mark();
    const OcaStatus ended = method == "set" ? OcaWorkerProxy::EndSetEnabled(rig.session, handle)
        : method == "mute"                  ? OcaMuteProxy::EndGetState(rig.session, handle, state)
                           : OcaGainProxy::EndGetGain(rig.session, handle, gain, minimum, maximum);
    check(ended, mark);
}

// End twice: the status, then 10. End before the answer: 10, and the late answer is dropped
// without a callback.
void TestOcaWorkerProxyCalls::endTwiceAndEarly()
{
    ProxyScriptedRig rig;
    ScriptedOcaDevice::Reply reply;
    reply.countAndBytes = ProxyCounted(3, ProxyWire(-6.0f, -60.0f, 10.0f));
    rig.device.Script(Remote, OcaMethodID(4, 1), reply);
    ProxyCallbackCounter callback;
    std::uint32_t handle = 0;
    QVERIFY(OcaGainProxy::BeginGetGain(rig.session, Remote, handle, callback, nullptr));
    QVERIFY(Ocp1WaitFor([&] { return callback.calls.load() == 1; }));
    float gain = 0, minimum = 0, maximum = 0;
    QCOMPARE(OcaGainProxy::EndGetGain(rig.session, handle, gain, minimum, maximum), OCASTATUS_OK);
    QCOMPARE(gain, -6.0f);
    gain = 1.0f;
    QCOMPARE(OcaGainProxy::EndGetGain(rig.session, handle, gain, minimum, maximum),
             OCASTATUS_PROCESSING_FAILED);
    QCOMPARE(gain, 1.0f);

    ScriptedOcaDevice::Reply silent;
    silent.silent = true;
    rig.device.Script(Remote, OcaMethodID(5, 2), silent);
    QVERIFY(OcaUint32ActuatorProxy::BeginSetSetting(rig.session, Remote, 7u, handle, callback,
                                                    nullptr));
    QCOMPARE(OcaUint32ActuatorProxy::EndSetSetting(rig.session, handle),
             OCASTATUS_PROCESSING_FAILED);
    rig.device.ScriptRawResponse(rig.session, handle, OCASTATUS_OK, ProxyCounted(0, {}));
    const std::string unknown = "Got an unknown response handle=" + std::to_string(handle) +
        " from device (session " + std::to_string(rig.session) + ")";
    QVERIFY(Ocp1WaitFor([&] { return rig.sink.contains(unknown); }));
    QCOMPARE(callback.calls.load(), 1);
    QCOMPARE(OcaUint32ActuatorProxy::EndSetSetting(rig.session, handle),
             OCASTATUS_PROCESSING_FAILED);
}

// The End of a method without outputs collects any pending empty answer: here SetLabel's.
void TestOcaWorkerProxyCalls::endCollectsAnotherSetter()
{
    ProxyScriptedRig rig;
    ScriptedOcaDevice::Reply refused;
    refused.status = OCASTATUS_PARAMETER_OUT_OF_RANGE;
    rig.device.Script(Remote, OcaMethodID(2, 9), refused);
    ProxyCallbackCounter callback;
    std::uint32_t handle = 0;
    QVERIFY(OcaWorkerProxy::BeginSetLabel(rig.session, Remote, OcaString("x"), handle, callback,
                                          nullptr));
    QVERIFY(Ocp1WaitFor([&] { return callback.calls.load() == 1; }));
    QCOMPARE(OcaWorkerProxy::EndSetEnabled(rig.session, handle), OCASTATUS_PARAMETER_OUT_OF_RANGE);
}

// A label one byte larger than the buffer: 14 or false and nothing sent; on session 1, 2.
void TestOcaWorkerProxyCalls::oversizedLabel()
{
    ProxyScriptedRig rig;
    const unsigned int capacity = rig.device.GetMessageParameterPool()->GetBufferSize();
    const OcaString label(std::string(capacity - 1, 'x'));
    std::size_t mark = rig.mark();
    QCOMPARE(OcaWorkerProxy::SetLabel(rig.session, Remote, label), OCASTATUS_BUFFER_OVERFLOW);
    QVERIFY(rig.sink.contains("The parameters could not be written to the parameter buffer"));
    ProxyCallbackCounter callback;
    std::uint32_t handle = 77;
    QVERIFY(!OcaWorkerProxy::BeginSetLabel(rig.session, Remote, label, handle, callback, nullptr));
    QCOMPARE(handle, 77U);
    QVERIFY(rig.device.Commands().empty());
    QVERIFY(rig.linesSince(mark).size() >= 2);

    TestWorker worker(9510);
    QVERIFY(OcaBlock::GetRootBlock()->AddObject(worker));
    const OcaString local(std::string(6144 - 1, 'x'));
    QCOMPARE(OcaWorkerProxy::SetLabel(1, 9510, local), OCASTATUS_DEVICE_ERROR);
    OcaBlock::GetRootBlock()->RemoveObject(9510);
}

// Session 1 runs on the local object; Begin there is false and sends nothing; an unknown
// session gives 2.
void TestOcaWorkerProxyCalls::sessionOne()
{
    ProxyScriptedRig rig;
    TestWorker worker(9511);
    QVERIFY(OcaBlock::GetRootBlock()->AddObject(worker));
    QCOMPARE(OcaWorkerProxy::SetLabel(1, 9511, OcaString("Local")), OCASTATUS_OK);
    OcaString label("kept");
    QCOMPARE(OcaWorkerProxy::GetLabel(1, 9511, label), OCASTATUS_OK);
    QCOMPARE(label.GetText(), std::string("Local"));
    bool enabled = false;
    QCOMPARE(OcaWorkerProxy::GetEnabled(1, 9511, enabled), OCASTATUS_OK);
    QVERIFY(enabled);
    QCOMPARE(OcaGainProxy::SetGain(1, 9599, 0.0f), OCASTATUS_DEVICE_ERROR);

    ProxyCallbackCounter callback;
    std::uint32_t handle = 5;
    QVERIFY(!OcaWorkerProxy::BeginGetLabel(1, 9511, handle, callback, nullptr));
    QVERIFY(!OcaMuteProxy::BeginSetState(1, 9511, OCAMUTESTATE_MUTED, handle, callback, nullptr));
    QCOMPARE(handle, 5U);
    label = OcaString("kept");
    QCOMPARE(OcaWorkerProxy::GetLabel(777, Remote, label), OCASTATUS_DEVICE_ERROR);
    QCOMPARE(label.GetText(), std::string("kept"));
    QVERIFY(rig.device.Commands().empty());
    OcaBlock::GetRootBlock()->RemoveObject(9511);
}

// A failing getter of three outputs leaves all three as they were.
void TestOcaWorkerProxyCalls::failedGettersKeepOutputs()
{
    ProxyScriptedRig rig;
    ScriptedOcaDevice::Reply refused;
    refused.status = OCASTATUS_DEVICE_ERROR;
    rig.device.Script(Remote, OcaMethodID(4, 1), refused);
    rig.device.Script(Remote, OcaMethodID(5, 1), refused);
    float g = 1, gMin = 2, gMax = 3;
    QCOMPARE(OcaGainProxy::GetGain(rig.session, Remote, g, gMin, gMax), OCASTATUS_DEVICE_ERROR);
    QCOMPARE(std::vector<float>({ g, gMin, gMax }), std::vector<float>({ 1, 2, 3 }));
    std::uint16_t p = 4, pMin = 5, pMax = 6;
    QCOMPARE(OcaSwitchProxy::GetPosition(rig.session, Remote, p, pMin, pMax),
             OCASTATUS_DEVICE_ERROR);
    QCOMPARE(std::vector<std::uint16_t>({ p, pMin, pMax }),
             std::vector<std::uint16_t>({ 4, 5, 6 }));
    std::int8_t s = 7, sMin = 8, sMax = 9;
    QCOMPARE(OcaInt8ActuatorProxy::GetSetting(rig.session, Remote, s, sMin, sMax),
             OCASTATUS_DEVICE_ERROR);
    QCOMPARE(std::vector<int>({ s, sMin, sMax }), std::vector<int>({ 7, 8, 9 }));

    // A three-value answer with a short last value fails as a whole.
    ScriptedOcaDevice::Reply shortAnswer;
    shortAnswer.countAndBytes = ProxyCounted(3, { 0, 1, 0, 2, 0 });
    rig.device.Script(Remote, OcaMethodID(4, 1), shortAnswer);
    QCOMPARE(OcaSwitchProxy::GetPosition(rig.session, Remote, p, pMin, pMax),
             OCASTATUS_PARAMETER_ERROR);
    QCOMPARE(std::vector<std::uint16_t>({ p, pMin, pMax }),
             std::vector<std::uint16_t>({ 4, 5, 6 }));
}

// An empty list or bit string in the answer replaces what the caller held.
void TestOcaWorkerProxyCalls::emptyAnswersEmptyLists()
{
    ProxyScriptedRig rig;
    ScriptedOcaDevice::Reply empty;
    empty.countAndBytes = ProxyCounted(1, { 0, 0 });
    rig.device.Script(Remote, OcaMethodID(2, 5), empty);
    rig.device.Script(Remote, OcaMethodID(4, 5), empty);
    rig.device.Script(Remote, OcaMethodID(5, 4), empty);

    OcaList<OcaPort> ports;
    ports.Add(OcaPort(1, OcaPortID(OCAPORTMODE_INPUT, 1), OcaString("In")));
    OcaList<OcaString> names;
    names.Add(OcaString("A"));
    const unsigned char bits[] = { 0xA5 };
    OcaBitstring bitstring(8, bits);
    QCOMPARE(OcaWorkerProxy::GetPorts(rig.session, Remote, ports), OCASTATUS_OK);
    QCOMPARE(OcaSwitchProxy::GetPositionNames(rig.session, Remote, names), OCASTATUS_OK);
    QCOMPARE(OcaBitstringActuatorProxy::GetBitstring(rig.session, Remote, bitstring), OCASTATUS_OK);
    QCOMPARE(ports.GetCount(), std::uint16_t(0));
    QCOMPARE(names.GetCount(), std::uint16_t(0));
    QCOMPARE(bitstring.GetNrBits(), std::uint16_t(0));
    QCOMPARE(ProxyWire(bitstring), ProxyWire(std::uint16_t(0)));

    // A bit string of another length replaces the whole value, count included.
    ScriptedOcaDevice::Reply twelve;
    twelve.countAndBytes = ProxyCounted(1, { 0, 12, 0xAB, 0xC0 });
    rig.device.Script(Remote, OcaMethodID(5, 4), twelve);
    QCOMPARE(OcaBitstringActuatorProxy::GetBitstring(rig.session, Remote, bitstring), OCASTATUS_OK);
    QCOMPARE(ProxyWire(bitstring), (Bytes { 0, 12, 0xAB, 0xC0 }));
}

QTEST_GUILESS_MAIN(TestOcaWorkerProxyCalls)
#include "tst_ocaworkerproxycalls.moc"
