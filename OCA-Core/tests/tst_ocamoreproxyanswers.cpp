// How the new proxies treat answers (outputs in the Part's order, written only on 0, values
// out of range refused), the pre-shared keys, the power manager's Begin form, the signal
// generator's Start and Stop, and oversized inputs; against a scripted device.

#include "OcaBlockProxy.h"
#include "OcaDynamicsCurveProxy.h"
#include "OcaDynamicsDetectorProxy.h"
#include "OcaDynamicsProxy.h"
#include "OcaFilterArbitraryCurveProxy.h"
#include "OcaFilterClassicalProxy.h"
#include "OcaFilterFIRProxy.h"
#include "OcaFilterPolynomialProxy.h"
#include "OcaLibraryManagerProxy.h"
#include "OcaMatrixProxy.h"
#include "OcaNetworkManagerProxy.h"
#include "OcaNetworkMediaPortDanteProxy.h"
#include "OcaNumericObserverProxy.h"
#include "OcaPowerManagerProxy.h"
#include "OcaSecurityManagerProxy.h"
#include "OcaSignalGeneratorProxy.h"
#include "Ocp1Wait.h"
#include "ProxyCallTable.h"
#include "ProxyLogLines.h"
#include "ProxyTestWire.h"

#include <QtTest>

#include <cmath>
#include <functional>
#include <limits>

namespace {
using Bytes = std::vector<unsigned char>;
using Delegate = OcaCommandHandlerController::IAsyncDelegate;
constexpr std::uint32_t Obj = 4097;

Bytes hex(char const *text)
{
    const QByteArray bytes = QByteArray::fromHex(text);
    return Bytes(bytes.begin(), bytes.end());
}

// A getter with its outputs preset: its status and its outputs' wire form afterwards, by the
// blocking form and by Begin/End.
struct Getter
{
    using Result = std::pair<OcaStatus, Bytes>;
    std::function<Result(std::uint16_t)> sync;
    std::function<bool(std::uint16_t, std::uint32_t &, Delegate &)> begin;
    std::function<Result(std::uint16_t, std::uint32_t)> end;
    Bytes preset; // the outputs before the call
};

template<typename Forms, typename In, typename... O>
Getter getterWith(std::uint32_t ono, In in, O... preset)
{
    Getter getter;
    getter.preset = ProxyWire(preset...);
    auto wire = [](auto const &outs) {
        return std::apply([](auto const &...o) { return ProxyWire(o...); }, outs);
    };
    getter.sync = [=](std::uint16_t session) {
        auto outs = std::make_tuple(preset...);
        const OcaStatus status = std::apply(
            [&](auto const &...i) {
                return std::apply([&](auto &...o) { return Forms::Call(session, ono, i..., o...); },
                                  outs);
            },
            in);
        return Getter::Result(status, wire(outs));
    };
    getter.begin = [=](std::uint16_t session, std::uint32_t &handle, Delegate &delegate) {
        return std::apply(
            [&](auto const &...i) {
                return Forms::Begin(session, ono, i..., handle, delegate, nullptr);
            },
            in);
    };
    getter.end = [=](std::uint16_t session, std::uint32_t handle) {
        auto outs = std::make_tuple(preset...);
        const OcaStatus status =
            std::apply([&](auto &...o) { return Forms::End(session, handle, o...); }, outs);
        return Getter::Result(status, wire(outs));
    };
    return getter;
}
template<typename Forms, typename... O> Getter getter(std::uint32_t ono, O... preset)
{
    return getterWith<Forms>(ono, std::tuple<>(), preset...);
}

OcaList<float> floats(std::initializer_list<float> values)
{
    OcaList<float> list;
    for (float value : values) {
        list.Add(value);
    }
    return list;
}
template<typename T> OcaList<T> listOf(std::initializer_list<T> values)
{
    OcaList<T> list;
    for (T const &value : values) {
        list.Add(value);
    }
    return list;
}

std::vector<unsigned char> keyBytes(std::size_t size)
{
    std::vector<unsigned char> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<unsigned char>(0xC0 + i % 16);
    }
    return bytes;
}

} // namespace

Q_DECLARE_METATYPE(Bytes)
Q_DECLARE_METATYPE(Getter)

class TestOcaMoreProxyAnswers : public QObject
{
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void preSharedKeys();
    void powerBeginTakesHandleSecond();
    void signalGeneratorStartStop();
    void oversizedInputs();
    void eventDataEquality();
};

// Rows: the getter with preset outputs, the method it calls, the device's status and answer,
// then the status and outputs expected.
void TestOcaMoreProxyAnswers::answers_data()
{
    QTest::addColumn<Getter>("getter");
    QTest::addColumn<int>("ono");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("replyStatus");
    QTest::addColumn<Bytes>("reply");
    QTest::addColumn<int>("status");
    QTest::addColumn<Bytes>("outputs");

    auto row = [](char const *name, Getter getter, std::uint32_t ono, int level, int index,
                  OcaStatus replyStatus, Bytes reply, OcaStatus status, Bytes outputs) {
        QTest::newRow(name) << getter << int(ono) << level << index << int(replyStatus) << reply
                            << int(status) << outputs;
    };
    // Answered with one parameter: taken when readable (outputs given), else 6 and the preset
    // kept.
    auto one = [&](char const *name, Getter getter, std::uint32_t ono, int level, int index,
                   Bytes value, Bytes outputs) {
        const bool refused = outputs.empty();
        row(name, getter, ono, level, index, OCASTATUS_OK, ProxyCounted(1, value),
            refused ? OCASTATUS_PARAMETER_ERROR : OCASTATUS_OK, refused ? getter.preset : outputs);
    };
    const OcaStatus ok = OCASTATUS_OK, locked = OCASTATUS_LOCKED, six = OCASTATUS_PARAMETER_ERROR;

    using P = OcaPowerManagerProxy;
    const Getter powerState = getter<P::GetStateForms>(5, OCAPOWERSTATE_OFF);
    row("power state 2", powerState, 5, 3, 1, ok, ProxyCounted(1, { 2 }), ok, { 2 });
    row("power state 4", powerState, 5, 3, 1, ok, ProxyCounted(1, { 4 }), six, { 3 });
    const Getter supplies = getter<P::GetPowerSuppliesForms>(5, listOf<std::uint32_t>({ 1 }));
    row("supplies empty", supplies, 5, 3, 3, ok, ProxyCounted(1, hex("0000")), ok, hex("0000"));
    row("supplies refused", supplies, 5, 3, 3, locked, {}, locked, hex("0001 00000001"));
    const Getter networks =
        getter<OcaNetworkManagerProxy::GetNetworksForms>(6, listOf<std::uint32_t>({ 1, 2 }));
    row("networks (9000)", networks, 6, 3, 1, ok, ProxyCounted(1, hex("0001 00002328")), ok,
        hex("0001 00002328"));
    row("networks status 3", networks, 6, 3, 1, locked, {}, locked, hex("0002 00000001 00000002"));
    const Getter addLibrary = getterWith<OcaLibraryManagerProxy::AddLibraryForms>(
        8, std::make_tuple(OCALIBVOLTYPE_PATCH), std::uint32_t(77));
    row("AddLibrary refused", addLibrary, 8, 3, 1, OCASTATUS_NOT_IMPLEMENTED, {},
        OCASTATUS_NOT_IMPLEMENTED, hex("0000004D"));
    one("observer state 2",
        getter<OcaNumericObserverProxy::GetStateForms>(Obj, OCAOBSERVERSTATE_TRIGGERED), Obj, 3, 2,
        { 2 }, {});

    using C = OcaFilterClassicalProxy;
    const Getter passband = getter<C::GetPassbandForms>(Obj, OCAFILTERPASSBAND_ALL_PASS);
    const Getter shape = getter<C::GetShapeForms>(Obj, OCACLASSICALFILTERSHAPE_BESSEL);
    one("passband 0", passband, Obj, 4, 3, { 0 }, {});
    one("passband 6", passband, Obj, 4, 3, { 6 }, {});
    one("passband 1", passband, Obj, 4, 3, { 1 }, { 1 });
    one("shape 0", shape, Obj, 4, 5, { 0 }, {});
    one("shape 5", shape, Obj, 4, 5, { 5 }, {});
    one("shape 4", shape, Obj, 4, 5, { 4 }, { 4 });
    using PF = OcaFilterPolynomialProxy;
    const Getter coefficients =
        getter<PF::GetCoefficientsForms>(Obj, floats({ 9.0f }), floats({ 9.0f, 9.0f }));
    const Bytes aThenB = hex("0001 3FC00000 0002 40000000 40400000");
    row("coefficients A then B", coefficients, Obj, 4, 1, ok, ProxyCounted(2, aThenB), ok, aThenB);
    row("coefficients empty", coefficients, Obj, 4, 1, ok, ProxyCounted(2, hex("0000 0000")), ok,
        hex("0000 0000"));
    row("coefficients refused", coefficients, Obj, 4, 1, locked, {}, locked,
        hex("0001 41100000 0002 41100000 41100000"));
    row("coefficients one list", coefficients, Obj, 4, 1, ok, ProxyCounted(1, hex("0000")), six,
        hex("0001 41100000 0002 41100000 41100000"));
    const Getter length = getter<OcaFilterFIRProxy::GetLengthForms>(Obj, 0u, 0u, 0u);
    row("GetLength three outputs", length, Obj, 4, 1, ok,
        ProxyCounted(3, hex("00000010 00000001 00000100")), ok, hex("00000010 00000001 00000100"));
    const OcaTransferFunction presetCurve(floats({ 1.0f }), floats({ 2.0f }), floats({ 3.0f }));
    const Getter curve =
        getter<OcaFilterArbitraryCurveProxy::GetTransferFunctionForms>(Obj, presetCurve);
    one("transfer function 3/3/2", curve, Obj, 4, 1,
        hex("0003 3F800000 3F800000 3F800000 0003 3F800000 3F800000 3F800000 0002 3F800000 "
            "3F800000"),
        {});
    one("transfer function empty", curve, Obj, 4, 1, hex("0000 0000 0000"), hex("0000 0000 0000"));

    using G = OcaSignalGeneratorProxy;
    one("waveform 7", getter<G::GetWaveformForms>(Obj, OCAWAVEFORMTYPE_SINE), Obj, 4, 7, { 7 }, {});
    one("sweep type 3", getter<G::GetSweepTypeForms>(Obj, OCASWEEPTYPE_LINEAR), Obj, 4, 9, { 3 },
        {});

    using D = OcaDynamicsProxy;
    const Bytes threshold = hex("C0400000 40000000 C2C80000 00000000");
    row("dynamics threshold", getter<D::GetThresholdForms>(Obj, OcaDBr(), 1.0f, 1.0f), Obj, 4, 7,
        ok, ProxyCounted(3, threshold), ok, threshold);
    one("function 6", getter<D::GetFunctionForms>(Obj, static_cast<OcaDynamicsFunction>(1)), Obj, 4,
        3, { 6 }, {});
    one("function 5", getter<D::GetFunctionForms>(Obj, static_cast<OcaDynamicsFunction>(1)), Obj, 4,
        3, { 5 }, { 5 });
    one("law 3", getter<D::GetDetectionLawForms>(Obj, OCALEVELDETECTIONLAW_RMS), Obj, 4, 11, { 3 },
        {});
    one("unit 3", getter<D::GetThresholdPresentationUnitsForms>(Obj, OCAPRESENTATIONUNIT_DBV), Obj,
        4, 9, { 3 }, {});
    one("detector law 3",
        getter<OcaDynamicsDetectorProxy::GetLawForms>(Obj, OCALEVELDETECTIONLAW_PEAK), Obj, 4, 1,
        { 3 }, {});
    row("ratio refused", getter<D::GetRatioForms>(Obj, 1.0f, 2.0f, 3.0f), Obj, 4, 5, locked, {},
        locked, hex("3F800000 40000000 40400000"));
    const Bytes curveThreshold = hex("0001 C0400000 40000000 0001 C2C80000 0001 00000000");
    row("curve threshold",
        getter<OcaDynamicsCurveProxy::GetThresholdForms>(Obj, OcaList<OcaDBr>(), floats({ 1.0f }),
                                                         floats({ 1.0f })),
        Obj, 4, 3, ok, ProxyCounted(3, curveThreshold), ok, curveThreshold);

    using M = OcaMatrixProxy;
    const std::uint16_t u0 = 0;
    const Bytes size = hex("0002 0003 0001 0004 0001 0008");
    const Getter getSize = getter<M::GetSizeForms>(Obj, u0, u0, u0, u0, u0, u0);
    row("GetSize order", getSize, Obj, 3, 3, ok, ProxyCounted(6, size), ok, size);
    row("GetSize refused", getSize, Obj, 3, 3, locked, {}, locked, Bytes(12, 0));
    const unsigned int cell = 5;
    const Getter members = getter<M::GetMembersForms>(Obj, OcaList2D<unsigned int>(1, 1, &cell));
    one("members 0 x 3", members, Obj, 3, 5, hex("0000 0003"), hex("0000 0003"));
    one("members short", members, Obj, 3, 5, hex("0001 0002 00000001"), {});

    const Getter recursive =
        getter<OcaBlockProxy::GetMembersRecursiveForms>(Obj, listOf({ OcaBlockMember() }));
    row("GetMembersRecursive refused", recursive, Obj, 3, 6, locked, {}, locked,
        ProxyWire(listOf({ OcaBlockMember() })));
    using NP = OcaNetworkMediaPortProxy;
    const OcaNetworkMediaConnection connection;
    row("AddConnection refused",
        getterWith<NP::AddConnectionForms>(Obj, std::make_tuple(connection), std::uint16_t(77)),
        Obj, 3, 10, locked, {}, locked, hex("004D"));
    one("port status 4", getter<NP::GetStatusForms>(Obj, OCANETWORKMEDIAPORTSTATUS_OPEN), Obj, 3,
        12, { 4 }, {});
    one("source or sink 3",
        getter<NP::GetSourceOrSinkForms>(Obj, OCANETWORKMEDIASOURCEORSINK_SOURCE), Obj, 3, 5, { 3 },
        {});
    OcaMap<unsigned short, OcaPortID> heldMap;
    heldMap.Add(OcaMapItem<unsigned short, OcaPortID>(9, OcaPortID(OCAPORTMODE_INPUT, 9)));
    const Getter getMap = getter<NP::GetMapForms>(Obj, heldMap);
    one("map replaced, ordered, first kept", getMap, Obj, 3, 7,
        hex("0003 0007 01 0003 0005 01 0001 0005 02 0002"), hex("0002 0005 01 0001 0007 01 0003"));
    row("map refused", getMap, Obj, 3, 7, locked, {}, locked, hex("0001 0009 01 0009"));
    const Getter labels = getter<OcaNetworkMediaPortDanteProxy::GetLabelsForms>(
        Obj, listOf({ OcaString("x"), OcaString("y") }));
    one("labels replaced", labels, Obj, 4, 3, hex("0001 000161"), hex("0001 000161"));
    row("labels refused", labels, Obj, 4, 3, locked, {}, locked, hex("0002 000178 000179"));
    one("mute state 3",
        getter<OcaNetworkMediaPortDanteProxy::GetMuteStateForms>(Obj, OCAMUTESTATE_MUTED), Obj, 4,
        4, { 3 }, {});
}

void TestOcaMoreProxyAnswers::answers()
{
    QFETCH(Getter, getter);
    QFETCH(int, ono);
    QFETCH(int, level);
    QFETCH(int, index);
    QFETCH(int, replyStatus);
    QFETCH(Bytes, reply);
    QFETCH(int, status);
    QFETCH(Bytes, outputs);

    ProxyScriptedRig rig;
    ScriptedOcaDevice::Reply answer;
    answer.status = static_cast<OcaStatus>(replyStatus);
    if (!reply.empty()) {
        answer.countAndBytes = reply;
    }
    rig.device.Script(
        static_cast<std::uint32_t>(ono),
        OcaMethodID(static_cast<std::uint16_t>(level), static_cast<std::uint16_t>(index)), answer);
    const std::size_t mark = rig.mark();
    const Getter::Result sync = getter.sync(rig.session);
    QCOMPARE(int(sync.first), status);
    QCOMPARE(sync.second, outputs);
    ProxyCallbackCounter callback;
    std::uint32_t handle = 0;
    QVERIFY(getter.begin(rig.session, handle, callback));
    QVERIFY(Ocp1WaitFor([&] { return callback.calls.load() == 1; }));
    const Getter::Result end = getter.end(rig.session, handle);
    QCOMPARE(int(end.first), status);
    QCOMPARE(end.second, outputs);
    if (status == OCASTATUS_PARAMETER_ERROR) {
        const auto lines = rig.linesSince(mark);
        QCOMPARE(std::count_if(lines.begin(), lines.end(),
                               [](std::string const &line) {
                                   return line.find("The response could not be unmarshaled") !=
                                       std::string::npos;
                               }),
                 2L);
    }
}

// An oversized key: 14 or false, nothing sent. After the key calls in every form no pooled
// buffer holds the key, no line shows it, and the blob's text is its size alone.
void TestOcaMoreProxyAnswers::preSharedKeys()
{
    using S = OcaSecurityManagerProxy;
    BoundedProxyRig rig;
    QVERIFY(rig.attached);
    const unsigned int capacity = rig.pool().GetBufferSize();
    const auto big = keyBytes(capacity);
    const OcaBlob oversized(static_cast<unsigned short>(big.size()), big.data());
    std::size_t mark = rig.mark();
    QCOMPARE(S::AddPreSharedKey(rig.session, OcaString("id"), oversized),
             OCASTATUS_BUFFER_OVERFLOW);
    ProxyCallbackCounter callback;
    std::uint32_t handle = 0;
    QVERIFY(!S::BeginChangePreSharedKey(rig.session, OcaString("id"), oversized, handle, callback,
                                        nullptr));
    QVERIFY(rig.device.Commands().empty());
    QVERIFY2(ProxyLinesMatch(rig.linesSince(mark),
                             { "do not fit in internal buffer",
                               "The parameters could not be written to the parameter buffer",
                               "do not fit in internal buffer",
                               "The parameters could not be written to the parameter buffer" }),
             qPrintable(ProxyShowLines(rig.linesSince(mark))));

    auto poolHoldsKey = [&] {
        return rig.poolHolds(keyBytes(16).data(), 16);
    };
    const auto keyData = keyBytes(32);
    const OcaBlob key(32, keyData.data());
    ScriptedOcaDevice::Reply refused;
    refused.status = OCASTATUS_INVALID_REQUEST;
    rig.device.Script(2, OcaMethodID(3, 3), refused);
    rig.device.Script(2, OcaMethodID(3, 4), refused);
    mark = rig.mark();
    QCOMPARE(S::AddPreSharedKey(rig.session, OcaString("id"), key), OCASTATUS_INVALID_REQUEST);
    QVERIFY(!poolHoldsKey());
    QCOMPARE(S::ChangePreSharedKey(rig.session, OcaString("id"), key), OCASTATUS_INVALID_REQUEST);
    QVERIFY(!poolHoldsKey());
    for (bool change : { false, true }) {
        const int before = callback.calls.load();
        QVERIFY(change ? S::BeginChangePreSharedKey(rig.session, OcaString("id"), key, handle,
                                                    callback, nullptr)
                       : S::BeginAddPreSharedKey(rig.session, OcaString("id"), key, handle,
                                                 callback, nullptr));
        QVERIFY(Ocp1WaitFor([&] { return callback.calls.load() == before + 1; }));
        QVERIFY(!poolHoldsKey());
        QCOMPARE(change ? S::EndChangePreSharedKey(rig.session, handle)
                        : S::EndAddPreSharedKey(rig.session, handle),
                 OCASTATUS_INVALID_REQUEST);
        QVERIFY(!poolHoldsKey());
    }
    QCOMPARE(rig.device.Commands().size(), std::size_t(4));
    QCOMPARE(key.ToString().GetText(), std::string("size: 32"));
    for (auto const &line : rig.linesSince(mark)) {
        QVERIFY(line.find("C0C1C2") == std::string::npos &&
                line.find("c0c1c2") == std::string::npos);
    }
}

void TestOcaMoreProxyAnswers::powerBeginTakesHandleSecond()
{
    ProxyScriptedRig rig;
    rig.device.Script(5, OcaMethodID(3, 2), ScriptedOcaDevice::Reply());
    rig.device.Script(5, OcaMethodID(3, 5), ScriptedOcaDevice::Reply());
    ProxyCallbackCounter callback;
    std::uint32_t handle = 0;
    QVERIFY(OcaPowerManagerProxy::BeginSetState(rig.session, handle, OCAPOWERSTATE_STANDBY,
                                                callback, nullptr));
    QVERIFY(Ocp1WaitFor([&] { return callback.calls.load() == 1; }));
    QCOMPARE(OcaPowerManagerProxy::EndSetState(rig.session, handle), OCASTATUS_OK);
    QVERIFY(OcaPowerManagerProxy::BeginExchangePowerSupply(rig.session, handle, 4097, 4098, false,
                                                           callback, nullptr));
    QVERIFY(Ocp1WaitFor([&] { return callback.calls.load() == 2; }));
    QCOMPARE(OcaPowerManagerProxy::EndExchangePowerSupply(rig.session, handle), OCASTATUS_OK);
    const auto commands = rig.device.Commands();
    QCOMPARE(commands.size(), std::size_t(2));
    QCOMPARE(commands[0].bytes, Bytes { 2 });
    QCOMPARE(commands[1].bytes, hex("00001001 00001002 00"));
    QCOMPARE(commands[1].handle, handle);
}

// The blocking Start and Stop send without an answer: 0 when sent whatever the device thinks,
// 10 when not; Begin/End give the device's status.
void TestOcaMoreProxyAnswers::signalGeneratorStartStop()
{
    using G = OcaSignalGeneratorProxy;
    ProxyScriptedRig rig;
    ScriptedOcaDevice::Reply refused;
    refused.status = OCASTATUS_LOCKED;
    rig.device.Script(Obj, OcaMethodID(4, 16), refused);
    rig.device.Script(Obj, OcaMethodID(4, 17), refused);
    QCOMPARE(G::Start(rig.session, Obj), OCASTATUS_OK);
    QCOMPARE(G::Stop(rig.session, Obj), OCASTATUS_OK);
    ProxyCallbackCounter callback;
    std::uint32_t handle = 0;
    QVERIFY(G::BeginStart(rig.session, Obj, handle, callback, nullptr));
    QVERIFY(Ocp1WaitFor([&] { return callback.calls.load() == 1; }));
    QCOMPARE(G::EndStart(rig.session, handle), OCASTATUS_LOCKED);
    QVERIFY(G::BeginStop(rig.session, Obj, handle, callback, nullptr));
    QVERIFY(Ocp1WaitFor([&] { return callback.calls.load() == 2; }));
    QCOMPARE(G::EndStop(rig.session, handle), OCASTATUS_LOCKED);
    const auto commands = rig.device.Commands();
    QCOMPARE(commands.size(), std::size_t(4));
    const bool responseRequired[] = { false, false, true, true };
    const int index[] = { 16, 17, 16, 17 };
    for (std::size_t i = 0; i < 4; ++i) {
        QCOMPARE(commands[i].responseRequired, responseRequired[i]);
        QCOMPARE(int(commands[i].index), index[i]);
        QCOMPARE(int(commands[i].count), 0);
    }

    QCOMPARE(G::Start(777, Obj), OCASTATUS_PROCESSING_FAILED);
    QCOMPARE(G::Stop(777, Obj), OCASTATUS_PROCESSING_FAILED);

    // Session 1: 0 whatever the local device did; only a failing Execute is logged.
    std::size_t mark = rig.mark();
    QCOMPARE(G::Stop(1, 987654), OCASTATUS_OK);
    QVERIFY2(rig.linesSince(mark).empty(), qPrintable(ProxyShowLines(rig.linesSince(mark))));
    QCOMPARE(G::Stop(1, 100), OCASTATUS_OK);
    QVERIFY2(ProxyLinesMatch(rig.linesSince(mark), { "OCA_MSG_CMD failure execution (rc = " }),
             qPrintable(ProxyShowLines(rig.linesSince(mark))));

    // The OCA loop carries out a disconnection on its next pass, after which the session is
    // unknown and the refusal takes another path. With the loop stopped the session stays
    // pending, so the refusal checked is the one of a session being disconnected.
    QVERIFY(rig.stack.stopLoop());
    QVERIFY(rig.stack.controller().Disconnect(rig.session));
    QVERIFY(rig.stack.controller().FindNetwork(rig.session) != nullptr);
    mark = rig.mark();
    QCOMPARE(G::Start(rig.session, Obj), OCASTATUS_PROCESSING_FAILED);
    QVERIFY2(
        ProxyLinesMatch(rig.linesSince(mark),
                        { QString("Failed to find network for sessionID %1").arg(rig.session) }),
        qPrintable(ProxyShowLines(rig.linesSince(mark))));
    QCOMPARE(rig.device.Commands().size(), std::size_t(4));
}

// Lists too large for the parameter buffer: 14 or false, nothing sent.
void TestOcaMoreProxyAnswers::oversizedInputs()
{
    ProxyScriptedRig rig;
    const unsigned int capacity = rig.device.GetMessageParameterPool()->GetBufferSize();
    OcaList<float> huge;
    for (unsigned int i = 0; i < capacity / 4; ++i) {
        huge.Add(1.0f);
    }
    ProxyCallbackCounter callback;
    std::uint32_t handle = 0;
    QCOMPARE(OcaFilterFIRProxy::SetCoefficients(rig.session, Obj, huge), OCASTATUS_BUFFER_OVERFLOW);
    QVERIFY(!OcaFilterFIRProxy::BeginSetCoefficients(rig.session, Obj, huge, handle, callback,
                                                     nullptr));
    QCOMPARE(OcaFilterPolynomialProxy::SetCoefficients(rig.session, Obj, huge, OcaList<float>()),
             OCASTATUS_BUFFER_OVERFLOW);
    QVERIFY(
        !OcaDynamicsCurveProxy::BeginSetSlope(rig.session, Obj, huge, handle, callback, nullptr));
    QVERIFY(rig.device.Commands().empty());
}

// Threshold lists compare by actual level; a NaN slope never equals another.
void TestOcaMoreProxyAnswers::eventDataEquality()
{
    auto thresholds = [](OcaDBr const &item) {
        OcaDynamicsCurveProxyDBrList list;
        list.Add(item);
        return OcaPropertyChangedEventData<OcaDynamicsCurveProxyDBrList>(
            Obj, OcaPropertyID(4, 2), list, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    };
    QVERIFY(thresholds(OcaDBr(-10.0f, 4.0f)) == thresholds(OcaDBr(-6.0f, 0.0f)));
    QVERIFY(!(thresholds(OcaDBr(-10.0f, 4.0f)) == thresholds(OcaDBr(-6.0f, 1.0f))));
    auto slopes = [](float item) {
        OcaDynamicsCurveProxyFloat32List list;
        list.Add(item);
        return OcaPropertyChangedEventData<OcaDynamicsCurveProxyFloat32List>(
            Obj, OcaPropertyID(4, 3), list, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    QVERIFY(!(slopes(nan) == slopes(nan)));
    QVERIFY(slopes(2.0f) == slopes(2.0f));
}

QTEST_GUILESS_MAIN(TestOcaMoreProxyAnswers)
#include "tst_ocamoreproxyanswers.moc"
