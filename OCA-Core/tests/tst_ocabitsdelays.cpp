// Boolean, bit-string, delay and extended delay actuators: dispatch, the ranged delay time,
// the bit-string rules and the delay value kept in step with the delay time.
#include "DispatchContract.h"
#include "OcaCommandRunner.h"
#include "OcaDeviceFixture.h"
#include "Ocp1TestBytes.h"
#include "RangedContract.h"
#include "ScriptedSignalActuators.h"

#include <QtTest>

#include <cmath>
#include <limits>

namespace {
enum Kind { Boolean, Bits, Delay, Extended };

OcaBitstring Bits12()
{
    unsigned char const data[] = { 0xA5, 0x30 };
    return OcaBitstring(12, data);
}
} // namespace

class TestOcaBitsDelays : public QObject
{
    Q_OBJECT

private slots:
    void dispatch_data();
    void dispatch();
    void booleanSetting();
    void newBitstring();
    void bitstringLimitsAndEquality();
    void setBitSendsWholeString();
    void delayTime();
    void delayValue();
    void delayValueRefusedSeconds();
    void delayTimeLeavesValue();
};

void TestOcaBitsDelays::dispatch_data()
{
    AddDispatchColumns();
    AddDispatchRow("boolean set without parameter", Boolean, 5, 2, 0, "", 6,
                   "Requested to read 1 parameters, but class holds 0 parameters");
    AddDispatchRow("boolean set", Boolean, 5, 2, 1, "01", 0);
    AddDispatchRow("boolean set with a byte left", Boolean, 5, 2, 1, "01 00", 6);
    AddDispatchRow("boolean get with parameter", Boolean, 5, 1, 1, "01", 6);
    AddDispatchRow("boolean 5.3", Boolean, 5, 3, 0, "", 11);
    AddDispatchRow("boolean level 4", Boolean, 4, 1, 0, "", 11);
    AddDispatchRow("bits get bit of empty", Bits, 5, 2, 1, "00 00", 7);
    AddDispatchRow("bits set bit of empty", Bits, 5, 3, 2, "00 00 01", 7);
    AddDispatchRow("bits get bit of three bytes", Bits, 5, 2, 1, "00 00 00", 6);
    AddDispatchRow("bits get bit of one byte", Bits, 5, 2, 1, "00", 6);
    AddDispatchRow("bits set bit with one", Bits, 5, 3, 1, "00 00", 6,
                   "Requested to read 2 parameters, but class holds 1 parameters");
    AddDispatchRow("bits set at maximum", Bits, 5, 5, 1, "00 10 ff ff", 0);
    AddDispatchRow("bits set one over maximum", Bits, 5, 5, 1, "00 11 ff ff 80", 7);
    AddDispatchRow("bits set with a byte left", Bits, 5, 5, 1, "00 08 ff 00", 6);
    AddDispatchRow("bits nr", Bits, 5, 1, 0, "", 0);
    AddDispatchRow("bits 5.6", Bits, 5, 6, 0, "", 11);
    AddDispatchRow("delay get", Delay, 4, 1, 0, "", 0);
    AddDispatchRow("delay set maximum", Delay, 4, 2, 1, "3f 00 00 00", 0);
    AddDispatchRow("delay set above", Delay, 4, 2, 1, "3f 00 00 01", 7);
    AddDispatchRow("delay set NaN", Delay, 4, 2, 1, "7f c0 00 00", 7);
    AddDispatchRow("delay set short float", Delay, 4, 2, 1, "3f 00 00", 6);
    AddDispatchRow("delay 4.3", Delay, 4, 3, 0, "", 11);
    AddDispatchRow("delay level 5", Delay, 5, 1, 0, "", 2);
    AddDispatchRow("extended value get", Extended, 5, 1, 0, "", 0);
    AddDispatchRow("extended value unit 0", Extended, 5, 2, 1, "3e 80 00 00 00", 6);
    AddDispatchRow("extended value unit 4", Extended, 5, 2, 1, "3e 80 00 00 04", 6);
    AddDispatchRow("extended value time", Extended, 5, 2, 1, "3e 80 00 00 01", 0);
    AddDispatchRow("extended converted unit 0", Extended, 5, 3, 1, "00", 6);
    AddDispatchRow("extended converted unit 4", Extended, 5, 3, 1, "04", 6);
    AddDispatchRow("extended converted with two", Extended, 5, 3, 2, "01 01", 6,
                   "Requested to read 1 parameters, but class holds 2 parameters");
    AddDispatchRow("extended converted samples", Extended, 5, 3, 1, "03", 0);
    AddDispatchRow("extended 5.4", Extended, 5, 4, 0, "", 11);
    AddDispatchRow("extended delay time", Extended, 4, 1, 0, "", 0);
    AddDispatchRow("extended level 3", Extended, 3, 1, 0, "", 11);
}

void TestOcaBitsDelays::dispatch()
{
    QFETCH(int, kind);
    OcaDeviceFixture fixture;
    std::unique_ptr<OcaRoot> object;
    switch (kind) {
    case Boolean:
        object = NewScripted<ScriptedBooleanActuator>();
        break;
    case Bits:
        object = NewScripted<ScriptedBitstringActuator>(static_cast<unsigned short>(16));
        break;
    case Delay:
        object = NewScripted<ScriptedDelay>(0.0f, 0.5f);
        break;
    default:
        object = std::make_unique<ScriptedDelayExtended>(4096, 0.0f, 0.5f);
        break;
    }
    CheckDispatch(fixture, *object);
}

void TestOcaBitsDelays::booleanSetting()
{
    OcaDeviceFixture fixture;
    auto actuator = NewScripted<ScriptedBooleanActuator>();
    RecordingEventDelegate events;
    actuator->AddEventSubscription(OcaEventID(1, 1), events);
    OcaCommandRunner runner;
    QCOMPARE(int(runner.run(*actuator, 1, OcaMethodID(5, 1))), 0);
    bool setting = true;
    QVERIFY(runner.outputs(setting));
    QCOMPARE(setting, false);
    // The current value: no hook, no event.
    QCOMPARE(int(actuator->SetSetting(false)), 0);
    QVERIFY(actuator->script.applied.empty());
    QCOMPARE(int(runner.run(*actuator, 1, OcaMethodID(5, 2), true)), 0);
    QCOMPARE(events.count(), 1);
    QCOMPARE(events.at<bool>(0)->GetPropertyID(), OcaPropertyID(5, 1));
    QCOMPARE(events.at<bool>(0)->GetValue(), true);
    // A failed read-back: its status, the value kept, no event.
    actuator->script.readsOk = 1;
    QCOMPARE(int(actuator->SetSetting(false)), 2);
    actuator->script.readsOk = -1;
    QCOMPARE(int(actuator->GetSetting(setting)), 0);
    QCOMPARE(setting, false);
    QCOMPARE(events.count(), 1);
}

void TestOcaBitsDelays::newBitstring()
{
    OcaDeviceFixture fixture;
    auto bits = NewScripted<ScriptedBitstringActuator>(static_cast<unsigned short>(16));
    unsigned short nrBits = 99;
    QCOMPARE(int(bits->GetNrBits(nrBits)), 0);
    QCOMPARE(int(nrBits), 0);
    bool value = true;
    QCOMPARE(int(bits->GetBit(0, value)), 7);
    QCOMPARE(int(bits->SetBit(0, true)), 7);
    QVERIFY(bits->script.applied.empty());
    // A failing getter: its status from each reader.
    bits->script.readsOk = 0;
    QCOMPARE(int(bits->GetNrBits(nrBits)), 2);
    QCOMPARE(int(bits->GetBit(0, value)), 2);
    QCOMPARE(int(bits->SetBit(0, true)), 2);
}

void TestOcaBitsDelays::bitstringLimitsAndEquality()
{
    OcaDeviceFixture fixture;
    auto bits = NewScripted<ScriptedBitstringActuator>(static_cast<unsigned short>(12));
    RecordingEventDelegate events;
    bits->AddEventSubscription(OcaEventID(1, 1), events);
    QCOMPARE(int(bits->SetBitstring(OcaBitstring(13))), 7);
    QVERIFY(bits->script.applied.empty());
    QCOMPARE(int(bits->SetBitstring(Bits12())), 0);
    QCOMPARE(events.count(), 1);
    unsigned short nrBits = 0;
    QCOMPARE(int(bits->GetNrBits(nrBits)), 0);
    QCOMPARE(int(nrBits), 12);
    // The same string, and a bit set to its own value: nothing applied, nothing sent.
    QCOMPARE(int(bits->SetBitstring(Bits12())), 0);
    QCOMPARE(int(bits->SetBit(0, true)), 0);
    QCOMPARE(int(bits->SetBit(1, false)), 0);
    QCOMPARE(int(bits->script.applied.size()), 1);
    QCOMPARE(events.count(), 1);
    // Bit numbers at the end of the current string.
    bool value = false;
    QCOMPARE(int(bits->GetBit(11, value)), 0);
    QCOMPARE(int(bits->GetBit(12, value)), 7);
    QCOMPARE(int(bits->SetBit(12, true)), 7);
}

void TestOcaBitsDelays::setBitSendsWholeString()
{
    OcaDeviceFixture fixture;
    auto bits = NewScripted<ScriptedBitstringActuator>(static_cast<unsigned short>(16));
    QCOMPARE(int(bits->SetBitstring(Bits12())), 0);
    RecordingEventDelegate events;
    bits->AddEventSubscription(OcaEventID(1, 1), events);
    OcaCommandRunner runner;
    // Bit 8 is the most significant bit of the second byte.
    QCOMPARE(int(runner.run(*bits, 1, OcaMethodID(5, 3), static_cast<unsigned short>(8), true)), 0);
    QCOMPARE(events.count(), 1);
    auto const *event = events.at<OcaBitstring>(0);
    QVERIFY(event != nullptr);
    QCOMPARE(event->GetPropertyID(), OcaPropertyID(5, 1));
    QCOMPARE(Ocp1Marshal(event->GetValue()), Ocp1Hex("00 0c a5 b0"));
    QCOMPARE(int(runner.run(*bits, 1, OcaMethodID(5, 2), static_cast<unsigned short>(8))), 0);
    bool value = false;
    QVERIFY(runner.outputs(value));
    QVERIFY(value);
    QCOMPARE(int(runner.run(*bits, 1, OcaMethodID(5, 4))), 0);
    OcaBitstring read;
    QVERIFY(runner.outputs(read));
    QCOMPARE(Ocp1Marshal(read), Ocp1Hex("00 0c a5 b0"));
}

void TestOcaBitsDelays::delayTime()
{
    OcaDeviceFixture fixture;
    CheckRangedContract(Ranged<ScriptedDelay>(
        "delay time", OcaPropertyID(4, 1),
        [](float lo, float hi) { return NewScripted<ScriptedDelay>(lo, hi); },
        &OcaDelay::GetDelayTime, &OcaDelay::SetDelayTime));
    CheckRangedContract(Ranged<ScriptedDelayExtended>(
        "extended delay time", OcaPropertyID(4, 1),
        [](float lo, float hi) { return std::make_unique<ScriptedDelayExtended>(4096, lo, hi); },
        &OcaDelay::GetDelayTime, &OcaDelay::SetDelayTime));

    auto delay = NewScripted<ScriptedDelay>(0.0f, 0.5f);
    OcaCommandRunner runner;
    QCOMPARE(int(runner.run(*delay, 1, OcaMethodID(4, 1))), 0);
    float value = 1, minimum = 1, maximum = 0;
    QVERIFY(runner.outputs(value, minimum, maximum));
    QCOMPARE(value, 0.0f);
    QCOMPARE(minimum, 0.0f);
    QCOMPARE(maximum, 0.5f);
}

void TestOcaBitsDelays::delayValue()
{
    OcaDeviceFixture fixture;
    ScriptedDelayExtended delay(4096, 0.0f, 0.5f);
    RecordingEventDelegate events;
    delay.AddEventSubscription(OcaEventID(1, 1), events);
    OcaDelayValue value, minimum, maximum;
    QCOMPARE(int(delay.GetDelayValue(value, minimum, maximum)), 0);
    QVERIFY(value == OcaDelayValue(0.0f, OCADELAYUNIT_TIME));
    QVERIFY(maximum == OcaDelayValue(0.5f, OCADELAYUNIT_TIME));

    // 34.3 m is 0.1 s: the time changes first (4.1), then the value is announced (5.1).
    OcaDelayValue const metres(34.3f, OCADELAYUNIT_DISTANCE);
    QCOMPARE(int(delay.SetDelayValue(metres)), 0);
    QCOMPARE(events.propertyIndexes(), (std::vector<int> { 1, 1 }));
    QCOMPARE(events.at<float>(0)->GetPropertyID(), OcaPropertyID(4, 1));
    QVERIFY(std::fabs(events.at<float>(0)->GetValue() - 0.1f) < 1e-6f);
    QCOMPARE(events.at<OcaDelayValue>(1)->GetPropertyID(), OcaPropertyID(5, 1));
    QVERIFY(events.at<OcaDelayValue>(1)->GetValue() == metres);
    QCOMPARE(delay.script.applied, (std::vector<std::string> { "DelayValue", "DelayTime" }));
    // The bounds come in the value's unit.
    QCOMPARE(int(delay.GetDelayValue(value, minimum, maximum)), 0);
    QVERIFY(value == metres);
    QCOMPARE(maximum.GetDelayUnit(), OCADELAYUNIT_DISTANCE);
    QVERIFY(std::fabs(maximum.GetDelayValue() - 171.5f) < 1e-3f);
    OcaCommandRunner runner;
    QCOMPARE(int(runner.run(delay, 1, OcaMethodID(5, 3), OCADELAYUNIT_SAMPLES)), 0);
    OcaDelayValue samples;
    QVERIFY(runner.outputs(samples));
    QCOMPARE(samples.GetDelayUnit(), OCADELAYUNIT_SAMPLES);
    QVERIFY(std::fabs(samples.GetDelayValue() - 4800.0f) < 0.1f);

    // The same value: nothing applied, the base's setter not called.
    QCOMPARE(int(delay.SetDelayValue(metres)), 0);
    QCOMPARE(int(delay.script.applied.size()), 2);
    // Beyond the converted bounds, and NaN: 7 before any hook.
    QCOMPARE(int(delay.SetDelayValue(OcaDelayValue(172.0f, OCADELAYUNIT_DISTANCE))), 7);
    QCOMPARE(int(delay.SetDelayValue(OcaDelayValue(24001.0f, OCADELAYUNIT_SAMPLES))), 7);
    QCOMPARE(int(delay.SetDelayValue(
                 OcaDelayValue(std::numeric_limits<float>::quiet_NaN(), OCADELAYUNIT_TIME))),
             7);
    QCOMPARE(int(delay.SetDelayValue(OcaDelayValue(24000.0f, OCADELAYUNIT_SAMPLES))), 0);
    QCOMPARE(int(delay.script.applied.size()), 4);
    QCOMPARE(events.count(), 4);

    // A refusing value hook: its status, nothing stored, the time untouched.
    delay.script.applyStatus = OCASTATUS_INVALID_REQUEST;
    QCOMPARE(int(delay.SetDelayValue(OcaDelayValue(0.2f, OCADELAYUNIT_TIME))), 9);
    delay.script.applyStatus = OCASTATUS_OK;
    QCOMPARE(int(delay.GetDelayValue(value, minimum, maximum)), 0);
    QVERIFY(value == OcaDelayValue(24000.0f, OCADELAYUNIT_SAMPLES));
    QCOMPARE(events.count(), 4);
}

void TestOcaBitsDelays::delayValueRefusedSeconds()
{
    OcaDeviceFixture fixture;
    ScriptedDelayExtended delay(4096, 0.0f, 0.5f);
    RecordingEventDelegate events;
    delay.AddEventSubscription(OcaEventID(1, 1), events);
    // The conversion into seconds overshoots: the maximum passes the check in its own unit,
    // but its seconds exceed the base's maximum.
    delay.timeSkew = 1.01f;
    OcaDelayValue const longest(0.5f, OCADELAYUNIT_TIME);
    QCOMPARE(int(delay.SetDelayValue(longest)), 7);
    QCOMPARE(delay.script.applied, (std::vector<std::string> { "DelayValue" }));
    QCOMPARE(events.count(), 0);
    OcaDelayValue value;
    QCOMPARE(int(delay.GetDelayValueConverted(OCADELAYUNIT_DISTANCE, value)), 0);
    QCOMPARE(value.GetDelayUnit(), OCADELAYUNIT_DISTANCE);
    QVERIFY(std::fabs(value.GetDelayValue() - 171.5f) < 1e-3f);
    float seconds = 1, minimum = 0, maximum = 0;
    QCOMPARE(int(delay.GetDelayTime(seconds, minimum, maximum)), 0);
    QCOMPARE(seconds, 0.0f);
}

void TestOcaBitsDelays::delayTimeLeavesValue()
{
    OcaDeviceFixture fixture;
    ScriptedDelayExtended delay(4096, 0.0f, 0.5f);
    RecordingEventDelegate events;
    delay.AddEventSubscription(OcaEventID(1, 1), events);
    OcaCommandRunner runner;
    QCOMPARE(int(runner.run(delay, 1, OcaMethodID(4, 2), 0.25f)), 0);
    QCOMPARE(events.count(), 1);
    QCOMPARE(events.at<float>(0)->GetPropertyID(), OcaPropertyID(4, 1));
    QCOMPARE(int(runner.run(delay, 1, OcaMethodID(5, 1))), 0);
    OcaDelayValue value, minimum, maximum;
    QVERIFY(runner.outputs(value, minimum, maximum));
    QVERIFY(value == OcaDelayValue(0.0f, OCADELAYUNIT_TIME));
    QVERIFY(maximum == OcaDelayValue(0.5f, OCADELAYUNIT_TIME));
    // A failing value getter answers its status even though the time reads.
    delay.script.readsOk = 1;
    QCOMPARE(int(runner.run(delay, 1, OcaMethodID(5, 1))), 2);
}

QTEST_GUILESS_MAIN(TestOcaBitsDelays)
#include "tst_ocabitsdelays.moc"
