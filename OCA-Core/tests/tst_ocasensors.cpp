// Sensors: readings from the device's hooks with their fixed ranges, change notifications,
// the audio level sensor's law, text and bit-string readings, and the Identify event.
#include "DispatchContract.h"
#include "OcaCommandRunner.h"
#include "OcaDeviceFixture.h"
#include "Ocp1TestBytes.h"
#include "RecordingEventDelegate.h"
#include "ScriptedSensors.h"

#include <QtTest>

namespace {
// An event delegate that counts the events it receives.
class CountingDelegate : public OcaRoot::IEventDelegate
{
public:
    void OnEvent(OcaEventData const &eventData) override
    {
        ++count;
        lastEvent = eventData.GetEvent();
    }
    int count = 0;
    OcaEvent lastEvent;
};

// Method 5.1 (or 4.1) answers the hook's reading and the constructor's range, also outside
// it; a failing hook answers its status without outputs.
template<typename S, typename T> void CheckReading(int level, T reading, T minimum, T maximum)
{
    auto sensor = NewScripted<S>(minimum, maximum);
    sensor->reading = reading;
    OcaCommandRunner runner;
    QCOMPARE(int(runner.run(*sensor, 1, OcaMethodID(level, 1))), 0);
    T value {}, low {}, high {};
    QVERIFY(runner.outputs(value, low, high));
    QVERIFY(value == reading && low == minimum && high == maximum);
    sensor->script.readsOk = 0;
    sensor->script.readFailure = OCASTATUS_PROCESSING_FAILED;
    QCOMPARE(int(runner.run(*sensor, 1, OcaMethodID(level, 1))), int(OCASTATUS_PROCESSING_FAILED));
    QCOMPARE(int(runner.response().GetParameterCount()), 0);
    // The public getter fills the range whatever the hook answers.
    low = high = T {};
    QCOMPARE(int(sensor->GetReading(value, low, high)), int(OCASTATUS_PROCESSING_FAILED));
    QVERIFY(low == minimum && high == maximum);
    sensor->script.readsOk = -1;
    // Every sensor answers 3.1 with the reading state from its hook.
    QCOMPARE(int(runner.run(*sensor, 1, OcaMethodID(3, 1))), 0);
    OcaSensorReadingState state = OCASENSORREADINGSTATE_UNKNOWN;
    QVERIFY(runner.outputs(state));
    QCOMPARE(state, OCASENSORREADINGSTATE_VALID);
    // Changes are announced every time, as given, with change type 1.
    RecordingEventDelegate events;
    sensor->AddEventSubscription(OcaEventID(1, 1), events);
    sensor->ReadingChanged(reading);
    sensor->ReadingChanged(reading);
    QCOMPARE(events.count(), 2);
    QVERIFY(events.at<T>(1)->GetValue() == reading);
    QCOMPARE(events.at<T>(1)->GetPropertyID(), OcaPropertyID(level, 1));
    QCOMPARE(S::GetReadingPropertyDescriptor().GetGetterMethodID(), OcaMethodID(level, 1));
}

OcaBitstring Bits(unsigned short count, std::initializer_list<unsigned char> bytes)
{
    std::vector<unsigned char> data(bytes);
    return OcaBitstring(count, data.data());
}
} // namespace

class TestOcaSensors : public QObject
{
    Q_OBJECT

private slots:
    void readings();
    void dispatch_data();
    void dispatch();
    void booleanAndState();
    void audioLevelLaw();
    void stringReading_data();
    void stringReading();
    void stringMaxLength();
    void bitstring();
    void identify();
};

void TestOcaSensors::readings()
{
    OcaDeviceFixture fixture;
    CheckReading<ScriptedSensor<OcaInt8Sensor, signed char>>(5, static_cast<signed char>(-100),
                                                             static_cast<signed char>(-5),
                                                             static_cast<signed char>(5));
    CheckReading<ScriptedSensor<OcaInt16Sensor, short>>(5, short(-300), short(-5), short(5));
    CheckReading<ScriptedSensor<OcaInt32Sensor, int>>(5, 70000, -5, 5);
    CheckReading<ScriptedSensor<OcaInt64Sensor, long long>>(5, -(1ll << 40), -5ll, 5ll);
    CheckReading<ScriptedSensor<OcaUint8Sensor, unsigned char>>(5, static_cast<unsigned char>(200),
                                                                static_cast<unsigned char>(1),
                                                                static_cast<unsigned char>(9));
    CheckReading<ScriptedSensor<OcaUint16Sensor, unsigned short>>(
        5, static_cast<unsigned short>(60000), static_cast<unsigned short>(1),
        static_cast<unsigned short>(9));
    CheckReading<ScriptedSensor<OcaUint32Sensor, unsigned int>>(5, 4000000000u, 1u, 9u);
    CheckReading<ScriptedSensor<OcaUint64Sensor, unsigned long long>>(5, 1ull << 63, 1ull, 9ull);
    CheckReading<ScriptedSensor<OcaFloat32Sensor, float>>(5, 1e6f, -1.0f, 1.0f);
    CheckReading<ScriptedSensor<OcaFloat64Sensor, double>>(5, -1e300, -1.0, 1.0);
    CheckReading<ScriptedSensor<OcaLevelSensor, float>>(4, 3.0f, -140.0f, 0.0f);
    CheckReading<ScriptedSensor<OcaTimeIntervalSensor, float>>(4, 0.5f, 0.0f, 1.0f);
    CheckReading<ScriptedSensor<OcaFrequencySensor, float>>(4, 10.0f, 20.0f, 20000.0f);
    CheckReading<ScriptedSensor<OcaTemperatureSensor, float>>(4, 37.0f, -20.0f, 100.0f);
}

void TestOcaSensors::dispatch_data()
{
    AddDispatchColumns();
    enum { Float32, Level, Audio, Text, Bits, Identification, Boolean };
    AddDispatchRow("typed reading with parameter", Float32, 5, 1, 1, "00", 6);
    AddDispatchRow("typed 5.2", Float32, 5, 2, 0, "", 11);
    AddDispatchRow("typed 4.1 ends at the basic sensor", Float32, 4, 1, 0, "", 11);
    AddDispatchRow("typed 3.1", Float32, 3, 1, 0, "", 0);
    AddDispatchRow("typed 3.2", Float32, 3, 2, 0, "", 11);
    AddDispatchRow("typed 2.1 from the worker", Float32, 2, 1, 0, "", 0);
    AddDispatchRow("level 4.1", Level, 4, 1, 0, "", 0);
    AddDispatchRow("level 4.2", Level, 4, 2, 0, "", 11);
    AddDispatchRow("audio law", Audio, 5, 1, 0, "", 0);
    AddDispatchRow("audio law 0", Audio, 5, 2, 1, "00", 0);
    AddDispatchRow("audio law 8", Audio, 5, 2, 1, "08", 0);
    AddDispatchRow("audio law 9", Audio, 5, 2, 1, "09", 6);
    AddDispatchRow("audio law with two", Audio, 5, 2, 2, "01 02", 6,
                   "Requested to read 1 parameters, but class holds 2 parameters");
    AddDispatchRow("audio law left-over byte", Audio, 5, 2, 1, "01 02", 6);
    AddDispatchRow("audio 5.3", Audio, 5, 3, 0, "", 11);
    AddDispatchRow("audio level 4.1", Audio, 4, 1, 0, "", 0);
    AddDispatchRow("text string", Text, 5, 1, 0, "", 0);
    AddDispatchRow("text max len", Text, 5, 2, 0, "", 0);
    AddDispatchRow("text set max len without", Text, 5, 3, 0, "", 6,
                   "Requested to read 1 parameters, but class holds 0 parameters");
    AddDispatchRow("text set max len", Text, 5, 3, 1, "00 04", 0);
    AddDispatchRow("text 5.4", Text, 5, 4, 0, "", 11);
    AddDispatchRow("bits count", Bits, 5, 1, 0, "", 0);
    AddDispatchRow("bits bit", Bits, 5, 2, 1, "00 03", 0);
    AddDispatchRow("bits bit at the length", Bits, 5, 2, 1, "00 0C", 7);
    AddDispatchRow("bits bit with two", Bits, 5, 2, 2, "00 01 00 02", 6,
                   "Requested to read 1 parameters, but class holds 2 parameters");
    AddDispatchRow("bits string", Bits, 5, 3, 0, "", 0);
    AddDispatchRow("identification 4.1", Identification, 4, 1, 0, "", 11);
    AddDispatchRow("identification 3.1", Identification, 3, 1, 0, "", 0);
    AddDispatchRow("boolean reading", Boolean, 5, 1, 0, "", 0);
    AddDispatchRow("boolean 5.2", Boolean, 5, 2, 0, "", 11);
}

void TestOcaSensors::dispatch()
{
    QFETCH(int, kind);
    OcaDeviceFixture fixture;
    std::unique_ptr<OcaRoot> object;
    switch (kind) {
    case 0:
        object = NewScripted<ScriptedSensor<OcaFloat32Sensor, float>>(0.0f, 1.0f);
        break;
    case 1:
        object = NewScripted<ScriptedSensor<OcaLevelSensor, float>>(0.0f, 1.0f);
        break;
    case 2:
        object = NewScripted<ScriptedAudioLevelSensor>(0.0f, 1.0f, OCALEVELMETERLAW_RMS);
        break;
    case 3:
        object = NewScripted<ScriptedStringSensor>();
        break;
    case 4: {
        auto bits = NewScripted<ScriptedBitstringSensor>(static_cast<unsigned short>(12));
        bits->reading = Bits(12, { 0xF0, 0x10 });
        object = std::move(bits);
        break;
    }
    case 5:
        object = NewScripted<ScriptedIdentificationSensor>();
        break;
    default:
        object = NewScripted<ScriptedSensor<OcaBooleanSensor, bool>>();
        break;
    }
    CheckDispatch(fixture, *object);
}

void TestOcaSensors::booleanAndState()
{
    OcaDeviceFixture fixture;
    auto sensor = NewScripted<ScriptedSensor<OcaBooleanSensor, bool>>();
    sensor->reading = true;
    sensor->state = OCASENSORREADINGSTATE_OVERRANGE;
    OcaCommandRunner runner;
    QCOMPARE(int(runner.run(*sensor, 1, OcaMethodID(5, 1))), 0);
    bool reading = false;
    QVERIFY(runner.outputs(reading));
    QVERIFY(reading);
    OcaSensorReadingState state = OCASENSORREADINGSTATE_UNKNOWN;
    QCOMPARE(int(sensor->GetReadingState(state)), 0);
    QCOMPARE(state, OCASENSORREADINGSTATE_OVERRANGE);
    RecordingEventDelegate events;
    sensor->AddEventSubscription(OcaEventID(1, 1), events);
    sensor->ReadingStateChanged(OCASENSORREADINGSTATE_ERROR);
    sensor->ReadingChanged(false);
    QCOMPARE(events.count(), 2);
    QCOMPARE(events.at<OcaSensorReadingState>(0)->GetPropertyID(), OcaPropertyID(3, 1));
    QCOMPARE(events.at<OcaSensorReadingState>(0)->GetValue(), OCASENSORREADINGSTATE_ERROR);
    QCOMPARE(events.at<bool>(1)->GetPropertyID(), OcaPropertyID(5, 1));
}

void TestOcaSensors::audioLevelLaw()
{
    OcaDeviceFixture fixture;
    auto sensor = NewScripted<ScriptedAudioLevelSensor>(-140.0f, 0.0f, OCALEVELMETERLAW_PEAK);
    RecordingEventDelegate events;
    sensor->AddEventSubscription(OcaEventID(1, 1), events);
    QCOMPARE(int(sensor->SetLaw(OCALEVELMETERLAW_PEAK)), 0);
    QVERIFY(sensor->script.applied.empty());
    QCOMPARE(events.count(), 0);
    // Without a response object the law still changes; the event carries the stored law.
    OcaCommandRunner runner;
    QCOMPARE(int(runner.runRaw(*sensor, 1, OcaMethodID(5, 2), 1, Ocp1Hex("00"), false)), 0);
    OcaLevelMeterLaw law = OCALEVELMETERLAW_VU;
    QCOMPARE(int(sensor->GetLaw(law)), 0);
    QCOMPARE(int(law), 0);
    QCOMPARE(events.count(), 1);
    QCOMPARE(events.at<OcaLevelMeterLaw>(0)->GetPropertyID(), OcaPropertyID(5, 1));
    QCOMPARE(int(events.at<OcaLevelMeterLaw>(0)->GetValue()), 0);
    // A refused law keeps the old one.
    sensor->script.applyStatus = OCASTATUS_DEVICE_ERROR;
    QCOMPARE(int(sensor->SetLaw(OCALEVELMETERLAW_RMS)), 2);
    QCOMPARE(int(sensor->GetLaw(law)), 0);
    QCOMPARE(int(law), 0);
    QCOMPARE(events.count(), 1);
    QCOMPARE(OcaAudioLevelSensor::GetLawPropertyDescriptor().GetSetterMethodID(),
             OcaMethodID(5, 2));
}

void TestOcaSensors::stringReading_data()
{
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("five to three") << 3 << "abcde"
                                   << "abc";
    QTest::newRow("exactly three") << 3 << "abc"
                                   << "abc";
    QString const multi = QString::fromUtf8("\xC3\xA4\xE2\x82\xAC\xF0\x9F\x8E\xB5\xC3\xB6\xC3\xBC");
    QTest::newRow("multi-byte") << 3 << multi << multi.left(4);
    QTest::newRow("max 0") << 0 << "abc"
                           << "";
    QTest::newRow("default max") << 65535 << "abcde"
                                 << "abcde";
}

void TestOcaSensors::stringReading()
{
    QFETCH(int, maxLength);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    OcaDeviceFixture fixture;
    auto sensor = NewScripted<ScriptedStringSensor>();
    if (maxLength != 65535) {
        QCOMPARE(int(sensor->SetMaxLen(static_cast<unsigned short>(maxLength))), 0);
    }
    sensor->reading = OcaString(text.toUtf8().constData());
    OcaCommandRunner runner;
    QCOMPARE(int(runner.run(*sensor, 1, OcaMethodID(5, 1))), 0);
    OcaString read;
    QVERIFY(runner.outputs(read));
    QCOMPARE(QString::fromUtf8(read.GetValue()), expected);
    // The notification carries the text uncut.
    RecordingEventDelegate events;
    sensor->AddEventSubscription(OcaEventID(1, 1), events);
    sensor->StringChanged(sensor->reading);
    QCOMPARE(QString::fromUtf8(events.at<OcaString>(0)->GetValue().GetValue()), text);
}

void TestOcaSensors::stringMaxLength()
{
    OcaDeviceFixture fixture;
    auto sensor = NewScripted<ScriptedStringSensor>();
    RecordingEventDelegate events;
    sensor->AddEventSubscription(OcaEventID(1, 1), events);
    unsigned short maxLength = 0;
    QCOMPARE(int(sensor->GetMaxLen(maxLength)), 0);
    QCOMPARE(int(maxLength), 65535);
    QCOMPARE(int(sensor->SetMaxLen(65535)), 0);
    QVERIFY(sensor->script.applied.empty());
    sensor->script.applyStatus = OCASTATUS_DEVICE_ERROR;
    QCOMPARE(int(sensor->SetMaxLen(10)), 2);
    QCOMPARE(int(sensor->GetMaxLen(maxLength)), 0);
    QCOMPARE(int(maxLength), 65535);
    sensor->script.applyStatus = OCASTATUS_OK;
    QCOMPARE(int(sensor->SetMaxLen(10)), 0);
    QCOMPARE(events.count(), 1);
    QCOMPARE(events.at<unsigned short>(0)->GetPropertyID(), OcaPropertyID(5, 2));
    QCOMPARE(int(events.at<unsigned short>(0)->GetValue()), 10);
    // A failing hook answers its status and gives no text.
    sensor->script.readsOk = 0;
    OcaString text("kept");
    QCOMPARE(int(sensor->GetString(text)), 2);
    QCOMPARE(QByteArray(text.GetValue()), QByteArray("kept"));
}

void TestOcaSensors::bitstring()
{
    OcaDeviceFixture fixture;
    // The stored count (16) is reported; the bound is the delivered string's (12).
    auto sensor = NewScripted<ScriptedBitstringSensor>(static_cast<unsigned short>(16));
    sensor->reading = Bits(12, { 0x00, 0x10 });
    unsigned short count = 0;
    QCOMPARE(int(sensor->GetNrBits(count)), 0);
    QCOMPARE(int(count), 16);
    bool value = true;
    QCOMPARE(int(sensor->GetBit(12, value)), 7);
    QVERIFY(value);
    QCOMPARE(int(sensor->GetBit(11, value)), 0);
    QVERIFY(value);
    QCOMPARE(int(sensor->GetBit(10, value)), 0);
    QVERIFY(!value);
    sensor->script.readsOk = 0;
    QCOMPARE(int(sensor->GetBit(0, value)), 2);
    sensor->script.readsOk = -1;
    OcaCommandRunner runner;
    QCOMPARE(int(runner.run(*sensor, 1, OcaMethodID(5, 3))), 0);
    OcaBitstring read;
    QVERIFY(runner.outputs(read));
    QVERIFY(read == sensor->reading);
    RecordingEventDelegate events;
    sensor->AddEventSubscription(OcaEventID(1, 1), events);
    sensor->BitstringChanged(read);
    QCOMPARE(events.at<OcaBitstring>(0)->GetPropertyID(), OcaPropertyID(5, 1));
    QCOMPARE(OcaBitstringSensor::GetBitstringPropertyDescriptor().GetGetterMethodID(),
             OcaMethodID(5, 3));
}

void TestOcaSensors::identify()
{
    OcaDeviceFixture fixture;
    auto sensor = NewScripted<ScriptedIdentificationSensor>();
    CountingDelegate first, second, properties;
    sensor->Identify();
    QCOMPARE(first.count, 0);
    QVERIFY(sensor->AddEventSubscription(OcaEventID(4, 1), first));
    QVERIFY(!sensor->AddEventSubscription(OcaEventID(4, 1), second));
    QCOMPARE(fixture.count("Trying to subscribe event delegate when already subscribed"), 1);
    QCOMPARE(fixture.count("Warning:OCA-Core/common/OCA/OCC/ControlClasses/Workers/Sensors/"
                           "OcaIdentificationSensor.cpp("),
             1);
    QVERIFY(!sensor->AddEventSubscription(OcaEventID(4, 2), second));
    QCOMPARE(fixture.count(") Invalid event id"), 1);
    // The property-changed subscription of level 1 is the root's.
    QVERIFY(sensor->AddEventSubscription(OcaEventID(1, 1), properties));
    sensor->Identify();
    QCOMPARE(first.count, 1);
    QCOMPARE(second.count, 0);
    QCOMPARE(properties.count, 0);
    QCOMPARE(first.lastEvent.GetEmitterONo(), 4096u);
    QCOMPARE(first.lastEvent.GetEventID(), OcaEventID(4, 1));
    sensor->RemoveEventSubscription(OcaEventID(4, 3));
    QCOMPARE(fixture.count(") Invalid event id"), 2);
    sensor->RemoveEventSubscription(OcaEventID(4, 1));
    sensor->Identify();
    QCOMPARE(first.count, 1);
    QVERIFY(sensor->AddEventSubscription(OcaEventID(4, 1), second));
    sensor->Identify();
    QCOMPARE(second.count, 1);
}

QTEST_GUILESS_MAIN(TestOcaSensors)
#include "tst_ocasensors.moc"
