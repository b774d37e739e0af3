// The four-channel family's input rules, their value checks, initial values and validators,
// and the offline simulation that reproduces the amplifier's dependent values; on the real
// data model with the shipping driver database beside the program. The program runs as the
// application started with "-NoLock".
#include "DeviceRig.h"
#include "ApplicationTestMain.h"

#include "MessageCapture.h"
#include "CRemoteDriver.h"
#include "Controller/ADevice.h"
#include "Controller/CApplication.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CDeviceModels.h"
#include "Controller/P7742Globals.h"
#include "DataModel/device.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/project.h"
#include "dataTypes/CTarvexData.h"

#include <QtTest>

#include <array>

using namespace P7742;
using namespace P7742::Controller;
using namespace P7742::DataModel;
using quorvel::CoreLib::DataTypes::CDeviceGuid;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::RemLib::RemoteDriver::CRemoteDriver;
using namespace DeviceRig;

class TestDeviceFamily : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    // the family's rules
    void fixUps_data();
    void fixUps();
    void valueChecks_data();
    void valueChecks();
    void validators();
    void initialValues();
    void inputNames();
    void tarvexDataOfOlderFirmware();
    // offline simulation
    void simulateTarvexEnable();
    void simulateDigitalModePairs_data();
    void simulateDigitalModePairs();
    void simulateOverrideAndFallback_data();
    void simulateOverrideAndFallback();
    void inputModeChange();
    void simulationEndsForEveryDigitalState();
    void simulationNestingIsBounded();
    // the init under "-NoLock"
    void initWithoutLock();

private:
    // One device of the model in the project (a fresh controller when the model changes),
    // with no stored property and the input mode given.
    quint16 familyDevice(const QString &model, int inputMode);
    // "Name[@channel][:record]" of the device.
    static CDevicePropertyKey keyOf(quint16 id, const QString &text);
    // Stores the values ("key=value") as they are, without any rule.
    void store(quint16 id, const QStringList &values);
    QVariant stored(quint16 id, const QString &key) const;
    // The announcements the family device's manager heard, sorted (the project lists keys in
    // no set order); forgotten after.
    QStringList takeAnnounced();

    std::unique_ptr<CRemoteDriver> m_driver;
    std::unique_ptr<ControllerFixture> m_family;
    QString m_familyModel;
    quint16 m_familyId = 0;
};

void TestDeviceFamily::initTestCase()
{
    m_driver = driverBesideTheProgram(QStringLiteral(SHIPPING_DB));
    QVERIFY(m_driver);
}

void TestDeviceFamily::cleanupTestCase()
{
    m_family.reset();
    m_driver.reset();
}

void TestDeviceFamily::init()
{
    appOpMode = AOM_Undefined;
    appOnlineMode = AOOM_Undefined;
}

QStringList TestDeviceFamily::takeAnnounced()
{
    auto *devices = static_cast<RecordingDeviceManager *>(m_family->controller->deviceManager());
    QStringList out = devices->announced();
    out.sort();
    devices->changes.clear();
    return out;
}

quint16 TestDeviceFamily::familyDevice(const QString &model, int inputMode)
{
    if (!m_family || m_familyModel != model) {
        m_family.reset();
        m_family = DeviceRig::fixture(m_driver.get(), modelNamed(model), true);
        m_familyModel = model;
        m_familyId = addDevice(*m_family, modelNamed(model), 1, 5, true);
    }
    AController *c = m_family->controller.get();
    QStringList ids;
    c->listDevicePropertyIds(m_familyId, ids, true);
    for (const QString &id : qAsConst(ids))
        c->currentProject()->dataSet().removeRecord(DG_AmplifierProperty, id);
    CDeviceRecord device;
    device.setValidMembers(0);
    device.setInputMode2(inputMode);
    c->setRecord(m_familyId, &device);
    appOnlineMode = AOOM_Offline;
    return m_familyId;
}

CDevicePropertyKey TestDeviceFamily::keyOf(quint16 id, const QString &text)
{
    const QString name = text.section(QRegularExpression(QStringLiteral("[@:]")), 0, 0);
    const int at = text.indexOf('@');
    const int colon = text.indexOf(':');
    const int channel = at < 0 ? 0 : text.mid(at + 1, colon < 0 ? -1 : colon - at - 1).toInt();
    const int record = colon < 0 ? 0 : text.mid(colon + 1).toInt();
    return CDevicePropertyKey(id, channel, name, quint16(record));
}

void TestDeviceFamily::store(quint16 id, const QStringList &values)
{
    AController *c = m_family->controller.get();
    CProjectDataSet &dataSet = c->currentProject()->dataSet();
    for (const QString &entry : values) {
        const CDevicePropertyKey key = keyOf(id, entry.section('=', 0, 0));
        const QString text = entry.section('=', 1);
        bool number = false;
        const int value = text.toInt(&number);
        CDevicePropertyRecord record;
        record.setKey(key);
        if (!stored(id, entry.section('=', 0, 0)).isValid()) {
            QVERIFY2(c->initializeDeviceProperty(record, true), qPrintable(entry));
            QVERIFY2(dataSet.addDeviceProperty(&record), qPrintable(entry));
        }
        record.setValue(number ? QVariant(value) : QVariant(text));
        dataSet.setRecord(key.toString(), &record, nullptr, nullptr);
        QVERIFY2(stored(id, entry.section('=', 0, 0)) == record.value(), qPrintable(entry));
    }
}

QVariant TestDeviceFamily::stored(quint16 id, const QString &key) const
{
    CDevicePropertyRecord record(CDevicePropertyRecord::M_Value);
    record.setKey(keyOf(id, key));
    return m_family->controller->getRecord(&record) ? record.value() : QVariant();
}

void TestDeviceFamily::fixUps_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("inputMode");
    QTest::addColumn<QStringList>("state");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("result");
    QTest::addColumn<QVariant>("after");
    const auto row = [](const char *name, const char *model, int inputMode, const QStringList &state, const char *rule,
                        const char *property, const QVariant &value, int result, const QVariant &after) {
        QTest::newRow(name) << model << inputMode << state << rule << property << value << result << after;
    };
    // Fallback and override against their modes.
    row("fallback off", "Ulvo", 0, { "Settings_InputFallbackMode=0" }, "fallback", "Status_InputFallbackActive", 1, -14, 0);
    row("fallback off, already 0", "Ulvo", 0, { "Settings_InputFallbackMode=0" }, "fallback", "Status_InputFallbackActive", 0, -14, 0);
    row("fallback on", "Ulvo", 0, { "Settings_InputFallbackMode=1" }, "fallback", "Status_InputFallbackActive", 1, 1, 1);
    row("fallback mode missing", "Ulvo", 0, {}, "fallback", "Status_InputFallbackActive", 1, 1, 1);
    row("fallback mode not a number", "Ulvo", 0, { "Settings_InputFallbackMode=x" }, "fallback", "Status_InputFallbackActive", 1, -1, 1);
    row("fallback, foreign name", "Ulvo", 0, {}, "fallback", "Status_InputOverrideActive", 1, -7, 1);
    row("override mode 1", "Ulvo", 0, { "Settings_InputOverrideMode=1" }, "override", "Status_InputOverrideActive", 1, 1, 1);
    row("override mode 2", "Ulvo", 0, { "Settings_InputOverrideMode=2" }, "override", "Status_InputOverrideActive", 1, -14, 0);
    row("override mode 0", "Ulvo", 0, { "Settings_InputOverrideMode=0" }, "override", "Status_InputOverrideActive", 1, -14, 0);
    row("override mode not a number", "Ulvo", 0, { "Settings_InputOverrideMode=x" }, "override", "Status_InputOverrideActive", 1, -1, 1);
    row("override, foreign name", "Ulvo", 0, {}, "override", "Config_InputEnable3@1", 1, -7, 1);
    // Input 3 and the override.
    row("input 3, override configured", "Ulvo", 0, { "Settings_InputOverrideMode=2" }, "enable", "Config_InputEnable3@1", 1, -14, 0);
    row("input 3, override off", "Ulvo", 0, { "Settings_InputOverrideMode=0" }, "enable", "Config_InputEnable3@1", 1, 1, 1);
    row("input 3, override not a number", "Ulvo", 0, { "Settings_InputOverrideMode=x" }, "enable", "Config_InputEnable3@1", 1, -1, 1);
    row("input 4, override configured", "Ulvo", 0, { "Settings_InputOverrideMode=2" }, "enable", "Config_InputEnable4@1", 1, 1, 1);
    row("enable without a number", "Ulvo", 0, {}, "enable", "Config_InputEnableX@1", 1, -7, 1);
    // Input enables by input mode (letter+number).
    row("mode 2, D3", "Tovan", 2, {}, "enable", "Config_InputEnable7@1", 1, -14, 0);
    row("mode 2, D1", "Tovan", 2, {}, "enable", "Config_InputEnable5@1", 1, 1, 1);
    row("mode 2, A4", "Tovan", 2, {}, "enable", "Config_InputEnable4@1", 1, 1, 1);
    row("mode 2, A3 under override", "Tovan", 2, { "Settings_InputOverrideMode=1" }, "enable", "Config_InputEnable3@1", 1, -14, 0);
    row("mode 1, D1", "Tovan", 1, {}, "enable", "Config_InputEnable5@1", 1, -14, 0);
    row("mode 3, A3", "Tovan", 3, {}, "enable", "Config_InputEnable3@1", 1, -14, 0);
    row("mode 4, A1", "Tovan", 4, {}, "enable", "Config_InputEnable1@1", 1, -14, 0);
    row("mode 4, D4", "Tovan", 4, {}, "enable", "Config_InputEnable8@1", 1, 1, 1);
    row("mode 0", "Tovan", 0, {}, "enable", "Config_InputEnable1@1", 1, -7, 1);
    row("mode 7", "Tovan", 7, {}, "enable", "Config_InputEnable1@1", 1, 1, 1);
    // The clock rule between the pairs (family).
    row("clock 1 against 1", "Ulvo", 0, { "Input_Digital_Mode:1=1" }, "clock", "Input_Digital_Mode:3", 1, -14, 2);
    row("clock 2 against 3", "Ulvo", 0, { "Input_Digital_Mode:1=3" }, "clock", "Input_Digital_Mode:3", 2, -14, 1);
    row("clock 2 against 1", "Ulvo", 0, { "Input_Digital_Mode:1=1" }, "clock", "Input_Digital_Mode:3", 2, 0, 2);
    row("clock 2 against 2", "Ulvo", 0, { "Input_Digital_Mode:3=2" }, "clock", "Input_Digital_Mode:1", 2, -14, 1);
    row("clock 2 against stored 0", "Ulvo", 0, { "Input_Digital_Mode:4=0" }, "clock", "Input_Digital_Mode:1", 2, -14, 1);
    row("clock 2, other pair missing", "Ulvo", 0, {}, "clock", "Input_Digital_Mode:1", 2, 0, 2);
    row("clock, second record asked", "Ulvo", 0, { "Input_Digital_Mode:2=1" }, "clock", "Input_Digital_Mode:4", 1, -14, 2);
    row("clock, other pair not a number", "Ulvo", 0, { "Input_Digital_Mode:1=x" }, "clock", "Input_Digital_Mode:3", 1, -1, 1);
    row("clock, own value not a number", "Ulvo", 0, {}, "clock", "Input_Digital_Mode:3", "x", -1, "x");
    row("clock, foreign name", "Ulvo", 0, {}, "clock", "Status_InputOverrideActive", 1, -1, 1);
    // Clock settings by input mode (letter+number).
    row("mode 1 clock", "Tovan", 1, {}, "clock", "Input_Digital_Mode:1", 3, -14, 0);
    row("mode 2 clock 2 on D1", "Tovan", 2, {}, "clock", "Input_Digital_Mode:1", 2, -14, 1);
    row("mode 2 clock on D3", "Tovan", 2, {}, "clock", "Input_Digital_Mode:3", 1, -14, 0);
    row("mode 3 clock 2 on D4", "Tovan", 3, {}, "clock", "Input_Digital_Mode:4", 2, -14, 1);
    row("mode 4 clock 0 on D2", "Tovan", 4, { "Input_Digital_Mode:3=2" }, "clock", "Input_Digital_Mode:2", 0, -14, 1);
    row("mode 4 clock 0 on D3", "Tovan", 4, { "Input_Digital_Mode:1=1" }, "clock", "Input_Digital_Mode:3", 0, 0, 2);
    // Automatic standby.
    row("standby mode missing", "Ulvo", 0, {}, "standby", "Input_Analog_AutoStandbyEnable:1", 1, -14, 0);
    row("standby mode 1", "Ulvo", 0, { "Settings_AutoStandbyMode=1" }, "standby", "Input_Analog_AutoStandbyEnable:1", 1, 1, 1);
    row("standby mode 0", "Ulvo", 0, { "Settings_AutoStandbyMode=0" }, "standby", "Input_Digital_AutoStandbyEnable:1", 1, -14, 0);
    row("standby, foreign name", "Ulvo", 0, {}, "standby", "Config_InputEnable1@1", 1, -7, 1);
    row("number+letter, mode 2, analog", "Ulvo", 0, { "Settings_AutoStandbyMode=2" }, "standby", "Input_Analog_AutoStandbyEnable:1", 1, -14, 0);
    row("number+letter, mode 2, digital", "Ulvo", 0, { "Settings_AutoStandbyMode=2" }, "standby", "Input_Digital_AutoStandbyEnable:1", 1, 1, 1);
    row("number+letter, mode 1, analog", "Ulvo", 0, { "Settings_AutoStandbyMode=1" }, "standby", "Input_Analog_AutoStandbyEnable:1", 1, 1, 1);
    row("number+letter, mode 0, digital", "Ulvo", 0, { "Settings_AutoStandbyMode=0" }, "standby", "Input_Digital_AutoStandbyEnable:1", 1, -14, 0);
    row("input mode 2, digital on 3", "Tovan", 2, { "Settings_AutoStandbyMode=1" }, "standby", "Input_Digital_AutoStandbyEnable:3", 1, -14, 0);
    row("input mode 2, analog on 3", "Tovan", 2, { "Settings_AutoStandbyMode=1" }, "standby", "Input_Analog_AutoStandbyEnable:3", 1, 1, 1);
    row("input mode 1, digital", "Tovan", 1, { "Settings_AutoStandbyMode=1" }, "standby", "Input_Digital_AutoStandbyEnable:2", 1, -14, 0);
    row("input mode 4, analog", "Tovan", 4, { "Settings_AutoStandbyMode=1" }, "standby", "Input_Analog_AutoStandbyEnable:2", 1, -14, 0);
    row("input mode 0", "Tovan", 0, { "Settings_AutoStandbyMode=1" }, "standby", "Input_Analog_AutoStandbyEnable:2", 1, -7, 0);
    row("letter+number, standby mode 2, analog", "Tovan", 1, { "Settings_AutoStandbyMode=2" }, "standby", "Input_Analog_AutoStandbyEnable:1", 1, 1, 1);
    row("Pessa, standby mode 2, analog", "Pessa", 1, { "Settings_AutoStandbyMode=2" }, "standby", "Input_Analog_AutoStandbyEnable:1", 1, -14, 0);
    row("Pessa, standby mode 2, digital", "Pessa", 4, { "Settings_AutoStandbyMode=2" }, "standby", "Input_Digital_AutoStandbyEnable:1", 1, 1, 1);
}

void TestDeviceFamily::fixUps()
{
    QFETCH(QString, model);
    QFETCH(int, inputMode);
    QFETCH(QStringList, state);
    QFETCH(QString, rule);
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    QFETCH(int, result);
    QFETCH(QVariant, after);
    const quint16 id = familyDevice(model, inputMode);
    store(id, state);
    ADevice *device = m_family->controller->deviceObject(id);
    QVERIFY(device);
    CDevicePropertyRecord record;
    record.setKey(keyOf(id, property));
    record.setValue(value);
    int answer = 0;
    if (rule == QLatin1String("fallback"))
        answer = device->fixDeviceFallbackActive(record);
    else if (rule == QLatin1String("override"))
        answer = device->fixDeviceOverrideActive(record, true);
    else if (rule == QLatin1String("enable"))
        answer = device->fixDeviceInputEnable(record, 0);
    else if (rule == QLatin1String("standby"))
        answer = device->fixDeviceAutoStandByInputSelect(record, nullptr, nullptr);
    else
        answer = device->fixDeviceInputClockSource(record);
    QCOMPARE(answer, result);
    QCOMPARE(record.value().toString(), after.toString());
    // A fix-up never writes to the project.
    QCOMPARE(stored(id, property), QVariant());
}

void TestDeviceFamily::valueChecks_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("inputMode");
    QTest::addColumn<QStringList>("state");
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("after");
    QTest::newRow("fallback 1, mode off") << "Ulvo" << 0 << QStringList { "Settings_InputFallbackMode=0" }
                                          << "Status_InputFallbackActive" << 1 << 6 << 1;
    QTest::newRow("fallback 0, mode off") << "Ulvo" << 0 << QStringList { "Settings_InputFallbackMode=0" }
                                          << "Status_InputFallbackActive" << 0 << 6 << 0;
    QTest::newRow("fallback 1, mode on") << "Ulvo" << 0 << QStringList { "Settings_InputFallbackMode=1" }
                                         << "Status_InputFallbackActive" << 1 << 0 << 1;
    QTest::newRow("input 3, override 2") << "Ulvo" << 0 << QStringList { "Settings_InputOverrideMode=2" }
                                         << "Config_InputEnable3@1" << 1 << 6 << 1;
    QTest::newRow("input 4, override 2") << "Ulvo" << 0 << QStringList { "Settings_InputOverrideMode=2" }
                                         << "Config_InputEnable4@1" << 1 << 0 << 1;
    QTest::newRow("family clock is not checked") << "Ulvo" << 0 << QStringList() << "Input_Digital_Mode:1" << 2 << 0 << 2;
    QTest::newRow("mode 4, 0 on D2") << "Tovan" << 4 << QStringList() << "Input_Digital_Mode:2" << 0 << 6 << 0;
    QTest::newRow("mode 4, 2 on D2") << "Tovan" << 4 << QStringList() << "Input_Digital_Mode:2" << 2 << 0 << 2;
    QTest::newRow("mode 1, 3 on D3") << "Tovan" << 1 << QStringList() << "Input_Digital_Mode:3" << 3 << 1 << 0;
    QTest::newRow("mode 1, 0 on D3") << "Tovan" << 1 << QStringList() << "Input_Digital_Mode:3" << 0 << 0 << 0;
    QTest::newRow("mode 3, 2 on D4") << "Tovan" << 3 << QStringList() << "Input_Digital_Mode:4" << 2 << 6 << 2;
    QTest::newRow("mode 3, 3 on D4") << "Tovan" << 3 << QStringList() << "Input_Digital_Mode:4" << 3 << 0 << 3;
    QTest::newRow("mode 3, 1 on D1") << "Tovan" << 3 << QStringList() << "Input_Digital_Mode:1" << 1 << 1 << 0;
    QTest::newRow("mode 2, 0 on D1") << "Tovan" << 2 << QStringList() << "Input_Digital_Mode:1" << 0 << 6 << 0;
    QTest::newRow("mode 2, 3 on D1") << "Tovan" << 2 << QStringList() << "Input_Digital_Mode:1" << 3 << 0 << 3;
    QTest::newRow("mode 0") << "Tovan" << 0 << QStringList() << "Input_Digital_Mode:1" << 0 << 0 << 0;
    QTest::newRow("mode 2, D3 enable") << "Tovan" << 2 << QStringList() << "Config_InputEnable7@1" << 1 << 6 << 1;
}

void TestDeviceFamily::valueChecks()
{
    QFETCH(QString, model);
    QFETCH(int, inputMode);
    QFETCH(QStringList, state);
    QFETCH(QString, property);
    QFETCH(int, value);
    QFETCH(int, answer);
    QFETCH(int, after);
    const quint16 id = familyDevice(model, inputMode);
    store(id, state);
    ADevice *device = m_family->controller->deviceObject(id);
    QVariant checked(value);
    QCOMPARE(device->adjustDeviceProperty(1, keyOf(id, property), checked), answer);
    QCOMPARE(checked.toInt(), after);
}

void TestDeviceFamily::validators()
{
    struct Row
    {
        int inputMode;
        const char *property;
        int value;
        bool allowed;
    };
    const Row rows[] = {
        { 1, "Input_Digital_Mode:1", 0, true },       { 1, "Input_Digital_Mode:1", 1, false },
        { 3, "Input_Digital_Mode:1", 1, false },      { 3, "Input_Digital_Mode:3", 1, true },
        { 3, "Input_Digital_Mode:3", 2, false },      { 2, "Input_Digital_Mode:2", 2, false },
        { 4, "Input_Digital_Mode:3", 2, true },       { 0, "Input_Digital_Mode:3", 2, true },
        { 4, "Settings_InputModes", 1, false },       { 2, "Config_InputEnable7@1", 1, false },
        { 2, "Config_InputEnable5@1", 1, true },      { 2, "Config_InputEnable7@1", 0, true },
    };
    for (const Row &row : rows) {
        const quint16 id = familyDevice(QStringLiteral("Tovan"), row.inputMode);
        ADevice *device = m_family->controller->deviceObject(id);
        const CDevicePropertyKey key = keyOf(id, QLatin1String(row.property));
        const bool allowed = key.propertyName().startsWith(QLatin1String("Input_Digital_Mode"))
            ? device->validateInputDigitalMode(key, row.value)
            : device->validateConfigInputEnable(key, row.value != 0);
        QVERIFY2(allowed == row.allowed, qPrintable(QStringLiteral("%1 %2 mode %3").arg(row.property).arg(row.value).arg(row.inputMode)));
    }
    // Other models answer yes.
    std::unique_ptr<ADevice> lx(ADevice::createDevice(m_driver.get(), CDeviceGuid(kLx.guid)));
    QVERIFY(lx->validateInputDigitalMode(CDevicePropertyKey(1, 0, QStringLiteral("Input_Digital_Mode"), 1), 2));
}

void TestDeviceFamily::initialValues()
{
    const quint16 id = familyDevice(QStringLiteral("Ulvo"), 0);
    ADevice *device = m_family->controller->deviceObject(id);
    struct Row
    {
        QStringList state;
        const char *property;
        QVariant value;
        bool changed;
        int after;
    };
    const Row rows[] = {
        { { "Input_Digital_Mode:1=3" }, "Input_Digital_Mode:2", 1, true, 3 },
        { { "Input_Digital_Mode:1=3" }, "Input_Digital_Mode:2", 3, false, 3 },
        { {}, "Input_Digital_Mode:2", 0, true, 1 },
        { {}, "Input_Digital_Mode:4", 0, true, 2 },
        { { "Input_Digital_Mode:1=1" }, "Input_Digital_Mode:4", 0, true, 2 },
        { { "Input_Digital_Mode:2=2" }, "Input_Digital_Mode:4", 0, true, 1 },
        { { "Settings_InputOverrideMode=2" }, "Config_InputEnable3@1", 1, true, 0 },
        { { "Settings_InputOverrideMode=2" }, "Config_InputEnable2@1", 1, false, 1 },
        { {}, "Input_Analog_AutoStandbyEnable:1", 1, true, 0 },
        { { "Settings_AutoStandbyMode=1" }, "Input_Analog_AutoStandbyEnable:1", 1, false, 1 },
        { {}, "Settings_OutputMode", 5, false, 5 },
    };
    for (const Row &row : rows) {
        familyDevice(QStringLiteral("Ulvo"), 0);
        store(id, row.state);
        CDevicePropertyRecord record;
        record.setKey(keyOf(id, QLatin1String(row.property)));
        record.setValue(row.value);
        QVERIFY2(device->devicePropertyInit(record) == row.changed, row.property);
        QCOMPARE(record.value().toInt(), row.after);
    }
}

void TestDeviceFamily::inputNames()
{
    const quint16 id = familyDevice(QStringLiteral("Ulvo"), 0);
    ADevice *device = m_family->controller->deviceObject(id);
    QCOMPARE(device->inputCount(), 8);
    QStringList names;
    for (int input = 0; input <= 9; ++input)
        names.append(device->inputName(input));
    QCOMPARE(names, QStringList({ "", "A1", "A2", "A3", "A4", "D1", "D2", "D3", "D4", "" }));
}

void TestDeviceFamily::tarvexDataOfOlderFirmware()
{
    using quorvel::CoreLib::DataTypes::CTarvexData;
    const auto blob = [](quint16 major, quint16 minor) {
        CTarvexData data;
        data.setMajorVersion(major);
        data.setMinorVersion(minor);
        data.setWayCount(2);
        data.setTrimStageCount(2);
        data.setTrimSettingCount(1);
        data.setGain(-3.5f, 1);
        QByteArray bytes;
        return data.toBlob(bytes) ? bytes : QByteArray();
    };
    std::unique_ptr<ADevice> older(ADevice::createDevice(m_driver.get(), CDeviceGuid(0xA7000607u)));
    std::unique_ptr<ADevice> newer(ADevice::createDevice(m_driver.get(), CDeviceGuid(0xA7000707u)));
    const QByteArray v51 = blob(5, 1);
    const QByteArray v42 = blob(4, 2);
    QVERIFY(!v51.isEmpty() && !v42.isEmpty());
    QCOMPARE(newer->tarvexDataLimiting(v51).toByteArray(), v51);
    const QByteArray limited = older->tarvexDataLimiting(v51).toByteArray();
    CTarvexData parsed;
    QVERIFY(parsed.fromBlob(limited));
    quint16 major = 0;
    quint16 minor = 9;
    float gain = 0;
    QVERIFY(parsed.majorVersion(major) && parsed.minorVersion(minor) && parsed.gain(gain, 1));
    QCOMPARE(int(major), 4);
    QCOMPARE(int(minor), 0);
    QCOMPARE(gain, -3.5f);
    QCOMPARE(std::size_t(limited.size()), parsed.size());
    QVERIFY(limited.size() < v51.size());
    QCOMPARE(older->tarvexDataLimiting(v42).toByteArray(), v42);
    // Bytes that do not parse, whole or cut short.
    QVERIFY(!older->tarvexDataLimiting(QByteArray(10, 'x')).isValid());
    QVERIFY(!older->tarvexDataLimiting(v51.left(300)).isValid());
}

// --- offline simulation ---

void TestDeviceFamily::simulateTarvexEnable()
{
    for (const ApplicationOnlineOperationMode mode : { AOOM_Offline, AOOM_Online }) {
        const quint16 id = familyDevice(QStringLiteral("Tovan"), 1);
        store(id, { "Tarvex_Enable@3:1=1", "Tarvex_Enable@3:2=0", "Tarvex_Enable@3:3=1", "Tarvex_Enable@4:1=1" });
        appOnlineMode = mode;
        QVERIFY(m_family->controller->setProperty(keyOf(id, QStringLiteral("Tarvex_Enable@3:2")), 1));
        const QString expected = mode == AOOM_Offline ? QStringLiteral("0 1 0 1") : QStringLiteral("1 1 1 1");
        const QStringList values { stored(id, "Tarvex_Enable@3:1").toString(), stored(id, "Tarvex_Enable@3:2").toString(),
                                   stored(id, "Tarvex_Enable@3:3").toString(), stored(id, "Tarvex_Enable@4:1").toString() };
        QCOMPARE(values.join(' '), expected);
    }
    // Switched off: nothing else changes.
    const quint16 id = familyDevice(QStringLiteral("Tovan"), 1);
    store(id, { "Tarvex_Enable@3:1=1", "Tarvex_Enable@3:2=1" });
    QVERIFY(m_family->controller->setProperty(keyOf(id, QStringLiteral("Tarvex_Enable@3:2")), 0));
    QCOMPARE(stored(id, "Tarvex_Enable@3:1"), QVariant(1));
    // A device outside the project is never simulated.
    CDeviceRecord out(CDeviceRecord::M_Flags);
    out.setUniqueId(id);
    QVERIFY(m_family->controller->getRecord(&out));
    out.setValidMembers(0);
    out.setInProject(false);
    m_family->controller->setRecord(id, &out);
    QVERIFY(m_family->controller->setProperty(keyOf(id, QStringLiteral("Tarvex_Enable@3:2")), 1));
    QCOMPARE(stored(id, "Tarvex_Enable@3:1"), QVariant(1));
    m_family.reset();
}

void TestDeviceFamily::simulateDigitalModePairs_data()
{
    QTest::addColumn<int>("inputMode");
    QTest::addColumn<QString>("write");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("record 1 := 3") << 4 << "1=3" << "1 1 2 2" << "3 3 1 1";
    QTest::newRow("record 4 := 1") << 4 << "4=1" << "1 1 2 2" << "2 2 1 1";
    QTest::newRow("family model, record 1 := 3") << 0 << "1=3" << "1 1 2 2" << "3 3 1 1";
    QTest::newRow("partner missing") << 4 << "3=3" << "1 1 2 -" << "1 1 3 -";
    QTest::newRow("online") << -1 << "1=3" << "1 1 2 2" << "3 1 2 2";
}

void TestDeviceFamily::simulateDigitalModePairs()
{
    QFETCH(int, inputMode);
    QFETCH(QString, write);
    QFETCH(QString, before);
    QFETCH(QString, after);
    const QString model = inputMode == 0 ? QStringLiteral("Ulvo") : QStringLiteral("Tovan");
    const quint16 id = familyDevice(model, qMax(inputMode, 4));
    QStringList state;
    const QStringList values = before.split(' ');
    for (int record = 1; record <= 4; ++record) {
        if (values.at(record - 1) != QLatin1String("-"))
            state.append(QStringLiteral("Input_Digital_Mode:%1=%2").arg(record).arg(values.at(record - 1)));
    }
    store(id, state);
    appOnlineMode = inputMode < 0 ? AOOM_Online : AOOM_Offline;
    m_family->controller->setProperty(keyOf(id, "Input_Digital_Mode:" + write.section('=', 0, 0)),
                                      write.section('=', 1).toInt());
    QStringList seen;
    for (int record = 1; record <= 4; ++record) {
        const QVariant value = stored(id, QStringLiteral("Input_Digital_Mode:%1").arg(record));
        seen.append(value.isValid() ? value.toString() : QStringLiteral("-"));
    }
    QCOMPARE(seen.join(' '), after);
    appOnlineMode = AOOM_Offline;
}

void TestDeviceFamily::simulateOverrideAndFallback_data()
{
    QTest::addColumn<bool>("online");
    QTest::addColumn<int>("overrideMode");
    QTest::addColumn<int>("fallbackMode");
    QTest::addColumn<QString>("write");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("announced");
    // Stored before: the two modes, input 3 on two channels and both actives on; after: those
    // four, and what was announced (key only) instead of written.
    const QStringList inputs3 { "Config_InputEnable3@1:0", "Config_InputEnable3@2:0" };
    const QString overrideActive = QStringLiteral("Status_InputOverrideActive@0:0");
    const QString fallbackActive = QStringLiteral("Status_InputFallbackActive@0:0");
    QTest::newRow("override 1") << false << 0 << 1 << "Settings_InputOverrideMode=1" << "0 0 1 1"
                                << QStringList { overrideActive };
    QTest::newRow("override 2") << false << 0 << 1 << "Settings_InputOverrideMode=2" << "0 0 0 1" << QStringList();
    QTest::newRow("override 0") << false << 2 << 1 << "Settings_InputOverrideMode=0" << "1 1 0 1" << inputs3;
    QTest::newRow("fallback 0") << false << 0 << 1 << "Settings_InputFallbackMode=0" << "1 1 1 0" << QStringList();
    QTest::newRow("fallback 1") << false << 0 << 0 << "Settings_InputFallbackMode=1" << "1 1 1 1"
                                << QStringList { fallbackActive };
    QTest::newRow("override 2 online") << true << 0 << 1 << "Settings_InputOverrideMode=2" << "1 1 1 1"
                                       << inputs3 + QStringList { overrideActive };
    QTest::newRow("fallback 0 online") << true << 0 << 1 << "Settings_InputFallbackMode=0" << "1 1 1 1"
                                       << QStringList { fallbackActive };
}

void TestDeviceFamily::simulateOverrideAndFallback()
{
    QFETCH(bool, online);
    QFETCH(int, overrideMode);
    QFETCH(int, fallbackMode);
    QFETCH(QString, write);
    QFETCH(QString, after);
    const quint16 id = familyDevice(QStringLiteral("Tovan"), 1);
    store(id, { QStringLiteral("Settings_InputOverrideMode=%1").arg(overrideMode),
                QStringLiteral("Settings_InputFallbackMode=%1").arg(fallbackMode), "Config_InputEnable3@1=1",
                "Config_InputEnable3@2=1", "Status_InputOverrideActive=1", "Status_InputFallbackActive=1" });
    appOnlineMode = online ? AOOM_Online : AOOM_Offline;
    clearCalls(*m_family);
    takeAnnounced();
    m_family->controller->setProperty(keyOf(id, write.section('=', 0, 0)), write.section('=', 1).toInt());
    QStringList seen;
    for (const char *key : { "Config_InputEnable3@1", "Config_InputEnable3@2", "Status_InputOverrideActive",
                             "Status_InputFallbackActive" })
        seen.append(stored(id, QLatin1String(key)).toString());
    QCOMPARE(seen.join(' '), after);
    QTEST(takeAnnounced(), "announced");
    // Online only the setting itself reaches the device.
    if (online)
        QCOMPARE(written(*m_family).size(), 1);
    appOnlineMode = AOOM_Offline;
}

void TestDeviceFamily::inputModeChange()
{
    const quint16 id = familyDevice(QStringLiteral("Tovan"), 1);
    QStringList state { "Settings_InputModes=1", "Input_Digital_Mode:1=0", "Input_Digital_Mode:2=0",
                        "Input_Digital_Mode:3=0", "Input_Digital_Mode:4=0" };
    for (int input = 1; input <= 8; ++input)
        state.append(QStringLiteral("Config_InputEnable%1@1=1").arg(input));
    store(id, state);
    const auto snapshot = [this, id] {
        QStringList out;
        for (int record = 1; record <= 4; ++record)
            out.append(stored(id, QStringLiteral("Input_Digital_Mode:%1").arg(record)).toString());
        out.append(QStringLiteral("|"));
        for (int input = 1; input <= 8; ++input)
            out.append(stored(id, QStringLiteral("Config_InputEnable%1@1").arg(input)).toString());
        return out.join(' ');
    };
    AController *c = m_family->controller.get();
    QVERIFY(c->setProperty(keyOf(id, QStringLiteral("Settings_InputModes")), 2));
    QCOMPARE(snapshot(), QStringLiteral("1 1 0 0 | 0 0 1 1 1 1 0 0"));
    QVERIFY(c->setProperty(keyOf(id, QStringLiteral("Settings_InputModes")), 1));
    QCOMPARE(snapshot(), QStringLiteral("0 0 0 0 | 0 0 1 1 0 0 0 0"));
    // Online: no clock setting changes, no enable is written; the inputs the new mode forces
    // off are announced.
    store(id, { "Config_InputEnable5@1=1", "Config_InputEnable6@1=1" });
    appOnlineMode = AOOM_Online;
    clearCalls(*m_family);
    takeAnnounced();
    QVERIFY(c->setProperty(keyOf(id, QStringLiteral("Settings_InputModes")), 4));
    QCOMPARE(snapshot(), QStringLiteral("0 0 0 0 | 0 0 1 1 1 1 0 0"));
    QCOMPARE(written(*m_family), QStringList({ "Settings_InputModes@0/0=4" }));
    QCOMPARE(takeAnnounced(), QStringList({ "Config_InputEnable1@1:0", "Config_InputEnable2@1:0", "Config_InputEnable3@1:0",
                                      "Config_InputEnable4@1:0" }));
    appOnlineMode = AOOM_Offline;
}

void TestDeviceFamily::simulationEndsForEveryDigitalState()
{
    // Every stored state of the four clock records (0 to 3 or missing), input modes 1 to 4 and
    // every write: the chain ends below the guard, and a state the rules accept leads to one
    // they accept.
    const quint16 id = familyDevice(QStringLiteral("Tovan"), 1);
    ADevice *device = m_family->controller->deviceObject(id);
    AController *c = m_family->controller.get();
    CProjectDataSet &dataSet = c->currentProject()->dataSet();
    const auto accepted = [&] {
        QList<int> values;
        for (int record = 1; record <= 4; ++record) {
            const QVariant value = stored(id, QStringLiteral("Input_Digital_Mode:%1").arg(record));
            values.append(value.isValid() ? value.toInt() : -1);
        }
        // Each pair holds one value, and a further clock fix-up changes nothing.
        for (int pair : { 0, 2 }) {
            if (values[pair] >= 0 && values[pair + 1] >= 0 && values[pair] != values[pair + 1])
                return false;
        }
        for (int record = 1; record <= 4; ++record) {
            if (values[record - 1] < 0)
                continue;
            CDevicePropertyRecord check;
            check.setKey(keyOf(id, QStringLiteral("Input_Digital_Mode:%1").arg(record)));
            check.setValue(values[record - 1]);
            device->fixDeviceInputClockSource(check);
            if (check.value().toInt() != values[record - 1])
                return false;
        }
        return true;
    };
    // The records as the first filling makes them, added again where a state has them.
    std::array<CDevicePropertyRecord, 4> templates;
    for (int record = 1; record <= 4; ++record) {
        templates[record - 1].setKey(keyOf(id, QStringLiteral("Input_Digital_Mode:%1").arg(record)));
        QVERIFY(c->initializeDeviceProperty(templates[record - 1], true));
    }
    MessageCapture capture;
    int chains = 0;
    for (int inputMode = 1; inputMode <= 4; ++inputMode) {
        familyDevice(QStringLiteral("Tovan"), inputMode);
        for (int code = 0; code < 625; ++code) {
            QList<int> state;
            for (int record = 0, rest = code; record < 4; ++record, rest /= 5)
                state.append(rest % 5 - 1);
            const auto reset = [&] {
                for (int record = 1; record <= 4; ++record) {
                    CDevicePropertyRecord &filled = templates[record - 1];
                    const QString key = filled.constKey().toString();
                    const bool held = stored(id, QStringLiteral("Input_Digital_Mode:%1").arg(record)).isValid();
                    if (state[record - 1] < 0) {
                        if (held)
                            dataSet.removeRecord(DG_AmplifierProperty, key);
                        continue;
                    }
                    if (!held)
                        dataSet.addDeviceProperty(&filled);
                    CDevicePropertyRecord value;
                    value.setKey(filled.constKey());
                    value.setValue(state[record - 1]);
                    dataSet.setRecord(key, &value, nullptr, nullptr);
                }
            };
            reset();
            const bool fromAccepted = accepted();
            for (int record = 1; record <= 4; ++record) {
                if (state[record - 1] < 0)
                    continue; // a write to a missing record stores nothing
                for (int value = 0; value <= 3; ++value) {
                    reset();
                    // A user's write: what the value check refuses is not written, what it
                    // corrects is written corrected.
                    const CDevicePropertyKey key = keyOf(id, QStringLiteral("Input_Digital_Mode:%1").arg(record));
                    QVariant checked(value);
                    if (device->adjustDeviceProperty(1, key, checked) == 6)
                        continue;
                    c->setProperty(key, checked);
                    clearCalls(*m_family);
                    m_family->gui->log.clear();
                    ++chains;
                    if (fromAccepted && !accepted())
                        QFAIL(qPrintable(QStringLiteral("mode %1, state %2, record %3 := %4")
                                             .arg(inputMode).arg(code).arg(record).arg(value)));
                }
            }
        }
    }
    QVERIFY(chains > 0);
    QCOMPARE(capture.count(QtCriticalMsg, "%s: simulation nested deeper than %d, branch stopped",
                           { "devicePropertySimulate" }),
             0);
}

void TestDeviceFamily::simulationNestingIsBounded()
{
    // A rule that never settles: each simulation writes again.
    struct Endless : ADevice
    {
        mutable int depth = 0;
        int channelCount() const override { return 1; }
        int inputCount() const override { return 0; }
        QString inputName(int) const override { return QString(); }
        bool devicePropertySimulate(const ARecord *record, const QVariant &old, bool *modified,
                                    bool emitChanged) const override
        {
            ++depth;
            return simulate(record, old, modified, emitChanged);
        }
    } endless;
    MessageCapture capture;
    CDevicePropertyRecord record;
    QVERIFY(!endless.simulate(&record, QVariant(), nullptr, true));
    QCOMPARE(endless.depth, ADevice::kMaxSimulationDepth);
    QCOMPARE(capture.texts(QtCriticalMsg),
             QStringList({ QStringLiteral("devicePropertySimulate: simulation nested deeper than 16, branch stopped") }));
    // The count is back at the top: a settled rule runs again.
    endless.depth = 0;
    QVERIFY(!endless.simulate(&record, QVariant(), nullptr, true));
    QCOMPARE(endless.depth, ADevice::kMaxSimulationDepth);
}

// --- the init under "-NoLock" ---

void TestDeviceFamily::initWithoutLock()
{
    QVERIFY(CApplication::instance()->hasOption(CApplication::O_NoLock));
    m_family.reset();
    auto f = DeviceRig::fixture(m_driver.get(), kTovan);
    const quint16 id = addDevice(*f, kTovan, 1, 5, true);
    setStatus(*f, id, DeviceStatusFlags(DS_Found | DS_Connected));
    clearCalls(*f);
    f->controller->deviceManager()->sendDeviceInitIfNotDone(id);
    QVERIFY(status(*f, id).testFlag(DS_Initialized));
    const QStringList values = written(*f);
    QVERIFY2(values.contains(QStringLiteral("Settings_DeviceName@0/0=Amp 1.5")), qPrintable(values.join('\n')));
    QCOMPARE(values.filter(QStringLiteral("Settings_LockCmd")), QStringList());
}

int main(int argc, char **argv)
{
    // The application object of these cases, started with "-NoLock".
    return runUnderApplication(argc, argv, "-NoLock", [&] {
        TestDeviceFamily test;
        return QTest::qExec(&test, argc, argv);
    });
}

#include "tst_devicefamily.moc"
