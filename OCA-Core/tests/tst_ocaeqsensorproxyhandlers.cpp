// The EQ band record, and notifications through Execute 3.1 of the filter, array-data,
// identification, wink and sensor proxy handlers.

#include "Ocp1TestStack.h"
#include "ProxyCallForms.h"
#include "ProxyNotificationBuilder.h"
#include "RecordingLogSink.h"
#include "RecordingSensorHandlers.h"

#include <QtTest>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <thread>

namespace {
constexpr std::uint16_t Session = 7;
constexpr std::uint32_t Emitter = 0x1234;
using Bytes = std::vector<unsigned char>;
using N = ProxyNotificationBuilder;
using Factory = std::function<std::unique_ptr<OcaEventHandler>(std::uint32_t)>;

template<typename Handler> Factory make()
{
    return [](std::uint32_t ono) {
        return std::make_unique<Handler>(ono);
    };
}

Factory factory(QString const &kind)
{
    static const std::map<QString, Factory> table = {
        { "parametric", make<RecordingParametricHandler>() },
        { "eq band", make<RecordingEqBandHandler>() },
        { "array data", make<RecordingTarvexHandler>() },
        { "slot enable", make<RecordingSlotEnableHandler>() },
        { "frequency", make<RecordingFrequencyActuatorHandler>() },
        { "identification", make<RecordingIdentificationHandler>() },
        { "wink", make<RecordingWinkHandler>() },
        { "sensor", make<RecordingSensorHandler>() },
        { "boolean", make<RecordingReadingSensorHandler<OcaBooleanSensorProxy, bool>>() },
        { "int8", make<RecordingReadingSensorHandler<OcaInt8SensorProxy, std::int8_t>>() },
        { "int32", make<RecordingReadingSensorHandler<OcaInt32SensorProxy, std::int32_t>>() },
        { "uint64", make<RecordingReadingSensorHandler<OcaUint64SensorProxy, std::uint64_t>>() },
        { "float32", make<RecordingReadingSensorHandler<OcaFloat32SensorProxy, float>>() },
        { "float64", make<RecordingReadingSensorHandler<OcaFloat64SensorProxy, double>>() },
        { "level", make<RecordingReadingSensorHandler<OcaLevelSensorProxy, float>>() },
        { "temperature", make<RecordingReadingSensorHandler<OcaTemperatureSensorProxy, float>>() },
        { "time interval",
          make<RecordingReadingSensorHandler<OcaTimeIntervalSensorProxy, float>>() },
        { "frequency sensor",
          make<RecordingReadingSensorHandler<OcaFrequencySensorProxy, float>>() },
        { "audio level", make<RecordingAudioLevelHandler>() },
        { "string", make<RecordingStringSensorHandler>() },
        { "bitstring", make<RecordingBitstringSensorHandler>() },
        { "identification sensor", make<RecordingIdentificationSensorHandler>() },
    };
    return table.at(kind);
}

const Bytes Context { 0xC1, 0xC2, 0xC3 };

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

OcaBlob blobOf(Bytes const &bytes)
{
    return OcaBlob(static_cast<unsigned short>(bytes.size()), bytes.data());
}

std::uint32_t bits(float value)
{
    std::uint32_t word = 0;
    std::memcpy(&word, &value, sizeof word);
    return word;
}
} // namespace

Q_DECLARE_METATYPE(Bytes)

class TestOcaEqSensorProxyHandlers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void bandRecord();
    void bandRecordKeepsNaNBits();
    void shortBandBlobs();
    void notifications_data();
    void notifications();
    void parametricHandlerDirect();
    void arrayDataCopyOutlivesCallback();
    void identifyEventID();

private:
    RecordingLogSink m_sink;
    std::unique_ptr<Ocp1TestStack> m_stack;
};

void TestOcaEqSensorProxyHandlers::initTestCase()
{
    Ocp1TestStack::Options options;
    options.runLoop = false;
    options.createNetwork = false;
    m_stack = std::make_unique<Ocp1TestStack>(m_sink, options);
}

void TestOcaEqSensorProxyHandlers::cleanupTestCase()
{
    m_stack.reset();
}

// The blob layout: marker, members in order, enable flag as int32 (> 0 is set), order triples.
void TestOcaEqSensorProxyHandlers::bandRecord()
{
    const CqvOcaFilterLxBand zero;
    QCOMPARE(bandBytes(zero), [] {
        Bytes bytes(98, 0);
        bytes[3] = 1;
        return bytes;
    }());

    CqvOcaFilterLxBand band;
    band.frequency = 1000.0f;
    band.maxSecondPassbandGain = -6.0f;
    band.shape = OCAPARAMETRICEQSHAPE_NOTCH;
    band.maxShape = OCAPARAMETRICEQSHAPE_TONE_CONTROL_HIGH_SLIDING;
    band.filterEnabled = true;
    band.order = 2, band.maxSecondOrder = 8;
    const Bytes bytes = bandBytes(band);
    QCOMPARE(bytes.size(), std::size_t(98));
    QCOMPARE(Bytes(bytes.begin(), bytes.begin() + 8), ProxyHex("00000001447A0000"));
    QCOMPARE(Bytes(bytes.begin() + 72, bytes.begin() + 76), ProxyHex("C0C00000"));
    QCOMPARE(Bytes(bytes.begin() + 76, bytes.begin() + 92),
             ProxyHex("00000008 00000000 0000000C 00000001"));
    QCOMPARE(Bytes(bytes.begin() + 92, bytes.end()), ProxyHex("020000 000008"));
    band.filterEnabled = false;
    const Bytes cleared = bandBytes(band);
    QCOMPARE(Bytes(cleared.begin() + 88, cleared.begin() + 92), ProxyHex("00000000"));

    // The flag is a signed int32; bytes 0 to 3 are not read.
    struct Case
    {
        char const *marker;
        char const *flag;
        bool enabled;
    };
    for (Case const &c :
         { Case { "00000001", "FFFFFFFF", false }, Case { "00000001", "00000100", true },
           Case { "00000002", "00000001", true }, Case { "FFFFFFFF", "80000000", false } }) {
        Bytes blob = bytes;
        const Bytes marker = ProxyHex(c.marker), flag = ProxyHex(c.flag);
        std::copy(marker.begin(), marker.end(), blob.begin());
        std::copy(flag.begin(), flag.end(), blob.begin() + 88);
        CqvOcaFilterLxBand decoded;
        decoded.filterEnabled = !c.enabled;
        QVERIFY(decoded.fromBlob(blobOf(blob)));
        QCOMPARE(decoded.filterEnabled, c.enabled);
        QCOMPARE(decoded.frequency, 1000.0f);
        QCOMPARE(decoded.shape, OCAPARAMETRICEQSHAPE_NOTCH);
        QCOMPARE(int(decoded.maxSecondOrder), 8);
    }
}

// Every 32-bit member goes through its bits: NaN payloads come back as they were.
void TestOcaEqSensorProxyHandlers::bandRecordKeepsNaNBits()
{
    CqvOcaFilterLxBand band;
    float *floats[] = { &band.frequency,
                        &band.minFrequency,
                        &band.maxFrequency,
                        &band.secondFrequency,
                        &band.minSecondFrequency,
                        &band.maxSecondFrequency,
                        &band.q,
                        &band.minQ,
                        &band.maxQ,
                        &band.secondQ,
                        &band.minSecondQ,
                        &band.maxSecondQ,
                        &band.passbandGain,
                        &band.minPassbandGain,
                        &band.maxPassbandGain,
                        &band.secondPassbandGain,
                        &band.minSecondPassbandGain,
                        &band.maxSecondPassbandGain };
    std::uint32_t payload = 0x7FC00001;
    for (float *value : floats) {
        std::memcpy(value, &payload, sizeof payload);
        payload += 0x101;
    }
    band.shape = OCAPARAMETRICEQSHAPE_BAND_PASS;
    band.filterEnabled = true;
    band.minSecondOrder = 0xFF;
    OcaBlob blob;
    band.toBlob(blob);
    CqvOcaFilterLxBand back;
    QVERIFY(back.fromBlob(blob));
    QCOMPARE(bandBytes(back), blobBytes(blob));
    payload = 0x7FC00001;
    for (float *value : floats) {
        const std::ptrdiff_t offset =
            reinterpret_cast<char *>(value) - reinterpret_cast<char *>(&band);
        const float *same =
            reinterpret_cast<float const *>(reinterpret_cast<char const *>(&back) + offset);
        QCOMPARE(bits(*same), payload);
        payload += 0x101;
    }
    QCOMPARE(int(back.minSecondOrder), 0xFF);
}

// Empty: true and unchanged. 1 to 97 bytes: false and unchanged.
void TestOcaEqSensorProxyHandlers::shortBandBlobs()
{
    CqvOcaFilterLxBand band;
    band.q = 4.0f;
    band.secondOrder = 3;
    const Bytes before = bandBytes(band);
    QVERIFY(band.fromBlob(OcaBlob()));
    QCOMPARE(bandBytes(band), before);
    const Bytes other(98, 0x11);
    for (std::size_t length = 1; length < 98; ++length) {
        QVERIFY(!band.fromBlob(blobOf(Bytes(other.begin(), other.begin() + long(length)))));
        QCOMPARE(bandBytes(band), before);
    }
}

// Rows: handler kind, notification, hook expected (empty: none, with warning 6) and its value.
void TestOcaEqSensorProxyHandlers::notifications_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("count");
    QTest::addColumn<Bytes>("bytes");
    QTest::addColumn<QString>("hook");
    QTest::addColumn<Bytes>("value");

    auto deliver = [](char const *name, char const *kind, N const &n, char const *hook,
                      Bytes value) {
        QTest::newRow(name) << QString(kind) << int(n.Count()) << n.Bytes() << QString(hook)
                            << value;
    };
    auto refuse = [](char const *name, char const *kind, N const &n) {
        QTest::newRow(name) << QString(kind) << int(n.Count()) << n.Bytes() << QString() << Bytes();
    };
    auto p = [](std::uint16_t level, std::uint16_t index, Bytes value) {
        return N::Property(level, index, std::move(value)).Context(Context);
    };
    const Bytes f = ProxyWire(2.5f);

    deliver("eq 4.7", "eq band", p(4, 7, f), "OnSecondQChanged", f);
    deliver("eq 4.5", "eq band", p(4, 5, { 3 }), "OnOrderChanged", { 3 });
    deliver("eq 4.10 byte 2", "eq band", p(4, 10, { 2 }), "OnFilterEnabledChanged", { 1 });
    deliver("eq 4.2 through parametric", "eq band", p(4, 2, { 8 }), "OnShapeChanged", { 8 });
    deliver("eq 4.1 through parametric", "eq band", p(4, 1, f), "OnFrequencyChanged", f);
    refuse("eq 4.11", "eq band", p(4, 11, f));
    refuse("eq 4.0", "eq band", p(4, 0, f));
    deliver("eq 2.1", "eq band", p(2, 1, { 1 }), "OnEnabledChanged", { 1 });
    refuse("eq 4.7 trailing byte", "eq band", p(4, 7, f).Trailing({ 0 }));
    for (unsigned char shape : { 0, 13 }) {
        refuse(shape ? "eq shape 13" : "eq shape 0", "eq band", p(4, 2, { shape }));
        refuse(shape ? "parametric shape 13" : "parametric shape 0", "parametric",
               p(4, 2, { shape }));
    }
    deliver("parametric 4.3", "parametric", p(4, 3, f), "OnQChanged", f);
    refuse("parametric 4.5", "parametric", p(4, 5, { 3 }));
    deliver("parametric 2.3", "parametric", p(2, 3, ProxyWire(OcaString("L"))), "OnLabelChanged",
            ProxyWire(OcaString("L")));

    const Bytes blob = ProxyWire(blobOf({ 1, 2, 3, 4 }));
    deliver("array data 4.1", "array data", p(4, 1, blob), "OnTarvexDataChanged", blob);
    deliver("array data empty", "array data", p(4, 1, { 0, 0 }), "OnTarvexDataChanged", { 0, 0 });
    refuse("array data 4.2", "array data", p(4, 2, blob));
    refuse("array data cut", "array data", p(4, 1, blob).Cut(2));
    deliver("slot 5.2", "slot enable", p(5, 2, ProxyWire(OcaString("Slot"))), "OnTvSlotNameChanged",
            ProxyWire(OcaString("Slot")));
    deliver("slot 5.1", "slot enable", p(5, 1, blob), "OnTvSessionIdChanged", blob);
    deliver("slot 4.1", "slot enable", p(4, 1, { 0, 2 }), "OnPositionChanged", { 0, 2 });
    deliver("slot 2.1", "slot enable", p(2, 1, { 1 }), "OnEnabledChanged", { 1 });
    refuse("slot 5.3", "slot enable", p(5, 3, { 0 }));

    deliver("wink 5.1", "wink", p(5, 1, { 1, 5 }), "OnWinkChanged", { 1, 5 });
    deliver("wink 4.1", "wink", p(4, 1, { 1 }), "OnActiveChanged", { 1 });
    deliver("wink 2.1", "wink", p(2, 1, { 0 }), "OnEnabledChanged", { 0 });
    refuse("wink 5.2", "wink", p(5, 2, { 1, 5 }));
    deliver("frequency 4.1", "frequency", p(4, 1, f), "OnFrequencyChanged", f);
    refuse("frequency 4.2", "frequency", p(4, 2, f));
    deliver("identification 4.1 byte 7", "identification", p(4, 1, { 7 }), "OnActiveChanged",
            { 1 });
    refuse("identification 4.2", "identification", p(4, 2, { 1 }));

    deliver("sensor 3.1", "sensor", p(3, 1, { 2 }), "OnReadingStateChanged", { 2 });
    deliver("sensor state 0", "sensor", p(3, 1, { 0 }), "OnReadingStateChanged", { 0 });
    refuse("sensor state 5", "sensor", p(3, 1, { 5 }));
    refuse("sensor 3.2", "sensor", p(3, 2, { 1 }));
    struct Typed
    {
        char const *kind;
        Bytes value;
    };
    for (Typed const &t : { Typed { "boolean", { 1 } }, Typed { "int8", { 0xFE } },
                            Typed { "int32", { 0xFF, 0xFF, 0xFF, 0xFE } },
                            Typed { "uint64", { 0, 0, 0, 1, 0, 0, 0, 2 } }, Typed { "float32", f },
                            Typed { "float64", ProxyWire(2.5) } }) {
        const QByteArray name = t.kind;
        deliver(name + " 5.1", t.kind, p(5, 1, t.value), "OnReadingChanged", t.value);
        refuse(name + " 5.2", t.kind, p(5, 2, t.value));
        refuse(name + " 4.1", t.kind, p(4, 1, t.value));
        deliver(name + " 3.1", t.kind, p(3, 1, { 3 }), "OnReadingStateChanged", { 3 });
    }
    refuse("boolean three-byte reading", "boolean", p(5, 1, { 1 }).Trailing({ 0, 0 }));
    for (char const *kind : { "level", "temperature", "time interval", "frequency sensor" }) {
        const QByteArray name = kind;
        deliver(name + " 4.1", kind, p(4, 1, f), "OnReadingChanged", f);
        refuse(name + " 4.2", kind, p(4, 2, f));
        deliver(name + " 3.1", kind, p(3, 1, { 1 }), "OnReadingStateChanged", { 1 });
    }
    deliver("audio level 4.1", "audio level", p(4, 1, f), "OnReadingChanged", f);
    deliver("audio level 5.1", "audio level", p(5, 1, { 8 }), "OnLawChanged", { 8 });
    deliver("audio level law 0", "audio level", p(5, 1, { 0 }), "OnLawChanged", { 0 });
    refuse("audio level law 9", "audio level", p(5, 1, { 9 }));
    refuse("audio level 5.2", "audio level", p(5, 2, { 1 }));
    deliver("string 5.1", "string", p(5, 1, ProxyWire(OcaString("ok"))), "OnStringChanged",
            ProxyWire(OcaString("ok")));
    deliver("string 5.2", "string", p(5, 2, { 0, 32 }), "OnMaxLengthChanged", { 0, 32 });
    refuse("string 5.3", "string", p(5, 3, { 0, 32 }));
    deliver("bitstring 5.1", "bitstring", p(5, 1, { 0, 9, 0xFF, 0x80 }), "OnBitstringChanged",
            { 0, 9, 0xFF, 0x80 });
    refuse("bitstring 5.2", "bitstring", p(5, 2, { 0, 9 }));

    deliver("identify", "identification sensor", N::Event(4, 1).Context(Context), "OnIdentify", {});
    deliver("identify empty context", "identification sensor", N::Event(4, 1), "OnIdentify", {});
    refuse("identify one byte more", "identification sensor",
           N::Event(4, 1, { 0 }).Context(Context));
    refuse("identify third parameter", "identification sensor",
           N::Event(4, 1).Context(Context).ThirdParameter());
    refuse("identify 4.2", "identification sensor", N::Event(4, 2).Context(Context));
    deliver("identification sensor 3.1", "identification sensor", p(3, 1, { 4 }),
            "OnReadingStateChanged", { 4 });
    deliver("identification sensor 2.1", "identification sensor", p(2, 1, { 1 }),
            "OnEnabledChanged", { 1 });
}

void TestOcaEqSensorProxyHandlers::notifications()
{
    QFETCH(QString, kind);
    QFETCH(int, count);
    QFETCH(Bytes, bytes);
    QFETCH(QString, hook);
    QFETCH(Bytes, value);

    std::unique_ptr<OcaEventHandler> handler = factory(kind)(9700);
    const std::size_t before = m_sink.entries().size();
    QCOMPARE(ProxyNotificationBuilder::Deliver(*handler, Session, static_cast<unsigned char>(count),
                                               bytes),
             OCASTATUS_OK);
    const auto records = dynamic_cast<ProxyHookLog &>(*handler).Records();
    std::vector<std::string> invalid;
    const auto entries = m_sink.entries();
    for (std::size_t i = before; i < entries.size(); ++i) {
        if (entries[i].line.find("Invalid event data") != std::string::npos) {
            invalid.push_back(entries[i].line);
        }
    }
    if (hook.isEmpty()) {
        QVERIFY(records.empty());
        QCOMPARE(invalid.size(), std::size_t(1));
        QVERIFY2(invalid[0].find("Invalid event data (status = 6)") != std::string::npos,
                 invalid[0].c_str());
        return;
    }
    QVERIFY2(invalid.empty(), invalid.empty() ? "" : invalid[0].c_str());
    QCOMPARE(records.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(records[0].hook), hook);
    QCOMPARE(records[0].sessionID, Session);
    const std::size_t contextSize = (std::size_t(bytes[0]) << 8) | bytes[1];
    QCOMPARE(records[0].context, Bytes(bytes.begin() + 2, bytes.begin() + 2 + long(contextSize)));
    QCOMPARE(records[0].emitterONo, Emitter);
    QCOMPARE(records[0].value, value);
}

// Sent straight to the parametric level of an EQ band handler: 4.3 is Q, 4.5 is unknown there.
void TestOcaEqSensorProxyHandlers::parametricHandlerDirect()
{
    RecordingEqBandHandler handler(9701);
    const Ocp1Reader reader;
    const Ocp1Writer writer;
    auto direct = [&](std::uint16_t index, Bytes const &value) {
        const N n = N::Property(4, index, value).Context(Context);
        const OcaMessageParameters parameters = ProxyParameters(n.Count(), n.Bytes());
        const OcaBlob context = blobOf(Context);
        return handler.OcaFilterParametricProxy::EventHandler::OnPropertyChangedEvent(
            Session, context, Emitter, OcaPropertyID(4, index), reader, writer, parameters);
    };
    QCOMPARE(direct(3, ProxyWire(2.0f)), OCASTATUS_OK);
    QCOMPARE(direct(5, { 3 }), OCASTATUS_PARAMETER_ERROR);
    QCOMPARE(direct(7, ProxyWire(2.0f)), OCASTATUS_PARAMETER_ERROR);
    const auto records = handler.Records();
    QCOMPARE(records.size(), std::size_t(1));
    QCOMPARE(records[0].hook, std::string("OnQChanged"));
}

// The callback owns its blob: kept after the call and after the parameters are gone.
void TestOcaEqSensorProxyHandlers::arrayDataCopyOutlivesCallback()
{
    RecordingTarvexHandler handler(9702);
    const Bytes data(4000, 0xA7);
    {
        const N n = N::Property(4, 1, ProxyWire(blobOf(data))).Context(Context);
        QCOMPARE(n.DeliverTo(handler, Session), OCASTATUS_OK);
    }
    QCOMPARE(blobBytes(handler.kept), data);
}

void TestOcaEqSensorProxyHandlers::identifyEventID()
{
    std::vector<OcaEventID const *> ids(8);
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back(
            [&, i] { ids[i] = &OcaIdentificationSensorProxy::EventHandler::GetIdentifyEventID(); });
    }
    for (auto &thread : threads) {
        thread.join();
    }
    for (auto const *id : ids) {
        QCOMPARE(id, ids[0]);
    }
    QCOMPARE(*ids[0], OcaEventID(4, 1));
}

QTEST_GUILESS_MAIN(TestOcaEqSensorProxyHandlers)
#include "tst_ocaeqsensorproxyhandlers.moc"
