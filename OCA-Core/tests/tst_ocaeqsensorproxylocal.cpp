// The EQ band, wink and sensor proxies against the device-side classes of the local device
// (session 1): what the proxies send is what the classes understand, and back.

#include "CqvOcaFilterLxProxy.h"
#include "CqvOcaWinkActuatorProxy.h"
#include "OcaAudioLevelSensorProxy.h"
#include "OcaBlock.h"
#include "OcaReadingSensorProxies.h"
#include "OcaStringSensorProxy.h"
#include "ProxyScriptedRig.h"
#include "ScriptedActuators.h"
#include "ScriptedFilters.h"
#include "ScriptedSensors.h"

#include <QtTest>

#include <memory>

namespace {
constexpr std::uint32_t BandONo = 9600;
using uchar = unsigned char;

// Adds an object to the local device for the life of the guard.
template<typename Object> struct Local
{
    template<typename... A>
    explicit Local(std::uint32_t ono, A... arguments)
        : object(std::make_unique<Object>(ono, arguments...))
    {
        added = OcaBlock::GetRootBlock()->AddObject(*object);
    }
    ~Local()
    {
        if (added) {
            OcaBlock::GetRootBlock()->RemoveObject(object->GetObjectNumber());
        }
    }
    std::unique_ptr<Object> object;
    bool added = false;
};
} // namespace

class TestOcaEqSensorProxyLocal : public QObject
{
    Q_OBJECT

private slots:
    void eqBand();
    void wink();
    void sensorReadings();
};

// Every setter, then the whole band: the values set with the device's ranges.
void TestOcaEqSensorProxyLocal::eqBand()
{
    ProxyScriptedRig rig;
    // Frequency 20..20000, shape 2..9, Q 0.5..16, gain -15..15, order 1..4, second frequency
    // 30..3000, second Q 1..8, second gain -10..10, second order 2..6.
    Local<ScriptedFilterLx> band(BandONo, 20.0f, 20000.0f, OCAPARAMETRICEQSHAPE_LOW_SHELV,
                                 OCAPARAMETRICEQSHAPE_TONE_CONTROL_LOW_FIXED, 0.5f, 16.0f, -15.0f,
                                 15.0f, uchar(1), uchar(4), 30.0f, 3000.0f, 1.0f, 8.0f, -10.0f,
                                 10.0f, uchar(2), uchar(6));
    QVERIFY(band.added);
    using P = OcaFilterParametricProxy;
    using L = CqvOcaFilterLxProxy;
    QCOMPARE(P::SetFrequency(1, BandONo, 1000.0f), OCASTATUS_OK);
    QCOMPARE(P::SetShape(1, BandONo, OCAPARAMETRICEQSHAPE_NOTCH), OCASTATUS_OK);
    QCOMPARE(P::SetQ(1, BandONo, 2.0f), OCASTATUS_OK);
    QCOMPARE(P::SetPassbandGain(1, BandONo, -6.0f), OCASTATUS_OK);
    QCOMPARE(L::SetOrder(1, BandONo, 3), OCASTATUS_OK);
    QCOMPARE(L::SetSecondFrequency(1, BandONo, 300.0f), OCASTATUS_OK);
    QCOMPARE(L::SetSecondQ(1, BandONo, 4.0f), OCASTATUS_OK);
    QCOMPARE(L::SetSecondPassbandGain(1, BandONo, 5.0f), OCASTATUS_OK);
    QCOMPARE(L::SetSecondOrder(1, BandONo, 5), OCASTATUS_OK);
    QCOMPARE(L::SetFilterEnabled(1, BandONo, true), OCASTATUS_OK);

    CqvOcaFilterLxBand read;
    QCOMPARE(L::GetBand(1, BandONo, read), OCASTATUS_OK);
    QCOMPARE(std::vector<float>({ read.frequency, read.minFrequency, read.maxFrequency }),
             std::vector<float>({ 1000.0f, 20.0f, 20000.0f }));
    QCOMPARE(std::vector<float>({ read.q, read.minQ, read.maxQ }),
             std::vector<float>({ 2.0f, 0.5f, 16.0f }));
    QCOMPARE(std::vector<float>({ read.passbandGain, read.minPassbandGain, read.maxPassbandGain }),
             std::vector<float>({ -6.0f, -15.0f, 15.0f }));
    QCOMPARE(std::vector<float>({ read.secondFrequency, read.secondQ, read.secondPassbandGain }),
             std::vector<float>({ 300.0f, 4.0f, 5.0f }));
    QCOMPARE(std::vector<float>(
                 { read.minSecondFrequency, read.maxSecondQ, read.minSecondPassbandGain }),
             std::vector<float>({ 30.0f, 8.0f, -10.0f }));
    QCOMPARE(std::vector<int>({ read.shape, read.minShape, read.maxShape }),
             std::vector<int>({ 8, 2, 9 }));
    QVERIFY(read.filterEnabled);
    QCOMPARE(std::vector<int>({ read.order, read.minOrder, read.maxOrder, read.secondOrder,
                                read.minSecondOrder, read.maxSecondOrder }),
             std::vector<int>({ 3, 1, 4, 5, 2, 6 }));

    OcaParametricEQShape shape {}, low {}, high {};
    QCOMPARE(L::GetShape(1, BandONo, shape, low, high), OCASTATUS_OK);
    QCOMPARE(std::vector<int>({ shape, low, high }), std::vector<int>({ 8, 2, 9 }));
    float q = 0, qMin = 0, qMax = 0;
    QCOMPARE(L::GetQ(1, BandONo, q, qMin, qMax), OCASTATUS_OK);
    QCOMPARE(std::vector<float>({ q, qMin, qMax }), std::vector<float>({ 2.0f, 0.5f, 16.0f }));
    shape = OCAPARAMETRICEQSHAPE_PEQ;
    QCOMPARE(P::GetShape(1, BandONo, shape), OCASTATUS_PARAMETER_ERROR);
    QCOMPARE(shape, OCAPARAMETRICEQSHAPE_PEQ);
    QCOMPARE(P::SetQ(1, BandONo, 17.0f), OCASTATUS_PARAMETER_OUT_OF_RANGE);

    // The whole band written back, with other values.
    read.frequency = 50.0f;
    read.secondOrder = 2;
    QCOMPARE(L::SetBand(1, BandONo, read), OCASTATUS_OK);
    CqvOcaFilterLxBand again;
    QCOMPARE(L::GetBand(1, BandONo, again), OCASTATUS_OK);
    QCOMPARE(again.frequency, 50.0f);
    QCOMPARE(int(again.secondOrder), 2);
}

void TestOcaEqSensorProxyLocal::wink()
{
    ProxyScriptedRig rig;
    Local<ScriptedWinkActuator> wink(9601, static_cast<unsigned short>(0x0102));
    QVERIFY(wink.added);
    QCOMPARE(CqvOcaWinkActuatorProxy::SetWink(1, 9601, 0x0105), OCASTATUS_OK);
    std::uint16_t value = 0;
    QCOMPARE(CqvOcaWinkActuatorProxy::GetWink(1, 9601, value), OCASTATUS_OK);
    QCOMPARE(value, std::uint16_t(0x0105));
    QCOMPARE(OcaIdentificationActuatorProxy::SetActive(1, 9601, true), OCASTATUS_OK);
    bool active = false;
    QCOMPARE(OcaIdentificationActuatorProxy::GetActive(1, 9601, active), OCASTATUS_OK);
    QVERIFY(active);
}

// The six sensor proxies the device layer reads.
void TestOcaEqSensorProxyLocal::sensorReadings()
{
    ProxyScriptedRig rig;
    Local<ScriptedSensor<OcaBooleanSensor, bool>> boolean(9610);
    boolean.object->reading = true;
    Local<ScriptedStringSensor> text(9611);
    text.object->reading = OcaString("hot");
    Local<ScriptedSensor<OcaTemperatureSensor, float>> temperature(9612, -20.0f, 100.0f);
    temperature.object->reading = 37.0f;
    Local<ScriptedSensor<OcaInt32Sensor, int>> int32(9613, -5, 5);
    int32.object->reading = -3;
    Local<ScriptedSensor<OcaFloat32Sensor, float>> float32(9614, -1.0f, 1.0f);
    float32.object->reading = 0.25f;
    Local<ScriptedAudioLevelSensor> audio(9615, -60.0f, 0.0f, OCALEVELMETERLAW_PEAK);
    audio.object->reading = -12.0f;
    for (bool added : { boolean.added, text.added, temperature.added, int32.added, float32.added,
                        audio.added }) {
        QVERIFY(added);
    }

    bool b = false;
    QCOMPARE(OcaBooleanSensorProxy::GetReading(1, 9610, b), OCASTATUS_OK);
    QVERIFY(b);
    OcaString s;
    QCOMPARE(OcaStringSensorProxy::GetString(1, 9611, s), OCASTATUS_OK);
    QCOMPARE(s.GetText(), std::string("hot"));
    float t = 0, tMin = 0, tMax = 0;
    QCOMPARE(OcaTemperatureSensorProxy::GetReading(1, 9612, t, tMin, tMax), OCASTATUS_OK);
    QCOMPARE(std::vector<float>({ t, tMin, tMax }), std::vector<float>({ 37.0f, -20.0f, 100.0f }));
    std::int32_t i = 0, iMin = 0, iMax = 0;
    QCOMPARE(OcaInt32SensorProxy::GetReading(1, 9613, i, iMin, iMax), OCASTATUS_OK);
    QCOMPARE(std::vector<int>({ i, iMin, iMax }), std::vector<int>({ -3, -5, 5 }));
    float f = 0, fMin = 0, fMax = 0;
    QCOMPARE(OcaFloat32SensorProxy::GetReading(1, 9614, f, fMin, fMax), OCASTATUS_OK);
    QCOMPARE(std::vector<float>({ f, fMin, fMax }), std::vector<float>({ 0.25f, -1.0f, 1.0f }));
    float level = 0, lMin = 0, lMax = 0;
    QCOMPARE(OcaLevelSensorProxy::GetReading(1, 9615, level, lMin, lMax), OCASTATUS_OK);
    QCOMPARE(std::vector<float>({ level, lMin, lMax }),
             std::vector<float>({ -12.0f, -60.0f, 0.0f }));
    OcaLevelMeterLaw law = OCALEVELMETERLAW_VU;
    QCOMPARE(OcaAudioLevelSensorProxy::GetLaw(1, 9615, law), OCASTATUS_OK);
    QCOMPARE(law, OCALEVELMETERLAW_PEAK);
    OcaSensorReadingState state = OCASENSORREADINGSTATE_UNKNOWN;
    QCOMPARE(OcaSensorProxy::GetReadingState(1, 9613, state), OCASTATUS_OK);
    QCOMPARE(state, OCASENSORREADINGSTATE_VALID);
}

QTEST_GUILESS_MAIN(TestOcaEqSensorProxyLocal)
#include "tst_ocaeqsensorproxylocal.moc"
