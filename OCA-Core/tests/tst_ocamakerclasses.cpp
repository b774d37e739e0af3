// The maker's agents (login level, alarm level, clear settings, presets), the array slot
// switch and the array-data actuator: their dispatch, setters and identities.
#include "CqvOcaAlarmLevel.h"
#include "CqvOcaAmpPreset.h"
#include "CqvOcaClearSettings.h"
#include "CqvOcaLoginLevel.h"
#include "CqvOcaTarvex.h"
#include "CqvOcaTvSlotEnable.h"
#include "DispatchContract.h"
#include "HookScript.h"
#include "OcaCommandRunner.h"
#include "OcaDeviceFixture.h"
#include "Ocp1TestBytes.h"
#include "RecordingEventDelegate.h"

#include <QtTest>

namespace {
OcaString const role("scripted");

// A scripted agent of class Class: number 4096, then the test's further arguments.
#define SCRIPTED_AGENT(Name, Class, ...)                                                           \
    class Name : public Class                                                                      \
    {                                                                                              \
    public:                                                                                        \
        using Base = Class;                                                                        \
        template<typename... A>                                                                    \
        explicit Name(A... arguments)                                                              \
            : Class(4096, true, role, arguments...)                                                \
        { }                                                                                        \
        mutable HookScript script;                                                                 \
        __VA_ARGS__                                                                                \
    }

SCRIPTED_AGENT(ScriptedLoginLevel, CqvOcaLoginLevel,
               SCRIPTED_PAIR(LoginLevel, qvOcaLoginLevel, qvOcaLoginLevel));
SCRIPTED_AGENT(ScriptedAlarmLevel, CqvOcaAlarmLevel, SCRIPTED_PAIR(AlarmLevel, bool, bool));

// Records each clear word; answers the scripted status.
class RecordingClearSettings : public CqvOcaClearSettings
{
public:
    RecordingClearSettings()
        : CqvOcaClearSettings(4096, true, role)
    { }
    OcaStatus DoClear(unsigned int clearWord) override
    {
        words.push_back(clearWord);
        return status;
    }
    std::vector<unsigned int> words;
    OcaStatus status = OCASTATUS_OK;
};

// Records each action as "name arguments".
class RecordingAmpPreset : public CqvOcaAmpPreset
{
public:
    RecordingAmpPreset()
        : CqvOcaAmpPreset(4096, true, role)
    { }
    OcaStatus DoAmpPresetBackupAndLoad(unsigned char first, unsigned char second) override
    {
        return record(QString("BackupAndLoad %1 %2").arg(first).arg(second));
    }
    OcaStatus DoAmpPresetClear(unsigned char preset) override
    {
        return record(QString("Clear %1").arg(preset));
    }
    OcaStatus DoAmpPresetLoad(unsigned char preset) override
    {
        return record(QString("Load %1").arg(preset));
    }
    OcaStatus DoAmpPresetSave(unsigned char preset) override
    {
        return record(QString("Save %1").arg(preset));
    }
    OcaStatus DoAmpPresetReadCurrentNumber() override { return record("ReadCurrentNumber"); }

    QStringList calls;
    OcaStatus status = OCASTATUS_OK;

private:
    OcaStatus record(QString const &call)
    {
        calls << call;
        return status;
    }
};

SCRIPTED_CLASS(ScriptedTarvex, CqvOcaTarvex, SCRIPTED_PAIR(TarvexData, OcaBlob, OcaBlob));

// Positions 1 to 2; the switch's own setters accept.
class ScriptedSlot : public CqvOcaTvSlotEnable
{
public:
    using Base = CqvOcaTvSlotEnable;
    ScriptedSlot(OcaBlob const &sessionId, OcaString const &name)
        : CqvOcaTvSlotEnable(4096, true, role, OcaList<OcaPort>(), 1, 2, names(), enables(),
                             sessionId, name)
    { }
    mutable HookScript script;
    SCRIPTED_PAIR(TvSessionId, OcaBlob, OcaBlob const &)
    SCRIPTED_PAIR(TvSlotName, OcaString, OcaString const &)
    OcaStatus SetPositionValue(unsigned short) override { return OCASTATUS_OK; }
    OcaStatus SetPositionNameValue(unsigned short, OcaString const &) override
    {
        return OCASTATUS_OK;
    }
    OcaStatus SetPositionNamesValue(OcaList<OcaString> const &) override { return OCASTATUS_OK; }
    OcaStatus SetPositionEnabledValue(unsigned short, bool) override { return OCASTATUS_OK; }
    OcaStatus SetPositionEnabledsValue(OcaList<bool> const &) override { return OCASTATUS_OK; }

private:
    static OcaList<OcaString> names()
    {
        OcaList<OcaString> list;
        list.Add(OcaString("off"));
        list.Add(OcaString("on"));
        return list;
    }
    static OcaList<bool> enables()
    {
        OcaList<bool> list;
        list.Add(true);
        list.Add(true);
        return list;
    }
};

OcaBlob Blob(QByteArray const &bytes)
{
    return OcaBlob(static_cast<unsigned short>(bytes.size()),
                   reinterpret_cast<unsigned char const *>(bytes.constData()));
}

QByteArray Bytes(OcaBlob const &blob)
{
    return QByteArray(reinterpret_cast<char const *>(blob.GetData()), blob.GetDataSize());
}

std::unique_ptr<OcaRoot> MakeObject(int kind)
{
    switch (kind) {
    case 0:
        return std::make_unique<ScriptedLoginLevel>(QVOCALOGINLEVEL_STANDARD);
    case 1:
        return std::make_unique<ScriptedAlarmLevel>(false);
    case 2:
        return std::make_unique<RecordingClearSettings>();
    case 3:
        return std::make_unique<RecordingAmpPreset>();
    case 4:
        return std::make_unique<ScriptedSlot>(Blob("abcd"), OcaString("slot"));
    default:
        return NewScripted<ScriptedTarvex>(Blob("data"));
    }
}
} // namespace

class TestOcaMakerClasses : public QObject
{
    Q_OBJECT

private slots:
    void dispatch_data();
    void dispatch();
    void identities();
    void loginLevel();
    void alarmLevel();
    void clearWords_data();
    void clearWords();
    void clearOperations();
    void ampPreset();
    void slotSessionId();
    void slotName();
    void tarvex();
    void tarvexTooLargeToRead();
};

enum { Login, Alarm, Clear, Preset, Slot, Tarvex };

void TestOcaMakerClasses::dispatch_data()
{
    AddDispatchColumns();
    char const *const oneOfTwo = "Requested to read 1 parameters, but class holds 2 parameters";
    AddDispatchRow("login get", Login, 3, 1, 0, "", 0);
    AddDispatchRow("login get with a parameter", Login, 3, 1, 1, "01", 6);
    AddDispatchRow("login set 7", Login, 3, 2, 1, "07", 0);
    AddDispatchRow("login set 8", Login, 3, 2, 1, "08", 6);
    AddDispatchRow("login set two", Login, 3, 2, 2, "03 03", 6, oneOfTwo);
    AddDispatchRow("login set byte left", Login, 3, 2, 1, "03 03", 6);
    AddDispatchRow("login 3.3", Login, 3, 3, 0, "", 11);
    AddDispatchRow("login label", Login, 2, 1, 0, "", 0);
    AddDispatchRow("alarm get with a parameter", Alarm, 3, 1, 1, "01", 6);
    AddDispatchRow("alarm set", Alarm, 3, 2, 1, "01", 0);
    AddDispatchRow("alarm set two", Alarm, 3, 2, 2, "01 01", 6, oneOfTwo);
    AddDispatchRow("alarm 3.3", Alarm, 3, 3, 0, "", 11);
    AddDispatchRow("clear all with a stray parameter", Clear, 3, 1, 1, "05", 0);
    AddDispatchRow("clear 3.3", Clear, 3, 3, 0, "", 11);
    AddDispatchRow("clear 3.16384", Clear, 3, 16384, 0, "", 11);
    AddDispatchRow("clear 3.65535", Clear, 3, 65535, 0, "", 11);
    AddDispatchRow("clear EQ with one", Clear, 3, 4, 1, "02", 6,
                   "Requested to read 2 parameters, but class holds 1 parameters");
    AddDispatchRow("clear EQ short value", Clear, 3, 4, 2, "02 00", 6);
    AddDispatchRow("clear channel two", Clear, 3, 2, 2, "01 01", 6, oneOfTwo);
    AddDispatchRow("clear label", Clear, 2, 1, 0, "", 0);
    AddDispatchRow("preset read number with a stray parameter", Preset, 3, 5, 1, "09", 0);
    AddDispatchRow("preset load without", Preset, 3, 3, 0, "", 6,
                   "Requested to read 1 parameters, but class holds 0 parameters");
    AddDispatchRow("preset backup and load with one", Preset, 3, 1, 1, "01", 6,
                   "Requested to read 2 parameters, but class holds 1 parameters");
    AddDispatchRow("preset 3.6", Preset, 3, 6, 0, "", 11);
    AddDispatchRow("slot session ID", Slot, 5, 1, 0, "", 0);
    AddDispatchRow("slot name with a parameter", Slot, 5, 2, 1, "00", 6);
    AddDispatchRow("slot 5.3", Slot, 5, 3, 0, "", 11);
    AddDispatchRow("slot switch position", Slot, 4, 1, 0, "", 0);
    AddDispatchRow("slot switch 4.11", Slot, 4, 11, 0, "", 11);
    AddDispatchRow("tarvex get with a parameter", Tarvex, 4, 1, 1, "00 00", 6);
    AddDispatchRow("tarvex set two", Tarvex, 4, 2, 2, "00 00 00 00", 6,
                   "Requested to read 1 parameters, but class holds 2 parameters");
    AddDispatchRow("tarvex set short blob", Tarvex, 4, 2, 1, "00 03 01 02", 6);
    AddDispatchRow("tarvex set byte left", Tarvex, 4, 2, 1, "00 01 01 02", 6);
    AddDispatchRow("tarvex set", Tarvex, 4, 2, 1, "00 01 07", 0);
    AddDispatchRow("tarvex 4.3", Tarvex, 4, 3, 0, "", 11);
}

void TestOcaMakerClasses::dispatch()
{
    QFETCH(int, kind);
    OcaDeviceFixture fixture;
    std::unique_ptr<OcaRoot> object = MakeObject(kind);
    CheckDispatch(fixture, *object);
}

void TestOcaMakerClasses::identities()
{
    OcaDeviceFixture fixture;
    std::vector<std::vector<unsigned short>> const expected = {
        { 1, 2, 32768 }, { 1, 2, 32769 },       { 1, 2, 32770 },
        { 1, 2, 32771 }, { 1, 1, 1, 4, 32768 }, { 1, 1, 1, 32769 },
    };
    for (int kind = Login; kind <= Tarvex; ++kind) {
        std::unique_ptr<OcaRoot> object = MakeObject(kind);
        OcaClassIdentification identification;
        QCOMPARE(int(object->GetClassIdentification(identification)), 0);
        OcaClassID const &id = identification.GetClassID();
        std::vector<unsigned short> const fields(id.GetFields(),
                                                 id.GetFields() + id.GetFieldCount());
        QCOMPARE(fields, expected[kind]);
        QCOMPARE(int(identification.GetClassVersion()), 1);
    }
    // Both levels are described as uint8 without a setter.
    for (OcaPropertyDescriptor const *descriptor :
         { &CqvOcaLoginLevel::GetLoginLevelPropertyDescriptor(),
           &CqvOcaAlarmLevel::GetAlarmLevelPropertyDescriptor() }) {
        QCOMPARE(int(descriptor->GetBaseDataType()), 6);
        QCOMPARE(descriptor->GetSetterMethodID(), OcaMethodID(0, 0));
        QCOMPARE(descriptor->GetGetterMethodID(), OcaMethodID(3, 1));
    }
    QCOMPARE(int(CqvOcaTvSlotEnable::GetTvSessionIdPropertyDescriptor().GetBaseDataType()), 14);
    QCOMPARE(int(CqvOcaTvSlotEnable::GetTvSlotNamePropertyDescriptor().GetBaseDataType()), 12);
    QCOMPARE(CqvOcaTvSlotEnable::GetTvSlotNamePropertyDescriptor().GetSetterMethodID(),
             OcaMethodID(0, 0));
    QCOMPARE(CqvOcaTarvex::GetTarvexDataPropertyDescriptor().GetSetterMethodID(),
             OcaMethodID(4, 2));
}

void TestOcaMakerClasses::loginLevel()
{
    OcaDeviceFixture fixture;
    ScriptedLoginLevel login(QVOCALOGINLEVEL_STANDARD);
    RecordingEventDelegate events;
    login.AddEventSubscription(OcaEventID(1, 1), events);
    OcaCommandRunner runner;
    QCOMPARE(int(runner.runRaw(login, 1, OcaMethodID(3, 2), 1, Ocp1Hex("03"))), 0);
    QCOMPARE(login.script.applied, std::vector<std::string> { "LoginLevel" });
    QCOMPARE(events.count(), 1);
    QCOMPARE(events.at<qvOcaLoginLevel>(0)->GetPropertyID(), OcaPropertyID(3, 1));
    QCOMPARE(int(events.at<qvOcaLoginLevel>(0)->GetValue()), 3);
    QCOMPARE(int(runner.run(login, 1, OcaMethodID(3, 1))), 0);
    QCOMPARE(runner.response().GetLength(), 1u);
    qvOcaLoginLevel read = QVOCALOGINLEVEL_UNKNOWN;
    QVERIFY(runner.outputs(read));
    QCOMPARE(int(read), 3);
    // No read-back: the getter hook runs once per set.
    login.script.readsOk = 1;
    QCOMPARE(int(login.SetLoginLevel(QVOCALOGINLEVEL_DEVELOPER)), 0);
    QCOMPARE(events.count(), 2);
    login.script.readsOk = -1;

    // 8 is refused by the reader, before any hook.
    QCOMPARE(int(runner.runRaw(login, 1, OcaMethodID(3, 2), 1, Ocp1Hex("08"))), 6);
    QCOMPARE(login.script.applied.size(), std::size_t(2));
    QCOMPARE(events.count(), 2);

    QStringList texts;
    for (unsigned int value = 0; value <= 8; ++value) {
        texts << QString::fromUtf8(ValueToString(static_cast<qvOcaLoginLevel>(value)).GetValue());
    }
    QCOMPARE(texts,
             QStringList({ "Unknown", "Standard", "Field test / User2", "3", "Service Customer",
                           "Service quorvel", "Service ext", "Developer", "8" }));
    QCOMPARE(int(GetDefaultValue<qvOcaLoginLevel>()), 1);
}

void TestOcaMakerClasses::alarmLevel()
{
    OcaDeviceFixture fixture;
    ScriptedAlarmLevel alarm(true);
    RecordingEventDelegate events;
    alarm.AddEventSubscription(OcaEventID(1, 1), events);
    // Equal: no hook, no event.
    QCOMPARE(int(alarm.SetAlarmLevel(true)), 0);
    QVERIFY(alarm.script.applied.empty());
    QCOMPARE(events.count(), 0);
    // A refusing hook: its status, the member kept.
    alarm.script.applyStatus = OCASTATUS_PROCESSING_FAILED;
    QCOMPARE(int(alarm.SetAlarmLevel(false)), 10);
    bool level = false;
    QCOMPARE(int(alarm.GetAlarmLevel(level)), 0);
    QCOMPARE(level, true);
    QCOMPARE(events.count(), 0);
    // A failing getter hook: its status before any apply.
    alarm.script.applyStatus = OCASTATUS_OK;
    alarm.script.readsOk = 0;
    QCOMPARE(int(alarm.SetAlarmLevel(false)), 2);
    QCOMPARE(alarm.script.applied.size(), std::size_t(1));
    alarm.script.readsOk = -1;
    QCOMPARE(int(alarm.SetAlarmLevel(false)), 0);
    QCOMPARE(events.count(), 1);
    QCOMPARE(events.at<bool>(0)->GetValue(), false);
    OcaCommandRunner runner;
    QCOMPARE(int(runner.run(alarm, 1, OcaMethodID(3, 1))), 0);
    level = true;
    QVERIFY(runner.outputs(level));
    QCOMPARE(level, false);
}

// Each clear method through the dispatch: the word its hook receives.
void TestOcaMakerClasses::clearWords_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<uint>("word");
    auto row = [](char const *name, int index, int count, char const *hex, uint word) {
        QTest::newRow(name) << index << count << Ocp1Hex(hex) << word;
    };
    row("ClearAll", 1, 0, "", 0x1);
    row("ClearChannelAll", 2, 1, "03", 0x00030002);
    row("ClearEQ", 4, 2, "02 00 05", 0x00520004);
    row("ClearInputMonitoring", 8, 1, "00 07", 0x00700008);
    row("ClearLoadMonitoring", 16, 1, "01", 0x00010010);
    row("ClearSettings", 32, 0, "", 0x20);
    row("ClearLog", 64, 0, "", 0x40);
    row("ClearPresets", 128, 0, "", 0x80);
    row("ClearChannelSome", 256, 1, "04", 0x00040100);
    row("ClearEventLog", 512, 0, "", 0x200);
    row("ClearDataLog", 1024, 0, "", 0x400);
    row("ClearTarvex", 2048, 2, "01 03", 0x00310800);
    row("ClearIdSettings", 4096, 0, "", 0x1000);
    row("ClearInputGains keeps the low 12 bits", 8192, 1, "10 01", 0x00102000);
    row("ClearFixed", 32768, 0, "", 0x8000);
    // Unmasked: a channel of 16 or more shares bits 20 to 23 with the value.
    row("ClearEQ overlapping", 4, 2, "1F 00 01", 0x001F0004);
    row("ClearTarvex overlapping", 2048, 2, "FF FF", 0x0FFF0800);
}

void TestOcaMakerClasses::clearWords()
{
    QFETCH(int, index);
    QFETCH(int, count);
    QFETCH(QByteArray, data);
    QFETCH(uint, word);
    OcaDeviceFixture fixture;
    RecordingClearSettings clear;
    OcaCommandRunner runner;
    QCOMPARE(int(runner.runRaw(clear, 1, OcaMethodID(3, static_cast<unsigned short>(index)),
                               static_cast<unsigned char>(count), data)),
             0);
    QCOMPARE(clear.words, std::vector<unsigned int> { word });
    QCOMPARE(int(runner.response().GetParameterCount()), 0);
    // The hook's status is the method's.
    clear.status = OCASTATUS_DEVICE_ERROR;
    QCOMPARE(int(runner.runRaw(clear, 1, OcaMethodID(3, static_cast<unsigned short>(index)),
                               static_cast<unsigned char>(count), data)),
             2);
}

// The public operations build the same words as the dispatch.
void TestOcaMakerClasses::clearOperations()
{
    OcaDeviceFixture fixture;
    RecordingClearSettings clear;
    clear.ClearAll();
    clear.ClearChannelAll(3);
    clear.ClearEQ(2, 5);
    clear.ClearInputMonitoring(7);
    clear.ClearLoadMonitoring(1);
    clear.ClearSettings();
    clear.ClearLog();
    clear.ClearPresets();
    clear.ClearChannelSome(4);
    clear.ClearEventLog();
    clear.ClearDataLog();
    clear.ClearTarvex(1, 3);
    clear.ClearIdSettings();
    clear.ClearInputGains(0x1001);
    clear.ClearFixed();
    std::vector<unsigned int> const expected = {
        0x1,        0x00030002, 0x00520004, 0x00700008, 0x00010010, 0x20,       0x40,   0x80,
        0x00040100, 0x200,      0x400,      0x00310800, 0x1000,     0x00102000, 0x8000,
    };
    QCOMPARE(clear.words, expected);
}

void TestOcaMakerClasses::ampPreset()
{
    OcaDeviceFixture fixture;
    RecordingAmpPreset preset;
    OcaCommandRunner runner;
    QCOMPARE(int(runner.runRaw(preset, 1, OcaMethodID(3, 1), 2, Ocp1Hex("01 02"))), 0);
    QCOMPARE(int(runner.runRaw(preset, 1, OcaMethodID(3, 2), 1, Ocp1Hex("03"))), 0);
    QCOMPARE(int(runner.runRaw(preset, 1, OcaMethodID(3, 3), 1, Ocp1Hex("04"))), 0);
    QCOMPARE(int(runner.runRaw(preset, 1, OcaMethodID(3, 4), 1, Ocp1Hex("05"))), 0);
    QCOMPARE(int(runner.run(preset, 1, OcaMethodID(3, 5))), 0);
    QCOMPARE(int(runner.response().GetParameterCount()), 0);
    QCOMPARE(runner.response().GetLength(), 0u);
    QCOMPARE(
        preset.calls,
        QStringList({ "BackupAndLoad 1 2", "Clear 3", "Load 4", "Save 5", "ReadCurrentNumber" }));
    preset.status = OCASTATUS_PROCESSING_FAILED;
    QCOMPARE(int(runner.run(preset, 1, OcaMethodID(3, 5))), 10);
    QCOMPARE(int(preset.AmpPresetLoad(9)), 10);
}

void TestOcaMakerClasses::slotSessionId()
{
    OcaDeviceFixture fixture;
    ScriptedSlot slot(Blob("abcd"), OcaString("slot"));
    RecordingEventDelegate events;
    slot.AddEventSubscription(OcaEventID(1, 1), events);
    // The constructor's 4 bytes are kept as given.
    OcaCommandRunner runner;
    QCOMPARE(int(runner.run(slot, 1, OcaMethodID(5, 1))), 0);
    OcaBlob read;
    QVERIFY(runner.outputs(read));
    QCOMPARE(Bytes(read), QByteArray("abcd"));

    QByteArray const sixteen("0123456789abcdef");
    QCOMPARE(int(slot.SetTvSessionId(Blob(sixteen.left(15)))), 7);
    QCOMPARE(int(slot.SetTvSessionId(Blob(sixteen + "g"))), 7);
    QVERIFY(slot.script.applied.empty());
    QCOMPARE(int(slot.SetTvSessionId(Blob(sixteen))), 0);
    QCOMPARE(events.count(), 1);
    QCOMPARE(events.at<OcaBlob>(0)->GetPropertyID(), OcaPropertyID(5, 1));
    QCOMPARE(Bytes(events.at<OcaBlob>(0)->GetValue()), sixteen);
    QCOMPARE(int(slot.SetTvSessionId(Blob(sixteen))), 0);
    QCOMPARE(events.count(), 1);
    QCOMPARE(slot.script.applied.size(), std::size_t(1));
    // A failing read-back: its status, no event, no log; the value is stored.
    slot.script.readsOk = 1;
    QByteArray const other("fedcba9876543210");
    QCOMPARE(int(slot.SetTvSessionId(Blob(other))), 2);
    QCOMPARE(events.count(), 1);
    QVERIFY(fixture.sink().entries().empty());
    slot.script.readsOk = -1;
    QCOMPARE(int(slot.GetTvSessionId(read)), 0);
    QCOMPARE(Bytes(read), other);
    // A refusing hook stores nothing.
    slot.script.applyStatus = OCASTATUS_PROCESSING_FAILED;
    QCOMPARE(int(slot.SetTvSessionId(Blob(sixteen))), 10);
    QCOMPARE(int(slot.GetTvSessionId(read)), 0);
    QCOMPARE(Bytes(read), other);

    // 4.1 is the switch's GetPosition.
    QCOMPARE(int(runner.run(slot, 1, OcaMethodID(4, 1))), 0);
    unsigned short position = 0, minimum = 0, maximum = 0;
    QVERIFY(runner.outputs(position, minimum, maximum));
    QCOMPARE(int(position), 1);
    QCOMPARE(int(maximum), 2);
}

void TestOcaMakerClasses::slotName()
{
    OcaDeviceFixture fixture;
    ScriptedSlot slot(OcaBlob(), OcaString("slot"));
    RecordingEventDelegate events;
    slot.AddEventSubscription(OcaEventID(1, 1), events);
    // Sixteen code points of one to four bytes each.
    QString sixteen;
    for (int i = 0; i < 4; ++i) {
        sixteen += QString::fromUtf8("a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x8E\xB5");
    }
    QCOMPARE(int(slot.SetTvSlotName(OcaString(sixteen.toUtf8().constData()))), 0);
    QCOMPARE(events.count(), 1);
    QCOMPARE(events.at<OcaString>(0)->GetPropertyID(), OcaPropertyID(5, 2));
    QCOMPARE(int(slot.SetTvSlotName(OcaString((sixteen + "x").toUtf8().constData()))), 7);
    // A count that wraps past 65535 code points is still too long.
    QCOMPARE(int(slot.SetTvSlotName(OcaString(std::string(65536 + 3, 'a')))), 7);
    QCOMPARE(slot.script.applied, std::vector<std::string> { "TvSlotName" });
    OcaCommandRunner runner;
    QCOMPARE(int(runner.run(slot, 1, OcaMethodID(5, 2))), 0);
    OcaString read;
    QVERIFY(runner.outputs(read));
    QCOMPARE(QString::fromUtf8(read.GetValue()), sixteen);
}

void TestOcaMakerClasses::tarvex()
{
    OcaDeviceFixture fixture;
    auto tarvex = NewScripted<ScriptedTarvex>(Blob("data"));
    RecordingEventDelegate events;
    tarvex->AddEventSubscription(OcaEventID(1, 1), events);
    OcaCommandRunner runner;
    // Equal data: no hook.
    QCOMPARE(int(runner.run(*tarvex, 1, OcaMethodID(4, 2), Blob("data"))), 0);
    QVERIFY(tarvex->script.applied.empty());
    QCOMPARE(events.count(), 0);
    // An empty blob is data like any other.
    QCOMPARE(int(runner.run(*tarvex, 1, OcaMethodID(4, 2), OcaBlob())), 0);
    QCOMPARE(tarvex->script.applied, std::vector<std::string> { "TarvexData" });
    QCOMPARE(events.count(), 1);
    QCOMPARE(events.at<OcaBlob>(0)->GetPropertyID(), OcaPropertyID(4, 1));
    QCOMPARE(events.at<OcaBlob>(0)->GetValue().GetDataSize(), 0);
    // A refusing hook keeps the old data and sends nothing.
    tarvex->script.applyStatus = OCASTATUS_PROCESSING_FAILED;
    QCOMPARE(int(tarvex->SetTarvexData(Blob("new"))), 10);
    QCOMPARE(events.count(), 1);
    tarvex->script.applyStatus = OCASTATUS_OK;
    QCOMPARE(int(runner.run(*tarvex, 1, OcaMethodID(4, 1))), 0);
    OcaBlob read = Blob("x");
    QVERIFY(runner.outputs(read));
    QCOMPARE(read.GetDataSize(), 0);
    // A failing read-back: its status, no event and no log.
    tarvex->script.readsOk = 1;
    QCOMPARE(int(tarvex->SetTarvexData(Blob("newer"))), 2);
    QCOMPARE(events.count(), 1);
    QVERIFY(fixture.sink().entries().empty());
}

// Data larger than the response buffer is stored but cannot be read over the network.
void TestOcaMakerClasses::tarvexTooLargeToRead()
{
    OcaDeviceFixture fixture;
    auto tarvex = NewScripted<ScriptedTarvex>(OcaBlob());
    OcaCommandRunner runner(64);
    QByteArray const large(100, '\x5A');
    QCOMPARE(int(runner.run(*tarvex, 1, OcaMethodID(4, 2), Blob(large))), 0);
    QCOMPARE(int(runner.run(*tarvex, 1, OcaMethodID(4, 1))), 14);
    QCOMPARE(
        fixture.count("Marshaled parameters (size 102) do not fit in internal buffer (size 64)"),
        1);
    OcaBlob read;
    QCOMPARE(int(tarvex->GetTarvexData(read)), 0);
    QCOMPARE(Bytes(read), large);
}

QTEST_GUILESS_MAIN(TestOcaMakerClasses)
#include "tst_ocamakerclasses.moc"
