// The EQ band, wink, frequency, sensor, array-data and slot proxies and the maker's agent
// proxies against oca-test-device --populate on loopback: what they send is what the device
// classes understand, and their answers decode to the population's values.

#include "CqvOcaAmpPresetProxy.h"
#include "CqvOcaClearSettingsProxy.h"
#include "OcaTestPopulation.h"
#include "ProxyLoopbackRig.h"
#include "ProxyTestWire.h"
#include "RecordingMakerAgentHandlers.h"
#include "RecordingSensorHandlers.h"

#include <QtTest>

#include <functional>

namespace {
constexpr std::uint32_t HandlerONo = 9502;
using uchar = unsigned char;

std::uint32_t ONo(char const *deviceClass)
{
    return OcaTestPopulation::ObjectNumber(deviceClass);
}

using LoopbackCase = std::function<void()>;

OcaBlob Pattern(unsigned short size)
{
    std::vector<unsigned char> bytes(size);
    for (unsigned short i = 0; i < size; ++i) {
        bytes[i] = static_cast<unsigned char>(i * 7 + 3);
    }
    return OcaBlob(size, bytes.data());
}
} // namespace

Q_DECLARE_METATYPE(LoopbackCase)

class TestOcaEqSensorProxyLoopback : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void identities();
    void eqBand();
    void winkAndFrequency();
    void sensorReadings();
    void everySensorClass();
    void arrayData();
    void slotEnable();
    void loginAndAlarmLevels();
    void presetsAndClears();
    // Last: they leave the values changed.
    void roads_data();
    void roads();

private:
    ProxyLoopbackRig m_rig;
};

void TestOcaEqSensorProxyLoopback::initTestCase()
{
    const QString missing = ProxyLoopbackRig::missing();
    if (!missing.isEmpty()) {
        QSKIP(qPrintable(missing));
    }
    QVERIFY2(m_rig.start(), m_rig.deviceLog().constData());
}

void TestOcaEqSensorProxyLoopback::cleanupTestCase()
{
    QVERIFY2(m_rig.stop(), m_rig.deviceLog().constData());
}

// Every populated object answers its class's identification and its row's role; the maker's
// classes carry their own class IDs.
void TestOcaEqSensorProxyLoopback::identities()
{
    for (OcaTestPopulation::Row const &row : OcaTestPopulation::Rows()) {
        OcaClassIdentification identification;
        QVERIFY2(OcaRootProxy::GetClassIdentification(m_rig.session(), row.objectNumber,
                                                      identification) == OCASTATUS_OK,
                 row.deviceClass);
        std::unique_ptr<OcaRoot> const local = row.make(row);
        QVERIFY2(identification.GetClassID() == local->GetClassID(), row.deviceClass);
        QCOMPARE(int(identification.GetClassVersion()), 1);
        OcaString role;
        QCOMPARE(OcaRootProxy::GetRole(m_rig.session(), row.objectNumber, role), OCASTATUS_OK);
        QCOMPARE(role.GetText(), std::string(row.role));
    }
    std::vector<std::pair<char const *, std::vector<unsigned short>>> const maker = {
        { "CqvOcaLoginLevel", { 1, 2, 32768 } },         { "CqvOcaAlarmLevel", { 1, 2, 32769 } },
        { "CqvOcaClearSettings", { 1, 2, 32770 } },      { "CqvOcaAmpPreset", { 1, 2, 32771 } },
        { "CqvOcaTvSlotEnable", { 1, 1, 1, 4, 32768 } }, { "CqvOcaTarvex", { 1, 1, 1, 32769 } },
    };
    for (auto const &entry : maker) {
        OcaClassIdentification identification;
        QCOMPARE(
            OcaRootProxy::GetClassIdentification(m_rig.session(), ONo(entry.first), identification),
            OCASTATUS_OK);
        OcaClassID const &id = identification.GetClassID();
        QCOMPARE(std::vector<unsigned short>(id.GetFields(), id.GetFields() + id.GetFieldCount()),
                 entry.second);
    }
}

// Every setter, then the whole band with Begin/End: the values set with the device's ranges.
void TestOcaEqSensorProxyLoopback::eqBand()
{
    using P = OcaFilterParametricProxy;
    using L = CqvOcaFilterLxProxy;
    const std::uint16_t s = m_rig.session();
    const std::uint32_t ono = ONo("CqvOcaFilterLx");
    QVERIFY(ono != 0);
    QCOMPARE(P::SetFrequency(s, ono, 1000.0f), OCASTATUS_OK);
    QCOMPARE(m_rig.set(P::BeginSetShape, P::EndSetShape, ono, OCAPARAMETRICEQSHAPE_NOTCH),
             OCASTATUS_OK);
    QCOMPARE(P::SetQ(s, ono, 2.0f), OCASTATUS_OK);
    QCOMPARE(P::SetPassbandGain(s, ono, -6.0f), OCASTATUS_OK);
    QCOMPARE(m_rig.set(L::BeginSetOrder, L::EndSetOrder, ono, std::uint8_t(3)), OCASTATUS_OK);
    QCOMPARE(L::SetSecondFrequency(s, ono, 300.0f), OCASTATUS_OK);
    QCOMPARE(L::SetSecondQ(s, ono, 4.0f), OCASTATUS_OK);
    QCOMPARE(L::SetSecondPassbandGain(s, ono, 5.0f), OCASTATUS_OK);
    QCOMPARE(L::SetSecondOrder(s, ono, 5), OCASTATUS_OK);
    QCOMPARE(m_rig.set(L::BeginSetFilterEnabled, L::EndSetFilterEnabled, ono, true), OCASTATUS_OK);

    CqvOcaFilterLxBand read;
    QCOMPARE(m_rig.get(L::BeginGetBand, L::EndGetBand, ono, read), OCASTATUS_OK);
    QCOMPARE(std::vector<float>({ read.frequency, read.minFrequency, read.maxFrequency }),
             std::vector<float>({ 1000.0f, 20.0f, 20000.0f }));
    QCOMPARE(std::vector<float>({ read.q, read.minQ, read.maxQ }),
             std::vector<float>({ 2.0f, 0.5f, 16.0f }));
    QCOMPARE(std::vector<float>({ read.passbandGain, read.minPassbandGain, read.maxPassbandGain }),
             std::vector<float>({ -6.0f, -15.0f, 15.0f }));
    QCOMPARE(
        std::vector<float>({ read.secondFrequency, read.minSecondFrequency, read.maxSecondFrequency,
                             read.secondQ, read.minSecondQ, read.maxSecondQ }),
        std::vector<float>({ 300.0f, 30.0f, 3000.0f, 4.0f, 1.0f, 8.0f }));
    QCOMPARE(std::vector<float>({ read.secondPassbandGain, read.minSecondPassbandGain,
                                  read.maxSecondPassbandGain }),
             std::vector<float>({ 5.0f, -10.0f, 10.0f }));
    QCOMPARE(std::vector<int>({ read.shape, read.minShape, read.maxShape }),
             std::vector<int>({ 8, 2, 9 }));
    QVERIFY(read.filterEnabled);
    QCOMPARE(std::vector<int>({ read.order, read.minOrder, read.maxOrder, read.secondOrder,
                                read.minSecondOrder, read.maxSecondOrder }),
             std::vector<int>({ 3, 1, 4, 5, 2, 6 }));

    // The band's own getters answer triples; the parametric proxy's one value is refused.
    OcaParametricEQShape shape {}, low {}, high {};
    QCOMPARE(m_rig.get(L::BeginGetShape, L::EndGetShape, ono, shape, low, high), OCASTATUS_OK);
    QCOMPARE(std::vector<int>({ shape, low, high }), std::vector<int>({ 8, 2, 9 }));
    float q = 0, qMin = 0, qMax = 0;
    QCOMPARE(L::GetQ(s, ono, q, qMin, qMax), OCASTATUS_OK);
    QCOMPARE(std::vector<float>({ q, qMin, qMax }), std::vector<float>({ 2.0f, 0.5f, 16.0f }));
    shape = OCAPARAMETRICEQSHAPE_PEQ;
    QCOMPARE(P::GetShape(s, ono, shape), OCASTATUS_PARAMETER_ERROR);
    QCOMPARE(shape, OCAPARAMETRICEQSHAPE_PEQ);
    // Outside the device's ranges: its 7, nothing changed.
    QCOMPARE(P::SetQ(s, ono, 16.5f), OCASTATUS_PARAMETER_OUT_OF_RANGE);
    QCOMPARE(L::SetSecondOrder(s, ono, 7), OCASTATUS_PARAMETER_OUT_OF_RANGE);
    QCOMPARE(L::GetQ(s, ono, q, qMin, qMax), OCASTATUS_OK);
    QCOMPARE(q, 2.0f);

    // The whole band written back with other values.
    read.frequency = 50.0f;
    read.secondOrder = 2;
    read.filterEnabled = false;
    QCOMPARE(m_rig.set(L::BeginSetBand, L::EndSetBand, ono, CqvOcaFilterLxBandBlob(read)),
             OCASTATUS_OK);
    CqvOcaFilterLxBand again;
    QCOMPARE(L::GetBand(s, ono, again), OCASTATUS_OK);
    QCOMPARE(again.frequency, 50.0f);
    QCOMPARE(int(again.secondOrder), 2);
    QVERIFY(!again.filterEnabled);
}

// A change on a second session reaches the first session's subscription, decoded.
void TestOcaEqSensorProxyLoopback::roads_data()
{
    QTest::addColumn<LoopbackCase>("check");
    QTest::newRow("EQ band second Q") << LoopbackCase([this] {
        m_rig.road<RecordingEqBandHandler>(
            HandlerONo, ONo("CqvOcaFilterLx"),
            [](std::uint16_t session, std::uint32_t ono, int step) {
                return CqvOcaFilterLxProxy::SetSecondQ(session, ono, step == 0 ? 6.0f : 1.5f);
            },
            "OnSecondQChanged", ProxyWire(6.0f));
    });
    QTest::newRow("wink") << LoopbackCase([this] {
        m_rig.road<RecordingWinkHandler>(
            HandlerONo, ONo("CqvOcaWinkActuator"),
            [](std::uint16_t session, std::uint32_t ono, int step) {
                return CqvOcaWinkActuatorProxy::SetWink(session, ono, step == 0 ? 0x0203 : 0x0101);
            },
            "OnWinkChanged", ProxyWire(std::uint16_t(0x0203)));
    });
    QTest::newRow("login level") << LoopbackCase([this] {
        m_rig.road<RecordingLoginLevelHandler>(
            HandlerONo, ONo("CqvOcaLoginLevel"),
            [](std::uint16_t session, std::uint32_t ono, int step) {
                return CqvOcaLoginLevelProxy::SetLoginLevel(
                    session, ono, step == 0 ? QVOCALOGINLEVEL_DEVELOPER : QVOCALOGINLEVEL_STANDARD);
            },
            "OnLoginLevelChanged", ProxyWire(std::uint8_t(7)));
    });
    QTest::newRow("alarm level") << LoopbackCase([this] {
        m_rig.road<RecordingAlarmLevelHandler>(
            HandlerONo, ONo("CqvOcaAlarmLevel"),
            [](std::uint16_t session, std::uint32_t ono, int step) {
                return CqvOcaAlarmLevelProxy::SetAlarmLevel(session, ono, step == 0);
            },
            "OnAlarmLevelChanged", ProxyWire(true));
    });
    QTest::newRow("array data of 4,000 bytes") << LoopbackCase([this] {
        m_rig.road<RecordingTarvexHandler>(
            HandlerONo, ONo("CqvOcaTarvex"),
            [](std::uint16_t session, std::uint32_t ono, int step) {
                return CqvOcaTarvexProxy::SetTarvexData(session, ono,
                                                        step == 0 ? Pattern(4000) : OcaBlob());
            },
            "OnTarvexDataChanged", ProxyWire(Pattern(4000)));
    });
}

void TestOcaEqSensorProxyLoopback::roads()
{
    QFETCH(LoopbackCase, check);
    check();
}

void TestOcaEqSensorProxyLoopback::winkAndFrequency()
{
    using W = CqvOcaWinkActuatorProxy;
    using I = OcaIdentificationActuatorProxy;
    const std::uint32_t wink = ONo("CqvOcaWinkActuator");
    std::uint16_t value = 0;
    QCOMPARE(m_rig.get(W::BeginGetWink, W::EndGetWink, wink, value), OCASTATUS_OK);
    QCOMPARE(value, std::uint16_t(0x0102));
    QCOMPARE(m_rig.set(W::BeginSetWink, W::EndSetWink, wink, std::uint16_t(0x0105)), OCASTATUS_OK);
    QCOMPARE(m_rig.get(W::BeginGetWink, W::EndGetWink, wink, value), OCASTATUS_OK);
    QCOMPARE(value, std::uint16_t(0x0105));
    bool active = false;
    for (std::uint32_t ono : { wink, ONo("OcaIdentificationActuator") }) {
        QCOMPARE(m_rig.set(I::BeginSetActive, I::EndSetActive, ono, true), OCASTATUS_OK);
        QCOMPARE(m_rig.get(I::BeginGetActive, I::EndGetActive, ono, active), OCASTATUS_OK);
        QVERIFY(active);
    }

    using F = OcaFrequencyActuatorProxy;
    const std::uint32_t frequency = ONo("OcaFrequencyActuator");
    float hz = 0, low = 0, high = 0;
    QCOMPARE(m_rig.get(F::BeginGetFrequency, F::EndGetFrequency, frequency, hz, low, high),
             OCASTATUS_OK);
    QCOMPARE(std::vector<float>({ hz, low, high }),
             std::vector<float>({ 1000.0f, 20.0f, 20000.0f }));
    QCOMPARE(m_rig.set(F::BeginSetFrequency, F::EndSetFrequency, frequency, 20001.0f),
             OCASTATUS_PARAMETER_OUT_OF_RANGE);
}

// The six sensor proxies the device layer reads, with Begin/End.
void TestOcaEqSensorProxyLoopback::sensorReadings()
{
    bool b = false;
    QCOMPARE(m_rig.get(OcaBooleanSensorProxy::BeginGetReading, OcaBooleanSensorProxy::EndGetReading,
                       ONo("OcaBooleanSensor"), b),
             OCASTATUS_OK);
    QVERIFY(b);
    OcaString text;
    QCOMPARE(m_rig.get(OcaStringSensorProxy::BeginGetString, OcaStringSensorProxy::EndGetString,
                       ONo("OcaStringSensor"), text),
             OCASTATUS_OK);
    QCOMPARE(text.GetText(), std::string("StringSensor"));
    float t = 0, tMin = 0, tMax = 0;
    QCOMPARE(m_rig.get(OcaTemperatureSensorProxy::BeginGetReading,
                       OcaTemperatureSensorProxy::EndGetReading, ONo("OcaTemperatureSensor"), t,
                       tMin, tMax),
             OCASTATUS_OK);
    QCOMPARE(std::vector<float>({ t, tMin, tMax }), std::vector<float>({ 37.0f, -20.0f, 100.0f }));
    std::int32_t i = 0, iMin = 0, iMax = 0;
    QCOMPARE(m_rig.get(OcaInt32SensorProxy::BeginGetReading, OcaInt32SensorProxy::EndGetReading,
                       ONo("OcaInt32Sensor"), i, iMin, iMax),
             OCASTATUS_OK);
    QCOMPARE(std::vector<int>({ i, iMin, iMax }), std::vector<int>({ -70000, -100000, 100000 }));
    float f = 0, fMin = 0, fMax = 0;
    QCOMPARE(m_rig.get(OcaFloat32SensorProxy::BeginGetReading, OcaFloat32SensorProxy::EndGetReading,
                       ONo("OcaFloat32Sensor"), f, fMin, fMax),
             OCASTATUS_OK);
    QCOMPARE(std::vector<float>({ f, fMin, fMax }), std::vector<float>({ 1.5f, -10.0f, 10.0f }));
    const std::uint32_t audio = ONo("OcaAudioLevelSensor");
    float level = 0, lMin = 0, lMax = 0;
    QCOMPARE(m_rig.get(OcaLevelSensorProxy::BeginGetReading, OcaLevelSensorProxy::EndGetReading,
                       audio, level, lMin, lMax),
             OCASTATUS_OK);
    QCOMPARE(std::vector<float>({ level, lMin, lMax }),
             std::vector<float>({ -12.0f, -60.0f, 0.0f }));
    OcaLevelMeterLaw law = OCALEVELMETERLAW_VU;
    QCOMPARE(m_rig.get(OcaAudioLevelSensorProxy::BeginGetLaw, OcaAudioLevelSensorProxy::EndGetLaw,
                       audio, law),
             OCASTATUS_OK);
    QCOMPARE(law, OCALEVELMETERLAW_PEAK);
    OcaSensorReadingState state = OCASENSORREADINGSTATE_UNKNOWN;
    QCOMPARE(m_rig.get(OcaSensorProxy::BeginGetReadingState, OcaSensorProxy::EndGetReadingState,
                       audio, state),
             OCASTATUS_OK);
    QCOMPARE(state, OCASENSORREADINGSTATE_VALID);
}

// Every other sensor class of the population answers its row's reading and range.
void TestOcaEqSensorProxyLoopback::everySensorClass()
{
    const std::uint16_t s = m_rig.session();
    auto check = [s](auto proxyGet, char const *deviceClass, auto value, auto minimum,
                     auto maximum) {
        decltype(value) got {}, low {}, high {};
        QCOMPARE(proxyGet(s, ONo(deviceClass), got, low, high), OCASTATUS_OK);
        QVERIFY2(got == value && low == minimum && high == maximum, deviceClass);
    };
    check(OcaInt8SensorProxy::GetReading, "OcaInt8Sensor", std::int8_t(-2), std::int8_t(-100),
          std::int8_t(100));
    check(OcaInt16SensorProxy::GetReading, "OcaInt16Sensor", std::int16_t(-300),
          std::int16_t(-1000), std::int16_t(1000));
    check(OcaInt64SensorProxy::GetReading, "OcaInt64Sensor", std::int64_t(-5000000000),
          std::int64_t(-10000000000), std::int64_t(10000000000));
    check(OcaUint8SensorProxy::GetReading, "OcaUint8Sensor", std::uint8_t(10), std::uint8_t(0),
          std::uint8_t(200));
    check(OcaUint16SensorProxy::GetReading, "OcaUint16Sensor", std::uint16_t(1000),
          std::uint16_t(0), std::uint16_t(60000));
    check(OcaUint32SensorProxy::GetReading, "OcaUint32Sensor", std::uint32_t(100000),
          std::uint32_t(0), std::uint32_t(4000000000u));
    check(OcaUint64SensorProxy::GetReading, "OcaUint64Sensor", std::uint64_t(0x100000000),
          std::uint64_t(0), std::uint64_t(0x200000000));
    check(OcaFloat64SensorProxy::GetReading, "OcaFloat64Sensor", 0.125, -1.0, 1.0);
    check(OcaLevelSensorProxy::GetReading, "OcaLevelSensor", -20.0f, -120.0f, 20.0f);
    check(OcaTimeIntervalSensorProxy::GetReading, "OcaTimeIntervalSensor", 0.5f, 0.0f, 10.0f);
    check(OcaFrequencySensorProxy::GetReading, "OcaFrequencySensor", 48000.0f, 0.0f, 96000.0f);

    const std::uint32_t bits = ONo("OcaBitstringSensor");
    std::uint16_t count = 0;
    QCOMPARE(OcaBitstringSensorProxy::GetNrBits(s, bits, count), OCASTATUS_OK);
    QCOMPARE(count, std::uint16_t(12));
    bool bit = true;
    QCOMPARE(OcaBitstringSensorProxy::GetBit(s, bits, 0, bit), OCASTATUS_OK);
    QVERIFY(!bit);
    QCOMPARE(OcaBitstringSensorProxy::GetBit(s, bits, 11, bit), OCASTATUS_OK);
    QVERIFY(bit);
    std::uint16_t maxLength = 0;
    QCOMPARE(OcaStringSensorProxy::SetMaxLen(s, ONo("OcaStringSensor"), 32), OCASTATUS_OK);
    QCOMPARE(OcaStringSensorProxy::GetMaxLen(s, ONo("OcaStringSensor"), maxLength), OCASTATUS_OK);
    QCOMPARE(maxLength, std::uint16_t(32));
    OcaSensorReadingState state = OCASENSORREADINGSTATE_UNKNOWN;
    QCOMPARE(OcaSensorProxy::GetReadingState(s, ONo("OcaIdentificationSensor"), state),
             OCASTATUS_OK);
    QCOMPARE(state, OCASENSORREADINGSTATE_VALID);
}

// 4,000 bytes there and back; an empty blob empties the caller's.
void TestOcaEqSensorProxyLoopback::arrayData()
{
    using T = CqvOcaTarvexProxy;
    const std::uint32_t ono = ONo("CqvOcaTarvex");
    OcaBlob data;
    QCOMPARE(m_rig.get(T::BeginGetTarvexData, T::EndGetTarvexData, ono, data), OCASTATUS_OK);
    unsigned char const initial[] = { 1, 2, 3, 4 };
    QVERIFY(data == OcaBlob(4, initial));

    const OcaBlob large = Pattern(4000);
    QCOMPARE(m_rig.set(T::BeginSetTarvexData, T::EndSetTarvexData, ono, large), OCASTATUS_OK);
    QCOMPARE(m_rig.get(T::BeginGetTarvexData, T::EndGetTarvexData, ono, data), OCASTATUS_OK);
    QCOMPARE(int(data.GetDataSize()), 4000);
    QVERIFY(data == large);

    QCOMPARE(T::SetTarvexData(m_rig.session(), ono, OcaBlob()), OCASTATUS_OK);
    QCOMPARE(T::GetTarvexData(m_rig.session(), ono, data), OCASTATUS_OK);
    QCOMPARE(int(data.GetDataSize()), 0);
}

void TestOcaEqSensorProxyLoopback::slotEnable()
{
    using S = CqvOcaTvSlotEnableProxy;
    const std::uint32_t ono = ONo("CqvOcaTvSlotEnable");
    OcaBlob id;
    QCOMPARE(m_rig.get(S::BeginGetTvSessionId, S::EndGetTvSessionId, ono, id), OCASTATUS_OK);
    QCOMPARE(int(id.GetDataSize()), 16);
    QCOMPARE(int(id.GetData()[15]), 15);
    OcaString name;
    QCOMPARE(m_rig.get(S::BeginGetTvSlotName, S::EndGetTvSlotName, ono, name), OCASTATUS_OK);
    QCOMPARE(name.GetText(), std::string("TvSlot"));
    // The switch underneath: positions 1 to 2, selectable through the switch proxy.
    QCOMPARE(OcaSwitchProxy::SetPosition(m_rig.session(), ono, 2), OCASTATUS_OK);
    std::uint16_t position = 0, low = 0, high = 0;
    QCOMPARE(OcaSwitchProxy::GetPosition(m_rig.session(), ono, position, low, high), OCASTATUS_OK);
    QCOMPARE(std::vector<int>({ position, low, high }), std::vector<int>({ 2, 1, 2 }));
    QCOMPARE(OcaSwitchProxy::SetPosition(m_rig.session(), ono, 3),
             OCASTATUS_PARAMETER_OUT_OF_RANGE);
}

void TestOcaEqSensorProxyLoopback::loginAndAlarmLevels()
{
    using Login = CqvOcaLoginLevelProxy;
    using Alarm = CqvOcaAlarmLevelProxy;
    const std::uint32_t login = ONo("CqvOcaLoginLevel");
    const std::uint32_t alarm = ONo("CqvOcaAlarmLevel");
    QCOMPARE(login, 10000u);
    qvOcaLoginLevel level = QVOCALOGINLEVEL_UNKNOWN;
    QCOMPARE(m_rig.get(Login::BeginGetLoginLevel, Login::EndGetLoginLevel, login, level),
             OCASTATUS_OK);
    QCOMPARE(level, QVOCALOGINLEVEL_STANDARD);
    QCOMPARE(m_rig.set(Login::BeginSetLoginLevel, Login::EndSetLoginLevel, login,
                       static_cast<qvOcaLoginLevel>(3)),
             OCASTATUS_OK);
    QCOMPARE(Login::GetLoginLevel(m_rig.session(), login, level), OCASTATUS_OK);
    QCOMPARE(int(level), 3);
    // 8 fits the byte the proxy sends; the device's reader refuses it.
    QCOMPARE(Login::SetLoginLevel(m_rig.session(), login, static_cast<qvOcaLoginLevel>(8)),
             OCASTATUS_PARAMETER_ERROR);
    QCOMPARE(Login::SetLoginLevel(m_rig.session(), login, QVOCALOGINLEVEL_STANDARD), OCASTATUS_OK);

    bool on = true;
    QCOMPARE(m_rig.get(Alarm::BeginGetAlarmLevel, Alarm::EndGetAlarmLevel, alarm, on),
             OCASTATUS_OK);
    QVERIFY(!on);
    QCOMPARE(m_rig.set(Alarm::BeginSetAlarmLevel, Alarm::EndSetAlarmLevel, alarm, true),
             OCASTATUS_OK);
    QCOMPARE(Alarm::GetAlarmLevel(m_rig.session(), alarm, on), OCASTATUS_OK);
    QVERIFY(on);
    QCOMPARE(Alarm::SetAlarmLevel(m_rig.session(), alarm, false), OCASTATUS_OK);

    // The agents' labels through the agent proxy.
    for (char const *deviceClass :
         { "CqvOcaLoginLevel", "CqvOcaAlarmLevel", "CqvOcaClearSettings", "CqvOcaAmpPreset" }) {
        OcaString label;
        QCOMPARE(OcaAgentProxy::GetLabel(m_rig.session(), ONo(deviceClass), label), OCASTATUS_OK);
        QCOMPARE(label.GetText(), std::string(OcaTestPopulation::Find(deviceClass)->label));
    }
}

// Every preset and clear method reaches its hook: the test device refuses preset numbers
// above 20 and channels above 3 (bits 16 to 19 of the clear word) with 7.
void TestOcaEqSensorProxyLoopback::presetsAndClears()
{
    using P = CqvOcaAmpPresetProxy;
    using C = CqvOcaClearSettingsProxy;
    const std::uint16_t s = m_rig.session();
    const std::uint32_t presets = ONo("CqvOcaAmpPreset");
    const std::uint32_t clears = ONo("CqvOcaClearSettings");
    QCOMPARE(m_rig.set(P::BeginAmpPresetBackupAndLoad, P::EndAmpPresetBackupAndLoad, presets,
                       std::uint8_t(1), std::uint8_t(2)),
             OCASTATUS_OK);
    QCOMPARE(P::AmpPresetBackupAndLoad(s, presets, 1, 21), OCASTATUS_PARAMETER_OUT_OF_RANGE);
    QCOMPARE(P::AmpPresetClear(s, presets, 20), OCASTATUS_OK);
    QCOMPARE(P::AmpPresetClear(s, presets, 21), OCASTATUS_PARAMETER_OUT_OF_RANGE);
    QCOMPARE(m_rig.set(P::BeginAmpPresetLoad, P::EndAmpPresetLoad, presets, std::uint8_t(5)),
             OCASTATUS_OK);
    QCOMPARE(P::AmpPresetLoad(s, presets, 200), OCASTATUS_PARAMETER_OUT_OF_RANGE);
    QCOMPARE(P::AmpPresetSave(s, presets, 0), OCASTATUS_OK);
    QCOMPARE(P::AmpPresetSave(s, presets, 255), OCASTATUS_PARAMETER_OUT_OF_RANGE);
    QCOMPARE(
        m_rig.get(P::BeginAmpPresetReadCurrentNumber, P::EndAmpPresetReadCurrentNumber, presets),
        OCASTATUS_OK);

    std::vector<std::pair<char const *, std::function<OcaStatus()>>> const accepted = {
        { "ClearAll",
          [&] {
              return C::ClearAll(s, clears);
          } },
        { "ClearChannelAll",
          [&] {
              return C::ClearChannelAll(s, clears, 3);
          } },
        { "ClearEQ",
          [&] {
              return C::ClearEQ(s, clears, 2, 5);
          } },
        { "ClearInputMonitoring",
          [&] {
              return C::ClearInputMonitoring(s, clears, 0xFFFF);
          } },
        { "ClearLoadMonitoring",
          [&] {
              return C::ClearLoadMonitoring(s, clears, 1);
          } },
        { "ClearSettings",
          [&] {
              return C::ClearSettings(s, clears);
          } },
        { "ClearLog",
          [&] {
              return C::ClearLog(s, clears);
          } },
        { "ClearPresets",
          [&] {
              return C::ClearPresets(s, clears);
          } },
        { "ClearChannelSome",
          [&] {
              return C::ClearChannelSome(s, clears, 0);
          } },
        { "ClearEventLog",
          [&] {
              return C::ClearEventLog(s, clears);
          } },
        { "ClearDataLog",
          [&] {
              return C::ClearDataLog(s, clears);
          } },
        { "ClearTarvex",
          [&] {
              return C::ClearTarvex(s, clears, 1, 3);
          } },
        { "ClearIdSettings",
          [&] {
              return C::ClearIdSettings(s, clears);
          } },
        { "ClearInputGains",
          [&] {
              return C::ClearInputGains(s, clears, 0x1001);
          } },
        { "ClearFixed",
          [&] {
              return C::ClearFixed(s, clears);
          } },
    };
    for (auto const &clear : accepted) {
        QVERIFY2(clear.second() == OCASTATUS_OK, clear.first);
    }
    // The channel lands at bit 16 of the word.
    for (OcaStatus status :
         { C::ClearChannelAll(s, clears, 4), C::ClearEQ(s, clears, 4, 0),
           C::ClearLoadMonitoring(s, clears, 4), C::ClearChannelSome(s, clears, 4),
           C::ClearTarvex(s, clears, 4, 0) }) {
        QCOMPARE(status, OCASTATUS_PARAMETER_OUT_OF_RANGE);
    }
}

QTEST_GUILESS_MAIN(TestOcaEqSensorProxyLoopback)
#include "tst_ocaeqsensorproxyloopback.moc"
