// The worker and subscription-manager proxies against oca-test-device --populate on loopback:
// Begin/End round trips and the main road from subscription to callback.

#include "OcaBitstringActuatorProxy.h"
#include "OcaBlock.h"
#include "OcaDelayExtendedProxy.h"
#include "OcaSubscriptionManagerProxy.h"
#include "OcaTestDeviceProcess.h"
#include "OcaTestPopulation.h"
#include "OcaTypedActuatorProxies.h"
#include "OcaWorkerProxy.h"
#include "Ocp1ConnectParameters.h"
#include "Ocp1NetworkAddress.h"
#include "Ocp1TestStack.h"
#include "Ocp1Wait.h"
#include "ProxyLoopbackRig.h"
#include "ProxyScriptedRig.h"
#include "ProxyTestWire.h"
#include "RecordingLogSink.h"
#include "RecordingWorkerHandlers.h"

#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

namespace {
constexpr std::uint32_t HandlerONo = 9501;

using LoopbackCase = std::function<void()>;
} // namespace

Q_DECLARE_METATYPE(LoopbackCase)

class TestOcaWorkerProxyLoopback : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void setThenGet();
    void setThenGetValues_data();
    void setThenGetValues();
    void deviceStatusPassesThrough();
    void mainRoad_data();
    void mainRoad();
    void sessionOneRows();
    void signalActuators_data();
    void signalActuators();

private:
    template<typename Begin, typename End, typename... In>
    OcaStatus beginEndSet(Begin &begin, End &end, std::uint32_t ono, In const &...in);
    template<typename Begin, typename End, typename... Out>
    OcaStatus beginEndGet(Begin &begin, End &end, std::uint32_t ono, Out &...out);
    template<typename T, typename BeginSet, typename EndSet, typename BeginGet, typename EndGet>
    void ranged(char const *deviceClass, BeginSet &beginSet, EndSet &endSet, BeginGet &beginGet,
                EndGet &endGet, T value, T minimum, T maximum, T outside);
    template<typename Proxy, typename T>
    void typed(char const *deviceClass, T value, T minimum, T maximum, T outside);
    template<typename T, typename BeginSet, typename EndSet, typename BeginGet, typename EndGet>
    void unranged(char const *deviceClass, BeginSet &beginSet, EndSet &endSet, BeginGet &beginGet,
                  EndGet &endGet, T value, T restore, T refused, OcaStatus refusal);
    template<typename Handler, typename Change>
    void road(char const *deviceClass, Change change, char const *hook,
              std::vector<unsigned char> const &wire);

    ProxyLoopbackRig m_rig;
    std::uint16_t m_session = 0;
};

void TestOcaWorkerProxyLoopback::initTestCase()
{
    const QString missing = ProxyLoopbackRig::missing();
    if (!missing.isEmpty()) {
        QSKIP(qPrintable(missing));
    }
    QVERIFY2(m_rig.start(), m_rig.deviceLog().constData());
    m_session = m_rig.session();
}

void TestOcaWorkerProxyLoopback::cleanupTestCase()
{
    QVERIFY2(m_rig.stop(), m_rig.deviceLog().constData());
}

template<typename Begin, typename End, typename... In>
OcaStatus TestOcaWorkerProxyLoopback::beginEndSet(Begin &begin, End &end, std::uint32_t ono,
                                                  In const &...in)
{
    return m_rig.set(begin, end, ono, in...);
}

template<typename Begin, typename End, typename... Out>
OcaStatus TestOcaWorkerProxyLoopback::beginEndGet(Begin &begin, End &end, std::uint32_t ono,
                                                  Out &...out)
{
    return m_rig.get(begin, end, ono, out...);
}

// A value within the range is set and read back with the device's range (minimum, then
// maximum); one outside it is refused with the device's status and changes nothing.
template<typename T, typename BeginSet, typename EndSet, typename BeginGet, typename EndGet>
void TestOcaWorkerProxyLoopback::ranged(char const *deviceClass, BeginSet &beginSet, EndSet &endSet,
                                        BeginGet &beginGet, EndGet &endGet, T value, T minimum,
                                        T maximum, T outside)
{
    const std::uint32_t ono = OcaTestPopulation::ObjectNumber(deviceClass);
    QVERIFY(ono != 0);
    QCOMPARE(beginEndSet(beginSet, endSet, ono, value), OCASTATUS_OK);
    T got {};
    T low {};
    T high {};
    QCOMPARE(beginEndGet(beginGet, endGet, ono, got, low, high), OCASTATUS_OK);
    QVERIFY(got == value);
    QVERIFY(low == minimum);
    QVERIFY(high == maximum);
    QCOMPARE(beginEndSet(beginSet, endSet, ono, outside), OCASTATUS_PARAMETER_OUT_OF_RANGE);
    QCOMPARE(beginEndGet(beginGet, endGet, ono, got, low, high), OCASTATUS_OK);
    QVERIFY(got == value);
}

template<typename Proxy, typename T>
void TestOcaWorkerProxyLoopback::typed(char const *deviceClass, T value, T minimum, T maximum,
                                       T outside)
{
    ranged<T>(deviceClass, Proxy::BeginSetSetting, Proxy::EndSetSetting, Proxy::BeginGetSetting,
              Proxy::EndGetSetting, value, minimum, maximum, outside);
}

// A value without a range: set, read back, set back; the refused one answers refusal.
template<typename T, typename BeginSet, typename EndSet, typename BeginGet, typename EndGet>
void TestOcaWorkerProxyLoopback::unranged(char const *deviceClass, BeginSet &beginSet,
                                          EndSet &endSet, BeginGet &beginGet, EndGet &endGet,
                                          T value, T restore, T refused, OcaStatus refusal)
{
    const std::uint32_t ono = OcaTestPopulation::ObjectNumber(deviceClass);
    QVERIFY(ono != 0);
    T got {};
    QCOMPARE(beginEndSet(beginSet, endSet, ono, value), OCASTATUS_OK);
    QCOMPARE(beginEndGet(beginGet, endGet, ono, got), OCASTATUS_OK);
    QVERIFY(got == value);
    QCOMPARE(int(beginEndSet(beginSet, endSet, ono, refused)), int(refusal));
    QCOMPARE(beginEndSet(beginSet, endSet, ono, restore), OCASTATUS_OK);
    QCOMPARE(beginEndGet(beginGet, endGet, ono, got), OCASTATUS_OK);
    QVERIFY(got == restore);
}

void TestOcaWorkerProxyLoopback::setThenGetValues_data()
{
    QTest::addColumn<LoopbackCase>("check");
    QTest::newRow("gain") << LoopbackCase([this] {
        ranged<float>("OcaGain", OcaGainProxy::BeginSetGain, OcaGainProxy::EndSetGain,
                      OcaGainProxy::BeginGetGain, OcaGainProxy::EndGetGain, -10.0f, -60.0f, 10.0f,
                      10.5f);
    });
    QTest::newRow("pan position") << LoopbackCase([this] {
        ranged<float>("OcaPanBalance", OcaPanBalanceProxy::BeginSetPosition,
                      OcaPanBalanceProxy::EndSetPosition, OcaPanBalanceProxy::BeginGetPosition,
                      OcaPanBalanceProxy::EndGetPosition, 0.5f, -1.0f, 1.0f, 1.5f);
    });
    QTest::newRow("pan midpoint gain") << LoopbackCase([this] {
        ranged<float>("OcaPanBalance", OcaPanBalanceProxy::BeginSetMidpointGain,
                      OcaPanBalanceProxy::EndSetMidpointGain,
                      OcaPanBalanceProxy::BeginGetMidpointGain,
                      OcaPanBalanceProxy::EndGetMidpointGain, -3.0f, -12.0f, 0.0f, 1.0f);
    });
    QTest::newRow("switch position") << LoopbackCase([this] {
        ranged<std::uint16_t>("OcaSwitch", OcaSwitchProxy::BeginSetPosition,
                              OcaSwitchProxy::EndSetPosition, OcaSwitchProxy::BeginGetPosition,
                              OcaSwitchProxy::EndGetPosition, 2, 1, 3, 4);
    });
    QTest::newRow("switch names and enables") << LoopbackCase([this] {
        const std::uint32_t ono = OcaTestPopulation::ObjectNumber("OcaSwitch");
        QCOMPARE(beginEndSet(OcaSwitchProxy::BeginSetPositionName,
                             OcaSwitchProxy::EndSetPositionName, ono, std::uint16_t(2),
                             OcaString("Mid")),
                 OCASTATUS_OK);
        QCOMPARE(beginEndSet(OcaSwitchProxy::BeginSetPositionEnabled,
                             OcaSwitchProxy::EndSetPositionEnabled, ono, std::uint16_t(3), false),
                 OCASTATUS_OK);
        OcaList<OcaString> names;
        QCOMPARE(beginEndGet(OcaSwitchProxy::BeginGetPositionNames,
                             OcaSwitchProxy::EndGetPositionNames, ono, names),
                 OCASTATUS_OK);
        QCOMPARE(names.GetCount(), std::uint16_t(3));
        QCOMPARE(names.GetItem(1).GetText(), std::string("Mid"));
        QCOMPARE(names.GetItem(2).GetText(), std::string("C"));
        OcaList<bool> enables;
        QCOMPARE(beginEndGet(OcaSwitchProxy::BeginGetPositionEnableds,
                             OcaSwitchProxy::EndGetPositionEnableds, ono, enables),
                 OCASTATUS_OK);
        QCOMPARE(enables.GetCount(), std::uint16_t(3));
        QVERIFY(enables.GetItem(0) && enables.GetItem(1) && !enables.GetItem(2));
        QCOMPARE(int(beginEndSet(OcaSwitchProxy::BeginSetPositionName,
                                 OcaSwitchProxy::EndSetPositionName, ono, std::uint16_t(4),
                                 OcaString("None"))),
                 int(OCASTATUS_PARAMETER_OUT_OF_RANGE));
        QCOMPARE(beginEndSet(OcaSwitchProxy::BeginSetPositionEnabled,
                             OcaSwitchProxy::EndSetPositionEnabled, ono, std::uint16_t(3), true),
                 OCASTATUS_OK);
    });
    QTest::newRow("temperature") << LoopbackCase([this] {
        ranged<float>("OcaTemperatureActuator", OcaTemperatureActuatorProxy::BeginSetTemperature,
                      OcaTemperatureActuatorProxy::EndSetTemperature,
                      OcaTemperatureActuatorProxy::BeginGetTemperature,
                      OcaTemperatureActuatorProxy::EndGetTemperature, 85.0f, -40.0f, 125.0f,
                      130.0f);
    });
    QTest::newRow("int8") << LoopbackCase([this] {
        typed<OcaInt8ActuatorProxy, std::int8_t>("OcaInt8Actuator", -5, -100, 100, 101);
    });
    QTest::newRow("int16") << LoopbackCase([this] {
        typed<OcaInt16ActuatorProxy, std::int16_t>("OcaInt16Actuator", 999, -1000, 1000, -1001);
    });
    QTest::newRow("int32") << LoopbackCase([this] {
        typed<OcaInt32ActuatorProxy, std::int32_t>("OcaInt32Actuator", -99999, -100000, 100000,
                                                   100001);
    });
    QTest::newRow("int64") << LoopbackCase([this] {
        typed<OcaInt64ActuatorProxy, std::int64_t>("OcaInt64Actuator", -9000000000, -10000000000,
                                                   10000000000, 10000000001);
    });
    QTest::newRow("uint8") << LoopbackCase([this] {
        typed<OcaUint8ActuatorProxy, std::uint8_t>("OcaUint8Actuator", 200, 0, 200, 201);
    });
    QTest::newRow("uint16") << LoopbackCase([this] {
        typed<OcaUint16ActuatorProxy, std::uint16_t>("OcaUint16Actuator", 60000, 0, 60000, 60001);
    });
    QTest::newRow("uint32") << LoopbackCase([this] {
        typed<OcaUint32ActuatorProxy, std::uint32_t>("OcaUint32Actuator", 123456, 0, 4000000000u,
                                                     4000000001u);
    });
    QTest::newRow("uint64") << LoopbackCase([this] {
        typed<OcaUint64ActuatorProxy, std::uint64_t>("OcaUint64Actuator", 0x1FFFFFFFF, 0,
                                                     0x200000000, 0x200000001);
    });
    QTest::newRow("float32") << LoopbackCase([this] {
        typed<OcaFloat32ActuatorProxy, float>("OcaFloat32Actuator", -0.75f, -1.0f, 1.0f, 1.25f);
    });
    QTest::newRow("float64") << LoopbackCase([this] {
        typed<OcaFloat64ActuatorProxy, double>("OcaFloat64Actuator", 0.125, -1.0, 1.0, -1.5);
    });
    QTest::newRow("mute") << LoopbackCase([this] {
        unranged<OcaMuteState>("OcaMute", OcaMuteProxy::BeginSetState, OcaMuteProxy::EndSetState,
                               OcaMuteProxy::BeginGetState, OcaMuteProxy::EndGetState,
                               OCAMUTESTATE_MUTED, OCAMUTESTATE_UNMUTED, OcaMuteState(3),
                               OCASTATUS_PARAMETER_ERROR);
    });
    QTest::newRow("polarity") << LoopbackCase([this] {
        unranged<OcaPolarityState>("OcaPolarity", OcaPolarityProxy::BeginSetState,
                                   OcaPolarityProxy::EndSetState, OcaPolarityProxy::BeginGetState,
                                   OcaPolarityProxy::EndGetState, OCAPOLARITYSTATE_INVERTED,
                                   OCAPOLARITYSTATE_NON_INVERTED, OcaPolarityState(0),
                                   OCASTATUS_PARAMETER_ERROR);
    });
    QTest::newRow("string") << LoopbackCase([this] {
        unranged<OcaString>(
            "OcaStringActuator", OcaStringActuatorProxy::BeginSetSetting,
            OcaStringActuatorProxy::EndSetSetting, OcaStringActuatorProxy::BeginGetSetting,
            OcaStringActuatorProxy::EndGetSetting, OcaString("Stage left"), OcaString(""),
            OcaString("seventeen letters"), OCASTATUS_PARAMETER_OUT_OF_RANGE);
        std::uint16_t maxLen = 0;
        QCOMPARE(beginEndGet(OcaStringActuatorProxy::BeginGetMaxLen,
                             OcaStringActuatorProxy::EndGetMaxLen,
                             OcaTestPopulation::ObjectNumber("OcaStringActuator"), maxLen),
                 OCASTATUS_OK);
        QCOMPARE(maxLen, std::uint16_t(16));
    });
}

// Every proxy class against its populated object.
void TestOcaWorkerProxyLoopback::setThenGetValues()
{
    QFETCH(LoopbackCase, check);
    check();
}

// Set with Begin/End, then read back with Begin/End, for every populated worker.
void TestOcaWorkerProxyLoopback::setThenGet()
{
    for (OcaTestPopulation::Row const &row : OcaTestPopulation::Rows()) {
        if (OcaTestPopulation::IsAgent(row)) {
            continue;
        }
        const std::uint32_t ono = row.objectNumber;
        ProxyCallbackCounter callback;
        OcaString label;
        std::uint32_t handle = ProxyAnswered(callback, [&](std::uint32_t &h) {
            return OcaWorkerProxy::BeginGetLabel(m_session, ono, h, callback, nullptr);
        });
        QVERIFY2(handle != 0, row.deviceClass);
        QCOMPARE(OcaWorkerProxy::EndGetLabel(m_session, handle, label), OCASTATUS_OK);
        QCOMPARE(label.GetText(), std::string(row.label));

        handle = ProxyAnswered(callback, [&](std::uint32_t &h) {
            return OcaWorkerProxy::BeginSetLabel(m_session, ono, OcaString("Set"), h, callback,
                                                 nullptr);
        });
        QCOMPARE(OcaWorkerProxy::EndSetLabel(m_session, handle), OCASTATUS_OK);
        handle = ProxyAnswered(callback, [&](std::uint32_t &h) {
            return OcaWorkerProxy::BeginGetLabel(m_session, ono, h, callback, nullptr);
        });
        QCOMPARE(OcaWorkerProxy::EndGetLabel(m_session, handle, label), OCASTATUS_OK);
        QCOMPARE(label.GetText(), std::string("Set"));
        QCOMPARE(OcaWorkerProxy::SetLabel(m_session, ono, OcaString(row.label)), OCASTATUS_OK);

        float latency = 0;
        QCOMPARE(OcaWorkerProxy::SetLatency(m_session, ono, 0.25f), OCASTATUS_OK);
        handle = ProxyAnswered(callback, [&](std::uint32_t &h) {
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

template<typename Handler, typename Change>
void TestOcaWorkerProxyLoopback::road(char const *deviceClass, Change change, char const *hook,
                                      std::vector<unsigned char> const &wire)
{
    const std::uint32_t ono = OcaTestPopulation::ObjectNumber(deviceClass);
    QVERIFY(ono != 0);
    m_rig.road<Handler>(HandlerONo, ono, change, hook, wire);
}

void TestOcaWorkerProxyLoopback::mainRoad_data()
{
    QTest::addColumn<LoopbackCase>("check");
    QTest::newRow("gain") << LoopbackCase([this] {
        road<RecordingGainHandler>(
            "OcaGain",
            [](std::uint16_t session, std::uint32_t ono, int step) {
                return OcaGainProxy::SetGain(session, ono, step == 0 ? -6.0f : -3.0f);
            },
            "OnGainChanged", ProxyWire(-6.0f));
    });
    QTest::newRow("uint32 actuator") << LoopbackCase([this] {
        road<RecordingTypedActuatorHandler<OcaUint32ActuatorProxy, std::uint32_t>>(
            "OcaUint32Actuator",
            [](std::uint16_t session, std::uint32_t ono, int step) {
                return OcaUint32ActuatorProxy::SetSetting(session, ono, step == 0 ? 70000u : 7u);
            },
            "OnSettingChanged", ProxyWire(std::uint32_t(70000)));
    });
    QTest::newRow("mute") << LoopbackCase([this] {
        road<RecordingMuteHandler>(
            "OcaMute",
            [](std::uint16_t session, std::uint32_t ono, int step) {
                return OcaMuteProxy::SetState(
                    session, ono, step == 0 ? OCAMUTESTATE_MUTED : OCAMUTESTATE_UNMUTED);
            },
            "OnStateChanged", ProxyWire(std::uint8_t(OCAMUTESTATE_MUTED)));
    });
    QTest::newRow("label") << LoopbackCase([this] {
        road<RecordingBasicActuatorHandler>(
            "OcaBasicActuator",
            [](std::uint16_t session, std::uint32_t ono, int step) {
                return OcaWorkerProxy::SetLabel(session, ono,
                                                OcaString(step == 0 ? "Road" : "Quiet"));
            },
            "OnLabelChanged", ProxyWire(OcaString("Road")));
    });
}

void TestOcaWorkerProxyLoopback::mainRoad()
{
    QFETCH(LoopbackCase, check);
    check();
}

// The same rows in the test process's own device answer on session 1 without a network.
void TestOcaWorkerProxyLoopback::sessionOneRows()
{
    OcaTestPopulation local;
    QVERIFY(local.Populate());
    for (OcaTestPopulation::Row const &row : OcaTestPopulation::Rows()) {
        if (OcaTestPopulation::IsAgent(row)) {
            continue;
        }
        OcaString label;
        QCOMPARE(OcaWorkerProxy::GetLabel(1, row.objectNumber, label), OCASTATUS_OK);
        QCOMPARE(label.GetText(), std::string(row.label));
        ProxyCallbackCounter callback;
        std::uint32_t handle = 0;
        QVERIFY(!OcaWorkerProxy::BeginGetLabel(1, row.objectNumber, handle, callback, nullptr));
    }
    // The local objects start at the rows' values.
    float gain = 0;
    float low = 0;
    float high = 0;
    QCOMPARE(OcaGainProxy::GetGain(1, OcaTestPopulation::ObjectNumber("OcaGain"), gain, low, high),
             OCASTATUS_OK);
    QCOMPARE(gain, -20.0f);
    QCOMPARE(low, -60.0f);
    QCOMPARE(high, 10.0f);
    std::uint64_t setting = 0;
    std::uint64_t minimum = 1;
    std::uint64_t maximum = 0;
    QCOMPARE(
        OcaUint64ActuatorProxy::GetSetting(1, OcaTestPopulation::ObjectNumber("OcaUint64Actuator"),
                                           setting, minimum, maximum),
        OCASTATUS_OK);
    QCOMPARE(setting, std::uint64_t(0x100000000));
    QCOMPARE(minimum, std::uint64_t(0));
    QCOMPARE(maximum, std::uint64_t(0x200000000));
    OcaMuteState state = OCAMUTESTATE_MUTED;
    QCOMPARE(OcaMuteProxy::GetState(1, OcaTestPopulation::ObjectNumber("OcaMute"), state),
             OCASTATUS_OK);
    QCOMPARE(state, OCAMUTESTATE_UNMUTED);
}

// The boolean, bit-string and delay proxies against their populated objects.
void TestOcaWorkerProxyLoopback::signalActuators_data()
{
    QTest::addColumn<LoopbackCase>("check");
    QTest::newRow("delay time") << LoopbackCase([this] {
        ranged<float>("OcaDelay", OcaDelayProxy::BeginSetDelayTime, OcaDelayProxy::EndSetDelayTime,
                      OcaDelayProxy::BeginGetDelayTime, OcaDelayProxy::EndGetDelayTime, 0.5f, 0.0f,
                      0.5f, std::nextafter(0.5f, 1.0f));
    });
    QTest::newRow("extended delay value") << LoopbackCase([this] {
        const std::uint32_t ono = OcaTestPopulation::ObjectNumber("OcaDelayExtended");
        OcaDelayValue value, minimum, maximum;
        QCOMPARE(OcaDelayExtendedProxy::GetDelayValue(m_session, ono, value, minimum, maximum),
                 OCASTATUS_OK);
        QVERIFY(value == OcaDelayValue(0.02f, OCADELAYUNIT_TIME));
        // 34.3 m at 343 m/s: the delay time follows in seconds.
        const OcaDelayValue metres(34.3f, OCADELAYUNIT_DISTANCE);
        QCOMPARE(beginEndSet(OcaDelayExtendedProxy::BeginSetDelayValue,
                             OcaDelayExtendedProxy::EndSetDelayValue, ono, metres),
                 OCASTATUS_OK);
        QCOMPARE(OcaDelayExtendedProxy::GetDelayValue(m_session, ono, value, minimum, maximum),
                 OCASTATUS_OK);
        QVERIFY(value == metres);
        QCOMPARE(maximum.GetDelayUnit(), OCADELAYUNIT_DISTANCE);
        QVERIFY(std::fabs(maximum.GetDelayValue() - 171.5f) < 1e-3f);
        float seconds = 0, low = 1, high = 0;
        QCOMPARE(OcaDelayProxy::GetDelayTime(m_session, ono, seconds, low, high), OCASTATUS_OK);
        QVERIFY(std::fabs(seconds - 0.1f) < 1e-6f);
        OcaDelayValue samples;
        QCOMPARE(OcaDelayExtendedProxy::GetDelayValueConverted(m_session, ono, OCADELAYUNIT_SAMPLES,
                                                               samples),
                 OCASTATUS_OK);
        QVERIFY(std::fabs(samples.GetDelayValue() - 4800.0f) < 0.1f);
        QCOMPARE(OcaDelayExtendedProxy::SetDelayValue(m_session, ono,
                                                      OcaDelayValue(172.0f, OCADELAYUNIT_DISTANCE)),
                 OCASTATUS_PARAMETER_OUT_OF_RANGE);
        QCOMPARE(OcaDelayExtendedProxy::SetDelayValue(m_session, ono,
                                                      OcaDelayValue(0.02f, OCADELAYUNIT_TIME)),
                 OCASTATUS_OK);
    });
    QTest::newRow("boolean") << LoopbackCase([this] {
        const std::uint32_t ono = OcaTestPopulation::ObjectNumber("OcaBooleanActuator");
        bool setting = false;
        QCOMPARE(beginEndGet(OcaBooleanActuatorProxy::BeginGetSetting,
                             OcaBooleanActuatorProxy::EndGetSetting, ono, setting),
                 OCASTATUS_OK);
        QVERIFY(setting);
        QCOMPARE(beginEndSet(OcaBooleanActuatorProxy::BeginSetSetting,
                             OcaBooleanActuatorProxy::EndSetSetting, ono, false),
                 OCASTATUS_OK);
        QCOMPARE(OcaBooleanActuatorProxy::GetSetting(m_session, ono, setting), OCASTATUS_OK);
        QVERIFY(!setting);
        QCOMPARE(OcaBooleanActuatorProxy::SetSetting(m_session, ono, true), OCASTATUS_OK);
    });
    QTest::newRow("bit string") << LoopbackCase([this] {
        const std::uint32_t ono = OcaTestPopulation::ObjectNumber("OcaBitstringActuator");
        std::uint16_t nrBits = 0;
        QCOMPARE(OcaBitstringActuatorProxy::GetNrBits(m_session, ono, nrBits), OCASTATUS_OK);
        QCOMPARE(nrBits, std::uint16_t(16));
        QCOMPARE(beginEndSet(OcaBitstringActuatorProxy::BeginSetBit,
                             OcaBitstringActuatorProxy::EndSetBit, ono, std::uint16_t(9), true),
                 OCASTATUS_OK);
        OcaBitstring bits;
        QCOMPARE(beginEndGet(OcaBitstringActuatorProxy::BeginGetBitstring,
                             OcaBitstringActuatorProxy::EndGetBitstring, ono, bits),
                 OCASTATUS_OK);
        const unsigned char expected[] = { 0x00, 0x40 };
        QVERIFY(bits == OcaBitstring(16, expected));
        bool bit = false;
        QCOMPARE(OcaBitstringActuatorProxy::GetBit(m_session, ono, 16, bit),
                 OCASTATUS_PARAMETER_OUT_OF_RANGE);
        QCOMPARE(OcaBitstringActuatorProxy::SetBitstring(m_session, ono, OcaBitstring(257)),
                 OCASTATUS_PARAMETER_OUT_OF_RANGE);
        QCOMPARE(OcaBitstringActuatorProxy::SetBit(m_session, ono, 9, false), OCASTATUS_OK);
    });
}

void TestOcaWorkerProxyLoopback::signalActuators()
{
    QFETCH(LoopbackCase, check);
    check();
}

QTEST_GUILESS_MAIN(TestOcaWorkerProxyLoopback)
#include "tst_ocaworkerproxyloopback.moc"
