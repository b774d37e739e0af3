// What the parametric filter, EQ band, array-data, slot-enable, frequency, identification,
// wink and sensor proxies put on the wire, and how they read answers, against a scripted
// device.

#include "CqvOcaFilterLxProxy.h"
#include "CqvOcaTarvexProxy.h"
#include "CqvOcaTvSlotEnableProxy.h"
#include "CqvOcaWinkActuatorProxy.h"
#include "OcaAudioLevelSensorProxy.h"
#include "OcaBitstringSensorProxy.h"
#include "OcaFilterParametricProxy.h"
#include "OcaFrequencyActuatorProxy.h"
#include "OcaReadingSensorProxies.h"
#include "OcaStringSensorProxy.h"
#include "Ocp1Wait.h"
#include "ProxyCallForms.h"
#include "ProxyLogLines.h"
#include "ProxyScriptedRig.h"
#include "ProxyTestWire.h"

#include <QtTest>

#include <cmath>
#include <cstring>

namespace {
constexpr std::uint32_t Remote = 4343;
using Bytes = std::vector<unsigned char>;
using Call = ProxyCallForms;

const QString Unreadable = QStringLiteral("The response could not be unmarshaled");

// A band with a distinct value in every member.
CqvOcaFilterLxBand sampleBand()
{
    CqvOcaFilterLxBand band;
    float next = 1.0f;
    for (float *value :
         { &band.frequency, &band.minFrequency, &band.maxFrequency, &band.secondFrequency,
           &band.minSecondFrequency, &band.maxSecondFrequency, &band.q, &band.minQ, &band.maxQ,
           &band.secondQ, &band.minSecondQ, &band.maxSecondQ, &band.passbandGain,
           &band.minPassbandGain, &band.maxPassbandGain, &band.secondPassbandGain,
           &band.minSecondPassbandGain, &band.maxSecondPassbandGain }) {
        *value = next;
        next += 1.5f;
    }
    band.shape = OCAPARAMETRICEQSHAPE_NOTCH;
    band.minShape = OCAPARAMETRICEQSHAPE_PEQ;
    band.maxShape = OCAPARAMETRICEQSHAPE_TONE_CONTROL_HIGH_SLIDING;
    band.filterEnabled = true;
    band.order = 2, band.minOrder = 1, band.maxOrder = 4;
    band.secondOrder = 3, band.minSecondOrder = 1, band.maxSecondOrder = 8;
    return band;
}

Bytes blobBytes(OcaBlob const &blob)
{
    return Bytes(blob.GetData(), blob.GetData() + blob.GetDataSize());
}

Bytes bandBytes(CqvOcaFilterLxBand const &band)
{
    OcaBlob blob;
    band.toBlob(blob);
    return blobBytes(blob);
}

// The answer of one blob parameter.
Bytes blobAnswer(Bytes const &content)
{
    return ProxyCounted(
        1, ProxyWire(OcaBlob(static_cast<unsigned short>(content.size()), content.data())));
}
} // namespace

Q_DECLARE_METATYPE(Bytes)
Q_DECLARE_METATYPE(Call)

class TestOcaEqSensorProxyCalls : public QObject
{
    Q_OBJECT

private slots:
    void methodTable_data();
    void methodTable();
    void bandAnswers();
    void shapeAndQAnswers();
    void arrayDataCapacity();
    void emptyArrayData();
    void winkAndArrayDataAnswers();
    void failedGettersKeepOutputs();
    void sensorAnswers_data();
    void sensorAnswers();
};

// Rows typed from the method tables: the call, then the method ID, parameter count and bytes
// the device must receive.
void TestOcaEqSensorProxyCalls::methodTable_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("count");
    QTest::addColumn<Bytes>("bytes");
    auto row = [](char const *name, Call call, int level, int index, int count,
                  Bytes const &bytes) {
        QTest::newRow(name) << call << level << index << count << bytes;
    };
    auto none = [&](char const *name, Call call, int level, int index) {
        row(name, call, level, index, 0, {});
    };

    using P = OcaFilterParametricProxy;
    none("GetFrequency", ProxyBindMethod<P::GetFrequencyForms>(Remote), 4, 1);
    row("SetFrequency", ProxyBindMethod<P::SetFrequencyForms>(Remote, 1000.0f), 4, 2, 1,
        ProxyHex("447A0000"));
    none("GetShape", ProxyBindMethod<P::GetShapeForms>(Remote), 4, 3);
    row("SetShape", ProxyBindMethod<P::SetShapeForms>(Remote, OCAPARAMETRICEQSHAPE_NOTCH), 4, 4, 1,
        ProxyHex("08"));
    none("GetQ", ProxyBindMethod<P::GetQForms>(Remote), 4, 5);
    row("SetQ", ProxyBindMethod<P::SetQForms>(Remote, 2.0f), 4, 6, 1, ProxyHex("40000000"));
    none("GetPassbandGain", ProxyBindMethod<P::GetPassbandGainForms>(Remote), 4, 7);
    row("SetPassbandGain", ProxyBindMethod<P::SetPassbandGainForms>(Remote, -6.0f), 4, 8, 1,
        ProxyHex("C0C00000"));

    using L = CqvOcaFilterLxProxy;
    none("band GetShape", ProxyBindMethod<L::GetShapeForms>(Remote), 4, 3);
    none("band GetQ", ProxyBindMethod<L::GetQForms>(Remote), 4, 5);
    none("GetOrder", ProxyBindMethod<L::GetOrderForms>(Remote), 4, 9);
    row("SetOrder", ProxyBindMethod<L::SetOrderForms>(Remote, std::uint8_t(4)), 4, 10, 1,
        ProxyHex("04"));
    none("GetSecondFrequency", ProxyBindMethod<L::GetSecondFrequencyForms>(Remote), 4, 11);
    row("SetSecondFrequency", ProxyBindMethod<L::SetSecondFrequencyForms>(Remote, 1000.0f), 4, 12,
        1, ProxyHex("447A0000"));
    none("GetSecondQ", ProxyBindMethod<L::GetSecondQForms>(Remote), 4, 13);
    row("SetSecondQ", ProxyBindMethod<L::SetSecondQForms>(Remote, 2.0f), 4, 14, 1,
        ProxyHex("40000000"));
    none("GetSecondPassbandGain", ProxyBindMethod<L::GetSecondPassbandGainForms>(Remote), 4, 15);
    row("SetSecondPassbandGain", ProxyBindMethod<L::SetSecondPassbandGainForms>(Remote, -6.0f), 4,
        16, 1, ProxyHex("C0C00000"));
    none("GetSecondOrder", ProxyBindMethod<L::GetSecondOrderForms>(Remote), 4, 17);
    row("SetSecondOrder", ProxyBindMethod<L::SetSecondOrderForms>(Remote, std::uint8_t(2)), 4, 18,
        1, ProxyHex("02"));
    none("GetFilterEnabled", ProxyBindMethod<L::GetFilterEnabledForms>(Remote), 4, 19);
    row("SetFilterEnabled", ProxyBindMethod<L::SetFilterEnabledForms>(Remote, true), 4, 20, 1,
        ProxyHex("01"));
    none("GetBand", ProxyBindMethod<L::GetBandForms>(Remote), 4, 21);
    const CqvOcaFilterLxBand band = sampleBand();
    Bytes setBand = ProxyHex("0062");
    const Bytes record = bandBytes(band);
    setBand.insert(setBand.end(), record.begin(), record.end());
    row("SetBand", ProxyBindMethod<L::SetBandForms>(Remote, CqvOcaFilterLxBandBlob(band)), 4, 22, 1,
        setBand);

    using T = CqvOcaTarvexProxy;
    none("GetTarvexData", ProxyBindMethod<T::GetTarvexDataForms>(Remote), 4, 1);
    row("SetTarvexData empty", ProxyBindMethod<T::SetTarvexDataForms>(Remote, OcaBlob()), 4, 2, 1,
        ProxyHex("0000"));
    const unsigned char three[] = { 7, 8, 9 };
    row("SetTarvexData", ProxyBindMethod<T::SetTarvexDataForms>(Remote, OcaBlob(3, three)), 4, 2, 1,
        ProxyHex("0003070809"));
    none("GetTvSessionId", ProxyBindMethod<CqvOcaTvSlotEnableProxy::GetTvSessionIdForms>(Remote), 5,
         1);
    none("GetTvSlotName", ProxyBindMethod<CqvOcaTvSlotEnableProxy::GetTvSlotNameForms>(Remote), 5,
         2);

    none("frequency GetFrequency",
         ProxyBindMethod<OcaFrequencyActuatorProxy::GetFrequencyForms>(Remote), 4, 1);
    row("frequency SetFrequency",
        ProxyBindMethod<OcaFrequencyActuatorProxy::SetFrequencyForms>(Remote, 50.0f), 4, 2, 1,
        ProxyHex("42480000"));
    none("GetActive", ProxyBindMethod<OcaIdentificationActuatorProxy::GetActiveForms>(Remote), 4,
         1);
    row("SetActive", ProxyBindMethod<OcaIdentificationActuatorProxy::SetActiveForms>(Remote, true),
        4, 2, 1, ProxyHex("01"));
    none("GetWink", ProxyBindMethod<CqvOcaWinkActuatorProxy::GetWinkForms>(Remote), 5, 1);
    row("SetWink",
        ProxyBindMethod<CqvOcaWinkActuatorProxy::SetWinkForms>(Remote, std::uint16_t(0x0105)), 5, 2,
        1, ProxyHex("0105"));

    none("GetReadingState", ProxyBindMethod<OcaSensorProxy::GetReadingStateForms>(Remote), 3, 1);
#define READING_ROW(Proxy, level)                                                                  \
    none(#Proxy, ProxyBindMethod<Proxy::GetReadingForms>(Remote), level, 1)
    READING_ROW(OcaBooleanSensorProxy, 5);
    READING_ROW(OcaInt8SensorProxy, 5);
    READING_ROW(OcaInt16SensorProxy, 5);
    READING_ROW(OcaInt32SensorProxy, 5);
    READING_ROW(OcaInt64SensorProxy, 5);
    READING_ROW(OcaUint8SensorProxy, 5);
    READING_ROW(OcaUint16SensorProxy, 5);
    READING_ROW(OcaUint32SensorProxy, 5);
    READING_ROW(OcaUint64SensorProxy, 5);
    READING_ROW(OcaFloat32SensorProxy, 5);
    READING_ROW(OcaFloat64SensorProxy, 5);
    READING_ROW(OcaLevelSensorProxy, 4);
    READING_ROW(OcaTimeIntervalSensorProxy, 4);
    READING_ROW(OcaFrequencySensorProxy, 4);
    READING_ROW(OcaTemperatureSensorProxy, 4);
#undef READING_ROW
    using S = OcaStringSensorProxy;
    none("GetString", ProxyBindMethod<S::GetStringForms>(Remote), 5, 1);
    none("GetMaxLen", ProxyBindMethod<S::GetMaxLenForms>(Remote), 5, 2);
    row("SetMaxLen", ProxyBindMethod<S::SetMaxLenForms>(Remote, std::uint16_t(32)), 5, 3, 1,
        ProxyHex("0020"));
    using B = OcaBitstringSensorProxy;
    none("GetNrBits", ProxyBindMethod<B::GetNrBitsForms>(Remote), 5, 1);
    row("GetBit", ProxyBindMethod<B::GetBitForms>(Remote, std::uint16_t(7)), 5, 2, 1,
        ProxyHex("0007"));
    none("GetBitstring", ProxyBindMethod<B::GetBitstringForms>(Remote), 5, 3);
    none("GetLaw", ProxyBindMethod<OcaAudioLevelSensorProxy::GetLawForms>(Remote), 5, 1);
    row("SetLaw",
        ProxyBindMethod<OcaAudioLevelSensorProxy::SetLawForms>(Remote, OCALEVELMETERLAW_PEAK), 5, 2,
        1, ProxyHex("08"));
}

// The blocking form, then Begin and End: the same command each time.
void TestOcaEqSensorProxyCalls::methodTable()
{
    QFETCH(Call, call);
    QFETCH(int, level);
    QFETCH(int, index);
    QFETCH(int, count);
    QFETCH(Bytes, bytes);

    ProxyScriptedRig rig;
    QVERIFY(rig.attached);
    ScriptedOcaDevice::Reply reply;
    reply.status = OCASTATUS_LOCKED; // an answer no form reads
    rig.device.Script(
        Remote, OcaMethodID(static_cast<std::uint16_t>(level), static_cast<std::uint16_t>(index)),
        reply);
    QCOMPARE(call.sync(rig.session), OCASTATUS_LOCKED);
    ProxyCallbackCounter callback;
    std::uint32_t handle = 0;
    QVERIFY(call.begin(rig.session, handle, callback));
    QVERIFY(Ocp1WaitFor([&] { return callback.calls.load() == 1; }));
    QCOMPARE(call.end(rig.session, handle), OCASTATUS_LOCKED);

    const auto commands = rig.device.Commands();
    QCOMPARE(commands.size(), std::size_t(2));
    for (auto const &command : commands) {
        QCOMPARE(command.targetONo, Remote);
        QCOMPARE(int(command.level), level);
        QCOMPARE(int(command.index), index);
        QCOMPARE(int(command.count), count);
        QCOMPARE(command.bytes, bytes);
    }
    QCOMPARE(commands[1].handle, handle);
}

// GetBand: a full record decodes (bytes past 98 ignored), an empty blob answers 0 and keeps the
// record, a blob of 1 to 97 bytes is 6 with the warning and keeps it; the same through End.
void TestOcaEqSensorProxyCalls::bandAnswers()
{
    ProxyScriptedRig rig;
    const OcaMethodID getBand(4, 21);
    const CqvOcaFilterLxBand sample = sampleBand();
    const Bytes full = bandBytes(sample);
    CqvOcaFilterLxBand kept;
    kept.frequency = 123.0f;
    kept.order = 9;
    const Bytes keptBytes = bandBytes(kept);

    auto answer = [&](Bytes const &content) {
        ScriptedOcaDevice::Reply reply;
        reply.countAndBytes = blobAnswer(content);
        rig.device.Script(Remote, getBand, reply);
    };
    auto begin = [&](CqvOcaFilterLxBand &band) {
        ProxyCallbackCounter callback;
        std::uint32_t handle = 0;
        if (!CqvOcaFilterLxProxy::BeginGetBand(rig.session, Remote, handle, callback, nullptr) ||
            !Ocp1WaitFor([&] { return callback.calls.load() == 1; })) {
            return OCASTATUS_DEVICE_ERROR;
        }
        return CqvOcaFilterLxProxy::EndGetBand(rig.session, handle, band);
    };

    Bytes longer = full;
    longer.insert(longer.end(), { 0xEE, 0xEE });
    for (Bytes const &content : { full, longer }) {
        answer(content);
        CqvOcaFilterLxBand band = kept;
        QCOMPARE(CqvOcaFilterLxProxy::GetBand(rig.session, Remote, band), OCASTATUS_OK);
        QCOMPARE(bandBytes(band), full);
        band = kept;
        QCOMPARE(begin(band), OCASTATUS_OK);
        QCOMPARE(bandBytes(band), full);
    }

    answer({});
    CqvOcaFilterLxBand band = kept;
    QCOMPARE(CqvOcaFilterLxProxy::GetBand(rig.session, Remote, band), OCASTATUS_OK);
    QCOMPARE(bandBytes(band), keptBytes);
    QCOMPARE(begin(band), OCASTATUS_OK);
    QCOMPARE(bandBytes(band), keptBytes);

    for (std::size_t length = 1; length < CqvOcaFilterLxBand::BLOB_SIZE; ++length) {
        answer(Bytes(full.begin(), full.begin() + static_cast<long>(length)));
        std::size_t mark = rig.mark();
        QCOMPARE(CqvOcaFilterLxProxy::GetBand(rig.session, Remote, band),
                 OCASTATUS_PARAMETER_ERROR);
        QVERIFY2(ProxyLinesMatch(rig.linesSince(mark), { Unreadable }),
                 qPrintable(ProxyShowLines(rig.linesSince(mark))));
        QCOMPARE(bandBytes(band), keptBytes);
        if (length == 1 || length == 97) {
            mark = rig.mark();
            QCOMPARE(begin(band), OCASTATUS_PARAMETER_ERROR);
            QVERIFY(ProxyLinesMatch(rig.linesSince(mark), { Unreadable }));
            QCOMPARE(bandBytes(band), keptBytes);
        }
    }
}

// The parametric proxy reads one shape or Q, the band proxy three; a shape byte outside 1 to
// 12 fails the read and leaves the output.
void TestOcaEqSensorProxyCalls::shapeAndQAnswers()
{
    ProxyScriptedRig rig;
    ScriptedOcaDevice::Reply triple;
    triple.countAndBytes = ProxyCounted(3, { 8, 1, 12 });
    rig.device.Script(Remote, OcaMethodID(4, 3), triple);
    OcaParametricEQShape shape = OCAPARAMETRICEQSHAPE_PEQ, low = shape, high = shape;
    QCOMPARE(CqvOcaFilterLxProxy::GetShape(rig.session, Remote, shape, low, high), OCASTATUS_OK);
    QCOMPARE(shape, OCAPARAMETRICEQSHAPE_NOTCH);
    QCOMPARE(high, OCAPARAMETRICEQSHAPE_TONE_CONTROL_HIGH_SLIDING);
    shape = OCAPARAMETRICEQSHAPE_PEQ;
    QCOMPARE(OcaFilterParametricProxy::GetShape(rig.session, Remote, shape),
             OCASTATUS_PARAMETER_ERROR);
    QCOMPARE(shape, OCAPARAMETRICEQSHAPE_PEQ);

    ScriptedOcaDevice::Reply qTriple;
    qTriple.countAndBytes = ProxyCounted(3, ProxyWire(2.0f, 0.5f, 10.0f));
    rig.device.Script(Remote, OcaMethodID(4, 5), qTriple);
    float q = 7, qMin = 7, qMax = 7;
    QCOMPARE(CqvOcaFilterLxProxy::GetQ(rig.session, Remote, q, qMin, qMax), OCASTATUS_OK);
    QCOMPARE(std::vector<float>({ q, qMin, qMax }), std::vector<float>({ 2.0f, 0.5f, 10.0f }));
    q = 7;
    QCOMPARE(OcaFilterParametricProxy::GetQ(rig.session, Remote, q), OCASTATUS_PARAMETER_ERROR);
    QCOMPARE(q, 7.0f);

    for (unsigned char byte : { 0, 13 }) {
        ScriptedOcaDevice::Reply bad;
        bad.countAndBytes = ProxyCounted(1, { byte });
        rig.device.Script(Remote, OcaMethodID(4, 3), bad);
        shape = OCAPARAMETRICEQSHAPE_LOW_PASS;
        QCOMPARE(OcaFilterParametricProxy::GetShape(rig.session, Remote, shape),
                 OCASTATUS_PARAMETER_ERROR);
        QCOMPARE(shape, OCAPARAMETRICEQSHAPE_LOW_PASS);
    }
}

// Array data as large as the parameter buffer holds is sent whole; one byte more is refused
// before anything goes out, never cut.
void TestOcaEqSensorProxyCalls::arrayDataCapacity()
{
    ProxyScriptedRig rig;
    const unsigned int capacity = rig.device.GetMessageParameterPool()->GetBufferSize();
    const Bytes fits(capacity - 2, 0x5A);
    rig.device.Script(Remote, OcaMethodID(4, 2), ScriptedOcaDevice::Reply());
    const std::size_t before = rig.mark();
    QCOMPARE(
        int(CqvOcaTarvexProxy::SetTarvexData(
            rig.session, Remote, OcaBlob(static_cast<unsigned short>(fits.size()), fits.data()))),
        int(OCASTATUS_OK));
    QVERIFY2(rig.linesSince(before).empty(), qPrintable(ProxyShowLines(rig.linesSince(before))));
    auto commands = rig.device.Commands();
    QCOMPARE(commands.size(), std::size_t(1));
    QCOMPARE(commands[0].bytes.size(), std::size_t(capacity));

    const Bytes over(capacity - 1, 0x5A);
    const OcaBlob tooLarge(static_cast<unsigned short>(over.size()), over.data());
    // The parameter layer's error, then the proxy's one warning.
    const QStringList refused {
        "do not fit in internal buffer",
        "Warning:",
    };
    const QStringList warning { "The parameters could not be written to the parameter buffer" };
    auto check = [&](std::size_t mark) {
        const auto lines = rig.linesSince(mark);
        return ProxyLinesMatch(lines, { refused[0], warning[0] }) &&
            lines[1].find(refused[1].toStdString()) != std::string::npos;
    };
    std::size_t mark = rig.mark();
    QCOMPARE(CqvOcaTarvexProxy::SetTarvexData(rig.session, Remote, tooLarge),
             OCASTATUS_BUFFER_OVERFLOW);
    QVERIFY2(check(mark), qPrintable(ProxyShowLines(rig.linesSince(mark))));
    ProxyCallbackCounter callback;
    std::uint32_t handle = 77;
    mark = rig.mark();
    QVERIFY(!CqvOcaTarvexProxy::BeginSetTarvexData(rig.session, Remote, tooLarge, handle, callback,
                                                   nullptr));
    QCOMPARE(handle, 77U);
    QVERIFY2(check(mark), qPrintable(ProxyShowLines(rig.linesSince(mark))));
    QCOMPARE(rig.device.Commands().size(), std::size_t(1));
}

// An empty blob in the answer empties the caller's blob.
void TestOcaEqSensorProxyCalls::emptyArrayData()
{
    ProxyScriptedRig rig;
    ScriptedOcaDevice::Reply empty;
    empty.countAndBytes = blobAnswer({});
    rig.device.Script(Remote, OcaMethodID(4, 1), empty);
    const unsigned char held[] = { 1, 2, 3 };
    OcaBlob data(3, held);
    QCOMPARE(CqvOcaTarvexProxy::GetTarvexData(rig.session, Remote, data), OCASTATUS_OK);
    QCOMPARE(data.GetDataSize(), std::uint16_t(0));
}

// Begin/End reads hand over the wink value and the whole array-data blob as answered.
void TestOcaEqSensorProxyCalls::winkAndArrayDataAnswers()
{
    ProxyScriptedRig rig;
    ScriptedOcaDevice::Reply wink;
    wink.countAndBytes = ProxyCounted(1, { 0x01, 0x05 });
    rig.device.Script(Remote, OcaMethodID(5, 1), wink);
    Bytes content(1000);
    for (std::size_t i = 0; i < content.size(); ++i) {
        content[i] = static_cast<unsigned char>(i * 7);
    }
    ScriptedOcaDevice::Reply data;
    data.countAndBytes = blobAnswer(content);
    rig.device.Script(Remote, OcaMethodID(4, 1), data);

    ProxyCallbackCounter callback;
    std::uint32_t winkHandle = 0, dataHandle = 0;
    QVERIFY(
        CqvOcaWinkActuatorProxy::BeginGetWink(rig.session, Remote, winkHandle, callback, nullptr));
    QVERIFY(
        CqvOcaTarvexProxy::BeginGetTarvexData(rig.session, Remote, dataHandle, callback, nullptr));
    QVERIFY(Ocp1WaitFor([&] { return callback.calls.load() == 2; }));
    std::uint16_t value = 0;
    QCOMPARE(CqvOcaWinkActuatorProxy::EndGetWink(rig.session, winkHandle, value), OCASTATUS_OK);
    QCOMPARE(value, std::uint16_t(0x0105));
    OcaBlob blob;
    QCOMPARE(CqvOcaTarvexProxy::EndGetTarvexData(rig.session, dataHandle, blob), OCASTATUS_OK);
    QCOMPARE(blobBytes(blob), content);
}

// A failing getter of three outputs leaves all three as they were.
void TestOcaEqSensorProxyCalls::failedGettersKeepOutputs()
{
    ProxyScriptedRig rig;
    ScriptedOcaDevice::Reply refused;
    refused.status = OCASTATUS_DEVICE_ERROR;
    rig.device.Script(Remote, OcaMethodID(4, 1), refused);
    float f = 1, fMin = 2, fMax = 3;
    QCOMPARE(OcaFrequencyActuatorProxy::GetFrequency(rig.session, Remote, f, fMin, fMax),
             OCASTATUS_DEVICE_ERROR);
    QCOMPARE(std::vector<float>({ f, fMin, fMax }), std::vector<float>({ 1, 2, 3 }));
    QCOMPARE(OcaFilterParametricProxy::GetFrequency(rig.session, Remote, f, fMin, fMax),
             OCASTATUS_DEVICE_ERROR);
    QCOMPARE(std::vector<float>({ f, fMin, fMax }), std::vector<float>({ 1, 2, 3 }));
}

// Sensor answers: which read, what they give, and the enumerations' edges.
void TestOcaEqSensorProxyCalls::sensorAnswers_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<Bytes>("answer");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("value");
    auto add = [](char const *name, char const *method, Bytes answer, int expected,
                  char const *value) {
        QTest::newRow(name) << QString(method) << answer << expected << QString(value);
    };
    add("boolean one output", "boolean", ProxyCounted(1, { 1 }), 0, "true");
    add("boolean three parameters", "boolean", ProxyCounted(3, { 1, 0, 1 }), 6, "");
    add("int8 FE", "int8", ProxyCounted(3, { 0xFE, 0x80, 0x7F }), 0, "-2 -128 127");
    add("float64 all 8 bytes", "float64",
        ProxyCounted(3, ProxyWire(1.0000000000000002, -1e300, 1e300)), 0,
        "1.0000000000000002 -1.0000000000000001e+300 1.0000000000000001e+300");
    add("reading state 0", "state", ProxyCounted(1, { 0 }), 0, "Unknown");
    add("reading state 4", "state", ProxyCounted(1, { 4 }), 0, "Error");
    add("reading state 5", "state", ProxyCounted(1, { 5 }), 6, "");
    add("law 0", "law", ProxyCounted(1, { 0 }), 0, "0");
    add("law 8", "law", ProxyCounted(1, { 8 }), 0, "8");
    add("law 9", "law", ProxyCounted(1, { 9 }), 6, "");
}

void TestOcaEqSensorProxyCalls::sensorAnswers()
{
    QFETCH(QString, method);
    QFETCH(Bytes, answer);
    QFETCH(int, expected);
    QFETCH(QString, value);

    ProxyScriptedRig rig;
    ScriptedOcaDevice::Reply reply;
    reply.countAndBytes = answer;
    const OcaMethodID id = method == "state" ? OcaMethodID(3, 1) : OcaMethodID(5, 1);
    rig.device.Script(Remote, id, reply);

    // Each read runs blocking and through Begin/End; untouched outputs keep their sentinel.
    auto run = [&](auto sync, auto end) -> std::pair<int, QString> {
        const OcaStatus blocking = sync();
        ProxyCallbackCounter callback;
        std::uint32_t handle = 0;
        const bool begun = [&] {
            if (method == "boolean") {
                return OcaBooleanSensorProxy::BeginGetReading(rig.session, Remote, handle, callback,
                                                              nullptr);
            }
            if (method == "int8") {
                return OcaInt8SensorProxy::BeginGetReading(rig.session, Remote, handle, callback,
                                                           nullptr);
            }
            if (method == "float64") {
                return OcaFloat64SensorProxy::BeginGetReading(rig.session, Remote, handle, callback,
                                                              nullptr);
            }
            if (method == "state") {
                return OcaSensorProxy::BeginGetReadingState(rig.session, Remote, handle, callback,
                                                            nullptr);
            }
            return OcaAudioLevelSensorProxy::BeginGetLaw(rig.session, Remote, handle, callback,
                                                         nullptr);
        }();
        if (!begun || !Ocp1WaitFor([&] { return callback.calls.load() == 1; })) {
            return { -1, QString() };
        }
        const auto ended = end(handle);
        if (ended.first != int(blocking)) {
            return { -2, QString() };
        }
        return ended;
    };
    std::pair<int, QString> result;
    if (method == "boolean") {
        bool reading = false;
        result =
            run([&] { return OcaBooleanSensorProxy::GetReading(rig.session, Remote, reading); },
                [&](std::uint32_t handle) {
                    bool ended = false;
                    const int status =
                        OcaBooleanSensorProxy::EndGetReading(rig.session, handle, ended);
                    QString text = status == 0 ? (ended ? "true" : "false") : "";
                    if (status != 0 && ended) {
                        text = "touched";
                    }
                    return std::make_pair(status, text);
                });
    } else if (method == "int8") {
        result = run(
            [&] {
                std::int8_t v = 0, a = 0, b = 0;
                return OcaInt8SensorProxy::GetReading(rig.session, Remote, v, a, b);
            },
            [&](std::uint32_t handle) {
                std::int8_t v = 1, a = 1, b = 1;
                const int status = OcaInt8SensorProxy::EndGetReading(rig.session, handle, v, a, b);
                return std::make_pair(status, QString("%1 %2 %3").arg(v).arg(a).arg(b));
            });
    } else if (method == "float64") {
        result = run(
            [&] {
                double v = 0, a = 0, b = 0;
                return OcaFloat64SensorProxy::GetReading(rig.session, Remote, v, a, b);
            },
            [&](std::uint32_t handle) {
                double v = 0, a = 0, b = 0;
                const int status =
                    OcaFloat64SensorProxy::EndGetReading(rig.session, handle, v, a, b);
                return std::make_pair(
                    status,
                    QString("%1 %2 %3").arg(v, 0, 'g', 17).arg(a, 0, 'g', 17).arg(b, 0, 'g', 17));
            });
    } else if (method == "state") {
        result = run(
            [&] {
                OcaSensorReadingState s = OCASENSORREADINGSTATE_VALID;
                return OcaSensorProxy::GetReadingState(rig.session, Remote, s);
            },
            [&](std::uint32_t handle) {
                OcaSensorReadingState s = OCASENSORREADINGSTATE_VALID;
                const int status = OcaSensorProxy::EndGetReadingState(rig.session, handle, s);
                if (status != 0) {
                    return std::make_pair(
                        status, s == OCASENSORREADINGSTATE_VALID ? QString() : QString("touched"));
                }
                return std::make_pair(status, QString::fromStdString(ValueToString(s).GetText()));
            });
    } else {
        result = run(
            [&] {
                OcaLevelMeterLaw law = OCALEVELMETERLAW_RMS;
                return OcaAudioLevelSensorProxy::GetLaw(rig.session, Remote, law);
            },
            [&](std::uint32_t handle) {
                OcaLevelMeterLaw law = OCALEVELMETERLAW_RMS;
                const int status = OcaAudioLevelSensorProxy::EndGetLaw(rig.session, handle, law);
                if (status != 0) {
                    return std::make_pair(
                        status, law == OCALEVELMETERLAW_RMS ? QString() : QString("touched"));
                }
                return std::make_pair(status, QString::number(int(law)));
            });
    }
    QCOMPARE(result.first, expected);
    QCOMPARE(result.second, value);
}

QTEST_GUILESS_MAIN(TestOcaEqSensorProxyCalls)
#include "tst_ocaeqsensorproxycalls.moc"
