// Typed, gain, mute, polarity, pan, switch, frequency, temperature, identification and
// wink actuators: the ranged-setting contract, the dispatch and each class's own rules.
#include "DispatchContract.h"
#include "OcaCommandRunner.h"
#include "OcaDeviceFixture.h"
#include "Ocp1TestBytes.h"
#include "RangedContract.h"
#include "ScriptedActuators.h"

#include <QtTest>

namespace {
template<typename C, typename T> RangedProperty<T> TypedSetting(char const *name)
{
    using S = ScriptedNumericActuator<C, T>;
    return Ranged<S>(
        name, OcaPropertyID(5, 1), [](T lo, T hi) { return NewScripted<S>(lo, hi); },
        &C::GetSetting, &C::SetSetting);
}

OcaList<OcaString> Names(QStringList const &names)
{
    OcaList<OcaString> list;
    for (QString const &name : names) {
        list.Add(OcaString(name.toUtf8().constData()));
    }
    return list;
}

OcaList<bool> Flags(std::initializer_list<bool> flags)
{
    OcaList<bool> list;
    for (bool flag : flags) {
        list.Add(flag);
    }
    return list;
}

std::unique_ptr<ScriptedSwitch> Abc()
{
    return NewScripted<ScriptedSwitch>(static_cast<unsigned short>(1),
                                       static_cast<unsigned short>(3), Names({ "A", "B", "C" }),
                                       Flags({ true, true, true }));
}

QStringList Texts(OcaList<OcaString> const &list)
{
    QStringList texts;
    for (OcaString const &text : list.GetItems()) {
        texts << QString::fromUtf8(text.GetValue());
    }
    return texts;
}
} // namespace

class TestOcaActuators : public QObject
{
    Q_OBJECT

private slots:
    void rangedContract();
    void dispatch_data();
    void dispatch();
    void outputsAndBufferOverflow();
    void stringActuator_data();
    void stringActuator();
    void gainExample();
    void statesAndPan();
    void switchLists();
    void switchShortLists();
    void identificationAndWink();
    void signalInputOutput();
    void descriptors();
};

void TestOcaActuators::rangedContract()
{
    OcaDeviceFixture fixture;
    CheckRangedContract(TypedSetting<OcaInt8Actuator, signed char>("int8"));
    CheckRangedContract(TypedSetting<OcaInt16Actuator, short>("int16"));
    CheckRangedContract(TypedSetting<OcaInt32Actuator, int>("int32"));
    CheckRangedContract(TypedSetting<OcaInt64Actuator, long long>("int64"));
    CheckRangedContract(TypedSetting<OcaUint8Actuator, unsigned char>("uint8"));
    CheckRangedContract(TypedSetting<OcaUint16Actuator, unsigned short>("uint16"));
    CheckRangedContract(TypedSetting<OcaUint32Actuator, unsigned int>("uint32"));
    CheckRangedContract(TypedSetting<OcaUint64Actuator, unsigned long long>("uint64"));
    CheckRangedContract(TypedSetting<OcaFloat32Actuator, float>("float32"));
    CheckRangedContract(TypedSetting<OcaFloat64Actuator, double>("float64"));
    CheckRangedContract(Ranged<ScriptedGain>(
        "gain", OcaPropertyID(4, 1),
        [](float lo, float hi) { return NewScripted<ScriptedGain>(lo, hi); }, &OcaGain::GetGain,
        &OcaGain::SetGain));
    CheckRangedContract(Ranged<ScriptedPanBalance>(
        "pan position", OcaPropertyID(4, 1),
        [](float lo, float hi) { return NewScripted<ScriptedPanBalance>(lo, hi, -3.0f, 3.0f); },
        &OcaPanBalance::GetPosition, &OcaPanBalance::SetPosition));
    CheckRangedContract(Ranged<ScriptedPanBalance>(
        "midpoint gain", OcaPropertyID(4, 2),
        [](float lo, float hi) { return NewScripted<ScriptedPanBalance>(-1.0f, 1.0f, lo, hi); },
        &OcaPanBalance::GetMidpointGain, &OcaPanBalance::SetMidpointGain));
    CheckRangedContract(Ranged<ScriptedFrequencyActuator>(
        "frequency", OcaPropertyID(4, 1),
        [](float lo, float hi) { return NewScripted<ScriptedFrequencyActuator>(lo, hi); },
        &OcaFrequencyActuator::GetFrequency, &OcaFrequencyActuator::SetFrequency));
    CheckRangedContract(Ranged<ScriptedTemperatureActuator>(
        "temperature", OcaPropertyID(4, 1),
        [](float lo, float hi) { return NewScripted<ScriptedTemperatureActuator>(lo, hi); },
        &OcaTemperatureActuator::GetTemperature, &OcaTemperatureActuator::SetTemperature));
    CheckRangedContract(Ranged<ScriptedSwitch>(
        "switch position", OcaPropertyID(4, 1),
        [](unsigned short lo, unsigned short hi) {
            // Lists of ten entries cover every position the contract uses.
            OcaList<OcaString> names;
            OcaList<bool> enables;
            for (int i = 0; i < 10; ++i) {
                names.Add(OcaString("n"));
                enables.Add(false);
            }
            return NewScripted<ScriptedSwitch>(lo, hi, names, enables);
        },
        &OcaSwitch::GetPosition, &OcaSwitch::SetPosition));
}

// Status of one command on a fresh object, with the count warning where one is expected.
void TestOcaActuators::dispatch_data()
{
    AddDispatchColumns();
    enum { Uint8, Text, Gain, Mute, Polarity, Pan, Switch, Input, Output, Identify, Wink };
    AddDispatchRow("numeric set without parameter", Uint8, 5, 2, 0, "", 6,
                   "Requested to read 1 parameters, but class holds 0 parameters");
    AddDispatchRow("numeric set with two", Uint8, 5, 2, 2, "05 05", 6,
                   "Requested to read 1 parameters, but class holds 2 parameters");
    AddDispatchRow("numeric set with a byte left", Uint8, 5, 2, 1, "05 05", 6);
    AddDispatchRow("numeric set", Uint8, 5, 2, 1, "05", 0);
    AddDispatchRow("numeric get with parameter", Uint8, 5, 1, 1, "05", 6);
    AddDispatchRow("numeric 5.3", Uint8, 5, 3, 0, "", 11);
    AddDispatchRow("numeric level 4", Uint8, 4, 1, 0, "", 11);
    AddDispatchRow("numeric level 3", Uint8, 3, 1, 0, "", 11);
    AddDispatchRow("numeric level 2", Uint8, 2, 1, 0, "", 0);
    AddDispatchRow("text max len", Text, 5, 3, 0, "", 0);
    AddDispatchRow("text 5.4", Text, 5, 4, 0, "", 11);
    AddDispatchRow("gain 4.3", Gain, 4, 3, 0, "", 11);
    AddDispatchRow("gain set short float", Gain, 4, 2, 1, "41 20 00", 6);
    AddDispatchRow("mute 0", Mute, 4, 2, 1, "00", 6);
    AddDispatchRow("mute 3", Mute, 4, 2, 1, "03", 6);
    AddDispatchRow("mute 2", Mute, 4, 2, 1, "02", 0);
    AddDispatchRow("mute 4.3", Mute, 4, 3, 0, "", 11);
    AddDispatchRow("polarity 0", Polarity, 4, 2, 1, "00", 6);
    AddDispatchRow("polarity 3", Polarity, 4, 2, 1, "03", 6);
    AddDispatchRow("polarity 2", Polarity, 4, 2, 1, "02", 0);
    AddDispatchRow("polarity 4.3", Polarity, 4, 3, 0, "", 11);
    AddDispatchRow("pan 4.5", Pan, 4, 5, 0, "", 11);
    AddDispatchRow("pan midpoint get", Pan, 4, 3, 0, "", 0);
    AddDispatchRow("switch 4.4 with one", Switch, 4, 4, 1, "00 02", 6,
                   "Requested to read 2 parameters, but class holds 1 parameters");
    AddDispatchRow("switch 4.4 with three", Switch, 4, 4, 3, "00 02 00 01 58 01", 6,
                   "Requested to read 2 parameters, but class holds 3 parameters");
    AddDispatchRow("switch 4.4", Switch, 4, 4, 2, "00 02 00 01 58", 0);
    AddDispatchRow("switch 4.3 out of range", Switch, 4, 3, 1, "00 04", 7);
    AddDispatchRow("switch 4.7", Switch, 4, 7, 1, "00 03", 0);
    AddDispatchRow("switch 4.11", Switch, 4, 11, 0, "", 11);
    AddDispatchRow("signal input 4.1", Input, 4, 1, 0, "", 11);
    AddDispatchRow("signal output 4.1", Output, 4, 1, 0, "", 11);
    AddDispatchRow("signal output level 2", Output, 2, 1, 0, "", 0);
    AddDispatchRow("identification set", Identify, 4, 2, 1, "01", 0);
    AddDispatchRow("identification 4.3", Identify, 4, 3, 0, "", 11);
    AddDispatchRow("wink 5.3", Wink, 5, 3, 0, "", 11);
    AddDispatchRow("wink 4.2", Wink, 4, 2, 1, "01", 0);
    AddDispatchRow("wink 5.2", Wink, 5, 2, 1, "FF FF", 0);
}

void TestOcaActuators::dispatch()
{
    QFETCH(int, kind);
    OcaDeviceFixture fixture;
    std::unique_ptr<OcaRoot> object;
    switch (kind) {
    case 0:
        object = NewScripted<ScriptedNumericActuator<OcaUint8Actuator, unsigned char>>(0, 9);
        break;
    case 1:
        object = NewScripted<ScriptedStringActuator>(static_cast<unsigned short>(4));
        break;
    case 2:
        object = NewScripted<ScriptedGain>(-60.0f, 10.0f);
        break;
    case 3:
        object = NewScripted<ScriptedMute>();
        break;
    case 4:
        object = NewScripted<ScriptedPolarity>();
        break;
    case 5:
        object = NewScripted<ScriptedPanBalance>(-1.0f, 1.0f, -3.0f, 0.0f);
        break;
    case 6:
        object = Abc();
        break;
    case 7:
        object.reset(new OcaSignalInput(4096, true, OcaString("in"), OcaList<OcaPort>()));
        break;
    case 8:
        object.reset(new OcaSignalOutput(4096, true, OcaString("out"), OcaList<OcaPort>()));
        break;
    case 9:
        object = NewScripted<ScriptedIdentificationActuator>();
        break;
    default:
        object = NewScripted<ScriptedWinkActuator>(static_cast<unsigned short>(0x0102));
        break;
    }
    CheckDispatch(fixture, *object);
}

void TestOcaActuators::outputsAndBufferOverflow()
{
    OcaDeviceFixture fixture;
    auto gain = NewScripted<ScriptedGain>(-60.0f, 10.0f);
    OcaCommandRunner runner;
    QCOMPARE(int(runner.run(*gain, 1, OcaMethodID(4, 1))), 0);
    float value = 0, minimum = 0, maximum = 0;
    QVERIFY(runner.outputs(value, minimum, maximum));
    QCOMPARE(value, -60.0f);
    QCOMPARE(minimum, -60.0f);
    QCOMPARE(maximum, 10.0f);
    // A failing getter answers its status without outputs.
    gain->script.readsOk = 0;
    QCOMPARE(int(runner.run(*gain, 1, OcaMethodID(4, 1))), 2);
    QCOMPARE(int(runner.response().GetParameterCount()), 0);
    gain->script.readsOk = -1;

    // Twelve bytes do not fit eleven: 14 with the writer's error, nothing written.
    OcaCommandRunner small(11);
    QCOMPARE(int(small.run(*gain, 1, OcaMethodID(4, 1))), 14);
    QCOMPARE(
        fixture.count("Marshaled parameters (size 12) do not fit in internal buffer (size 11)"), 1);
    QCOMPARE(int(small.response().GetParameterCount()), 0);
    // A setter through a too small response still applies: it writes no outputs.
    QCOMPARE(int(small.run(*gain, 1, OcaMethodID(4, 2), 5.0f)), 0);
    QCOMPARE(gain->script.applied.size(), std::size_t(1));
}

void TestOcaActuators::stringActuator_data()
{
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("status");
    QTest::newRow("exactly max") << 3 << "abc" << 0;
    QTest::newRow("one more") << 3 << "abcd" << 7;
    QTest::newRow("multi-byte counts once")
        << 3 << QString::fromUtf8("\xC3\xA4\xE2\x82\xAC\xF0\x9F\x8E\xB5") << 0;
    QTest::newRow("multi-byte one more")
        << 3 << QString::fromUtf8("\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4") << 7;
    QTest::newRow("max 0 empty") << 0 << "" << 0;
    QTest::newRow("max 0 one") << 0 << "a" << 7;
}

void TestOcaActuators::stringActuator()
{
    QFETCH(int, maxLength);
    QFETCH(QString, text);
    QFETCH(int, status);
    OcaDeviceFixture fixture;
    auto actuator = NewScripted<ScriptedStringActuator>(static_cast<unsigned short>(maxLength));
    RecordingEventDelegate events;
    actuator->AddEventSubscription(OcaEventID(1, 1), events);
    OcaString const value(text.toUtf8().constData());
    QCOMPARE(int(actuator->SetSetting(value)), status);
    OcaString current("x");
    QCOMPARE(int(actuator->GetSetting(current)), 0);
    bool const changed = status == 0 && !text.isEmpty();
    QCOMPARE(current == value, status == 0);
    QCOMPARE(events.count(), changed ? 1 : 0);
    QCOMPARE(int(actuator->script.applied.size()), changed ? 1 : 0);
    if (changed) {
        QVERIFY(events.at<OcaString>(0)->GetValue() == value);
    }
    unsigned short reported = 99;
    QCOMPARE(int(actuator->GetMaxLen(reported)), 0);
    QCOMPARE(int(reported), maxLength);
}

void TestOcaActuators::gainExample()
{
    OcaDeviceFixture fixture;
    auto gain = NewScripted<ScriptedGain>(-60.0f, 10.0f);
    RecordingEventDelegate events;
    gain->AddEventSubscription(OcaEventID(1, 1), events);
    float value = 0, minimum = 0, maximum = 0;
    QCOMPARE(int(gain->GetGain(value, minimum, maximum)), 0);
    QCOMPARE(value, -60.0f);
    QCOMPARE(int(gain->SetGain(10.0f)), 0);
    QCOMPARE(events.count(), 1);
    QCOMPARE(events.at<float>(0)->GetPropertyID(), OcaPropertyID(4, 1));
    QCOMPARE(int(gain->SetGain(10.5f)), 7);
    QCOMPARE(events.count(), 1);
}

void TestOcaActuators::statesAndPan()
{
    OcaDeviceFixture fixture;
    auto mute = NewScripted<ScriptedMute>();
    auto polarity = NewScripted<ScriptedPolarity>();
    RecordingEventDelegate events;
    mute->AddEventSubscription(OcaEventID(1, 1), events);
    OcaMuteState muteState = OCAMUTESTATE_UNMUTED;
    QCOMPARE(int(mute->GetState(muteState)), 0);
    QCOMPARE(muteState, OCAMUTESTATE_MUTED);
    OcaPolarityState polarityState = OCAPOLARITYSTATE_INVERTED;
    QCOMPARE(int(polarity->GetState(polarityState)), 0);
    QCOMPARE(polarityState, OCAPOLARITYSTATE_NON_INVERTED);
    // The current state again: nothing applied or sent.
    QCOMPARE(int(mute->SetState(OCAMUTESTATE_MUTED)), 0);
    QVERIFY(mute->script.applied.empty());
    OcaCommandRunner runner;
    QCOMPARE(int(runner.run(*mute, 1, OcaMethodID(4, 2), OCAMUTESTATE_UNMUTED)), 0);
    QCOMPARE(events.count(), 1);
    QCOMPARE(events.at<OcaMuteState>(0)->GetValue(), OCAMUTESTATE_UNMUTED);
    QCOMPARE(int(runner.run(*mute, 1, OcaMethodID(4, 1))), 0);
    QCOMPARE(runner.response().GetLength(), 1u);
    QCOMPARE(runner.response().GetBuffer()[0], static_cast<unsigned char>(2));
    // The public setter takes any value; only the message reader refuses it.
    QCOMPARE(int(mute->SetState(static_cast<OcaMuteState>(7))), 0);
    QCOMPARE(int(mute->script.applied.size()), 2);

    // The pan position and midpoint gain are independent, each with its own range.
    auto pan = NewScripted<ScriptedPanBalance>(-1.0f, 1.0f, -6.0f, 0.0f);
    QCOMPARE(int(pan->SetPosition(-3.0f)), 7);
    QCOMPARE(int(pan->SetMidpointGain(0.5f)), 7);
    QCOMPARE(int(pan->SetMidpointGain(-3.0f)), 0);
    float value = 0, minimum = 0, maximum = 0;
    QCOMPARE(int(pan->GetPosition(value, minimum, maximum)), 0);
    QCOMPARE(value, -1.0f);
    QCOMPARE(maximum, 1.0f);
    QCOMPARE(int(pan->GetMidpointGain(value, minimum, maximum)), 0);
    QCOMPARE(value, -3.0f);
    QCOMPARE(minimum, -6.0f);
    QCOMPARE(pan->script.applied, std::vector<std::string> { "MidpointGain" });
}

void TestOcaActuators::switchLists()
{
    OcaDeviceFixture fixture;
    auto sw = Abc();
    RecordingEventDelegate events;
    sw->AddEventSubscription(OcaEventID(1, 1), events);
    OcaString name;
    QCOMPARE(int(sw->GetPositionName(1, name)), 0);
    QCOMPARE(QByteArray(name.GetValue()), QByteArray("A"));
    QCOMPARE(int(sw->GetPositionName(3, name)), 0);
    QCOMPARE(QByteArray(name.GetValue()), QByteArray("C"));
    QCOMPARE(int(sw->GetPositionName(0, name)), 7);
    QCOMPARE(int(sw->GetPositionName(4, name)), 7);
    QCOMPARE(int(sw->SetPositionName(4, OcaString("D"))), 7);

    QCOMPARE(int(sw->SetPositionName(2, OcaString("X"))), 0);
    OcaList<OcaString> names;
    QCOMPARE(int(sw->GetPositionNames(names)), 0);
    QCOMPARE(Texts(names), QStringList({ "A", "X", "C" }));
    QCOMPARE(events.count(), 1);
    QCOMPARE(events.at<OcaList<OcaString>>(0)->GetPropertyID(), OcaPropertyID(4, 2));
    QCOMPARE(Texts(events.at<OcaList<OcaString>>(0)->GetValue()), QStringList({ "A", "X", "C" }));

    QCOMPARE(int(sw->SetPositionEnabled(3, false)), 0);
    QCOMPARE(events.count(), 2);
    QVERIFY(events.at<OcaList<bool>>(1)->GetValue() == Flags({ true, true, false }));
    QCOMPARE(events.at<OcaList<bool>>(1)->GetPropertyID(), OcaPropertyID(4, 3));

    // Whole lists keep the count; the same list changes nothing.
    QCOMPARE(int(sw->SetPositionNames(Names({ "A", "B" }))), 6);
    QCOMPARE(int(sw->SetPositionNames(Names({ "A", "X", "C" }))), 0);
    QCOMPARE(int(sw->SetPositionEnableds(Flags({ true, false }))), 6);
    QCOMPARE(int(sw->SetPositionEnableds(Flags({ true, true, false }))), 0);
    QCOMPARE(events.count(), 2);
    QCOMPARE(sw->script.applied, (std::vector<std::string> { "PositionName", "PositionEnabled" }));
    QCOMPARE(int(sw->SetPositionEnableds(Flags({ false, false, false }))), 0);
    QCOMPARE(events.count(), 3);

    // A disabled position can still be selected.
    QCOMPARE(int(sw->SetPosition(3)), 0);
    unsigned short position = 0, minimum = 0, maximum = 0;
    QCOMPARE(int(sw->GetPosition(position, minimum, maximum)), 0);
    QCOMPARE(int(position), 3);

    // Name 4.3 through the dispatch; a failing list read-back keeps the entry, no event.
    OcaCommandRunner runner;
    QCOMPARE(int(runner.run(*sw, 1, OcaMethodID(4, 3), static_cast<unsigned short>(2))), 0);
    OcaString read;
    QVERIFY(runner.outputs(read));
    QCOMPARE(QByteArray(read.GetValue()), QByteArray("X"));
    sw->script.readsOk = 1;
    QCOMPARE(int(sw->SetPositionName(1, OcaString("Z"))), 2);
    sw->script.readsOk = -1;
    QCOMPARE(int(sw->GetPositionName(1, name)), 0);
    QCOMPARE(QByteArray(name.GetValue()), QByteArray("Z"));
    QCOMPARE(events.count(), 4);
}

// Lists shorter than the positions: the switch keeps them and never reaches past them.
void TestOcaActuators::switchShortLists()
{
    OcaDeviceFixture fixture;
    auto sw =
        NewScripted<ScriptedSwitch>(static_cast<unsigned short>(1), static_cast<unsigned short>(3),
                                    Names({ "A", "B" }), Flags({ true }));
    OcaString name;
    bool enabled = false;
    QCOMPARE(int(sw->GetPositionName(2, name)), 0);
    QCOMPARE(int(sw->GetPositionName(3, name)), 7);
    QCOMPARE(int(sw->SetPositionName(3, OcaString("C"))), 7);
    QCOMPARE(int(sw->GetPositionEnabled(2, enabled)), 7);
    QCOMPARE(int(sw->SetPositionEnabled(2, false)), 7);
    QVERIFY(sw->script.applied.empty());
    // Whole lists keep the constructed length.
    QCOMPARE(int(sw->SetPositionNames(Names({ "A", "B", "C" }))), 6);
    QCOMPARE(int(sw->SetPositionNames(Names({ "P", "Q" }))), 0);
    // Position 3 itself is in range.
    QCOMPARE(int(sw->SetPosition(3)), 0);
}

void TestOcaActuators::identificationAndWink()
{
    OcaDeviceFixture fixture;
    auto identification = NewScripted<ScriptedIdentificationActuator>();
    RecordingEventDelegate events;
    identification->AddEventSubscription(OcaEventID(1, 1), events);
    bool active = true;
    QCOMPARE(int(identification->GetActive(active)), 0);
    QVERIFY(!active);
    QCOMPARE(int(identification->SetActive(true)), 0);
    QCOMPARE(int(identification->SetActive(true)), 0);
    QCOMPARE(identification->script.applied.size(), std::size_t(1));
    QCOMPARE(events.count(), 1);
    QCOMPARE(events.at<bool>(0)->GetPropertyID(), OcaPropertyID(4, 1));

    auto wink = NewScripted<ScriptedWinkActuator>(static_cast<unsigned short>(0x0305));
    RecordingEventDelegate winkEvents;
    wink->AddEventSubscription(OcaEventID(1, 1), winkEvents);
    OcaCommandRunner runner;
    unsigned short value = 0;
    QCOMPARE(int(runner.run(*wink, 1, OcaMethodID(5, 1))), 0);
    QVERIFY(runner.outputs(value));
    QCOMPARE(int(value), 0x0305);
    for (unsigned short v : { 0xFFFF, 0x0000, 0x80C0 }) {
        QCOMPARE(int(runner.run(*wink, 1, OcaMethodID(5, 2), v)), 0);
        QCOMPARE(int(runner.run(*wink, 1, OcaMethodID(5, 1))), 0);
        QVERIFY(runner.outputs(value));
        QCOMPARE(value, v);
    }
    QCOMPARE(winkEvents.count(), 3);
    QCOMPARE(winkEvents.at<unsigned short>(2)->GetPropertyID(), OcaPropertyID(5, 1));
    QCOMPARE(int(runner.run(*wink, 1, OcaMethodID(4, 2), true)), 0);
    QCOMPARE(int(runner.run(*wink, 1, OcaMethodID(4, 1))), 0);
    QVERIFY(runner.outputs(active));
    QVERIFY(active);
    QCOMPARE(wink->GetClassVersion(), static_cast<unsigned short>(1));
    QVERIFY(wink->GetClassID() == OcaClassID(5, CqvOcaWinkActuator::CLASS_ID.fields));
}

// No method of level 4 on either; the worker's methods below.
void TestOcaActuators::signalInputOutput()
{
    OcaDeviceFixture fixture;
    OcaSignalInput input(4096, true, OcaString("in"), OcaList<OcaPort>());
    OcaSignalOutput output(4097, true, OcaString("out"), OcaList<OcaPort>());
    OcaCommandRunner runner;
    for (OcaRoot *object : { static_cast<OcaRoot *>(&input), static_cast<OcaRoot *>(&output) }) {
        for (unsigned short index = 0; index <= 40; ++index) {
            QCOMPARE(int(runner.run(*object, 1, OcaMethodID(4, index))), 11);
        }
        QCOMPARE(int(runner.run(*object, 1, OcaMethodID(3, 1))), 11);
        QCOMPARE(int(runner.run(*object, 1, OcaMethodID(2, 1))), 0);
        QCOMPARE(object->GetClassVersion(), static_cast<unsigned short>(1));
    }
    QCOMPARE(OcaSignalInput::CLASS_ID.fields[3], static_cast<unsigned short>(18));
    QCOMPARE(OcaSignalOutput::CLASS_ID.fields[3], static_cast<unsigned short>(19));
}

void TestOcaActuators::descriptors()
{
    OcaPropertyDescriptor const &setting = OcaInt16Actuator::GetSettingPropertyDescriptor();
    QCOMPARE(setting.GetBaseDataType(), OCABASEDATATYPE_INT16);
    QCOMPARE(setting.GetPropertyID(), OcaPropertyID(5, 1));
    QCOMPARE(setting.GetSetterMethodID(), OcaMethodID(5, 2));
    QCOMPARE(OcaFloat64Actuator::GetSettingPropertyDescriptor().GetBaseDataType(),
             OCABASEDATATYPE_FLOAT64);
    QCOMPARE(OcaStringActuator::GetSettingPropertyDescriptor().GetBaseDataType(),
             OCABASEDATATYPE_STRING);
    QCOMPARE(OcaSwitch::GetPositionEnablePropertyDescriptor().GetGetterMethodID(),
             OcaMethodID(4, 9));
    QCOMPARE(OcaSwitch::GetPositionEnablePropertyDescriptor().GetSetterMethodID(),
             OcaMethodID(4, 10));
    QCOMPARE(OcaPanBalance::GetMidpointGainPropertyDescriptor().GetGetterMethodID(),
             OcaMethodID(4, 3));
    QCOMPARE(CqvOcaWinkActuator::GetWinkPropertyDescriptor().GetBaseDataType(),
             OCABASEDATATYPE_UINT16);
    QCOMPARE(OcaMute::GetStatePropertyDescriptor().GetBaseDataType(), OCABASEDATATYPE_UINT8);
    // Class IDs: level and last field.
    QCOMPARE(OcaUint64Actuator::CLASS_ID.GetLevel(), static_cast<unsigned short>(5));
    QCOMPARE(OcaUint64Actuator::CLASS_ID.fields[4], static_cast<unsigned short>(9));
    QCOMPARE(OcaTemperatureActuator::CLASS_ID.fields[3], static_cast<unsigned short>(20));
    QCOMPARE(CqvOcaWinkActuator::CLASS_ID.fields[4], static_cast<unsigned short>(32768));
}

QTEST_GUILESS_MAIN(TestOcaActuators)
#include "tst_ocaactuators.moc"
