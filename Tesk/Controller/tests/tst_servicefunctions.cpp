// The service-functions control on the recording road (controller, device manager and clock):
// what each model offers, who may start a run, the order and texts of the writes and commands,
// the hardware-variant bits and the reads that wait for the device.
#include "Controller/CServiceFunctionsCtrl.h"

#include "MessageCapture.h"
#include "RecordingServiceAccess.h"

#include <QtTest>

#include <functional>

using namespace P7742;
using Ctrl = Controller::CServiceFunctionsCtrl;
using Caps = GUI::CServiceFunctionsCapabilities;
using Actions = GUI::CServiceFunctionsActions;
using quorvel::CoreLib::DeviceType;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;

namespace {

// A control on the fakes, with device 12 a Mirra and the three properties loaded, and the
// answers the facade got.
struct Rig
{
    RecordingServiceAccess *access = nullptr;
    std::unique_ptr<Ctrl> ctrl;
    QList<QPair<Actions, QString>> answers;

    explicit Rig(DeviceType type = DeviceType::Mirra, quint32 guid = 0xA7000105u)
    {
        auto fake = std::make_unique<RecordingServiceAccess>();
        access = fake.get();
        access->devices.insert(12, { type, guid });
        access->properties.insert(QStringLiteral("12/0/Fixed_SerNr/0"), RecordingServiceAccess::Property { QStringLiteral("SN-0042"), 0 });
        access->properties.insert(QStringLiteral("12/0/Fixed_OwnerName/0"), RecordingServiceAccess::Property { QStringLiteral("Stage left"), 0 });
        access->properties.insert(QStringLiteral("12/0/Fixed_HardwareVariant/0"), RecordingServiceAccess::Property { 0x0106u, 0 });
        ctrl = std::make_unique<Ctrl>(std::move(fake));
        QObject::connect(&access->gui_, &Controller::AGuiInterface::serviceFunctionsResponseActions,
                         [this](const Actions &a, const QString &text) { answers.append({ a, text }); });
    }
    bool start()
    {
        ctrl->serviceFunctionRequest(nullptr, nullptr, { QStringLiteral("12") });
        access->calls.clear();
        return ctrl->isRunning();
    }
    // Sends the request as the dialog does; the one answer's error text.
    QString request(const Actions &request)
    {
        answers.clear();
        access->gui_.emitServiceFunctionsReqActions(request);
        return answers.size() == 1 ? answers.first().second : QStringLiteral("<%1 answers>").arg(answers.size());
    }
    // The calls that reached the device, without their times.
    QStringList commands() const
    {
        QStringList plain;
        for (const QString &call : access->calls)
            plain.append(call.section(QLatin1String(" @"), 0, 0));
        return plain;
    }
};

// The names of the flags that are set, and the two lengths.
QStringList shown(const Caps &c)
{
    const QList<QPair<const char *, bool>> flags = {
        { "hw", c.m_hwVariants }, { "100V", c.m_hwVariants100V }, { "N", c.m_hwVariantsLcdTypeN },
        { "P2", c.m_hwVariantsLcdTypeP2 }, { "add", c.m_hwVariantsAdditionalFeatures },
        { "erase", c.m_eraseCmds }, { "eFw", c.m_eraseCmdFwVersionNo }, { "eBase", c.m_eraseCmdBaseSettings },
        { "eUser", c.m_eraseCmdUserSettings }, { "eLog", c.m_eraseCmdLogFile }, { "ePreset", c.m_eraseCmdAmpPreset },
        { "eEvent", c.m_eraseCmdEventLog }, { "eId", c.m_eraseCmdIdSettings }, { "opts", c.m_eraseOpts },
        { "oFw", c.m_eraseOptFwVersionNo }, { "oBase", c.m_eraseOptBaseSettings },
        { "oUser", c.m_eraseOptUserSettings }, { "oLog", c.m_eraseOptLogFile }, { "oPreset", c.m_eraseOptAmpPreset },
        { "oEvent", c.m_eraseOptEventLog }, { "sn", c.m_serialNumber }, { "own", c.m_ownerName },
        { "boot", c.m_bootDevice }, { "clock", c.m_setClock },
    };
    QStringList names;
    for (const auto &flag : flags) {
        if (flag.second)
            names.append(QLatin1String(flag.first));
    }
    names.append(QStringLiteral("%1/%2").arg(c.m_serialNumberMaxLength).arg(c.m_ownerNameMaxLength));
    return names;
}

QStringList words(const char *text)
{
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

Actions writeRequest(std::function<void(Actions &)> fill)
{
    Actions a;
    fill(a);
    return a;
}

} // namespace

class TestServiceFunctions : public QObject
{
    Q_OBJECT

private slots:
    void productionWaits();
    void capabilities_data();
    void capabilities();
    void unknownTypeOffersNothing();
    void refusedBelowService();
    void deviceRun();
    void requestsThatStartNothing_data();
    void requestsThatStartNothing();
    void servicePortRuns();
    void writeOrderAndWaits();
    void eraseCommands_data();
    void eraseCommands();
    void failedBootAndClock();
    void hwVariantWrites_data();
    void hwVariantWrites();
    void hwVariantReads_data();
    void hwVariantReads();
    void hwVariantBelowDeveloperKeepsBit8();
    void holmaHasNoHwVariant();
    void readsWaitForTheDevice();
    void readTimeouts();
};

void TestServiceFunctions::productionWaits()
{
    QCOMPARE(Ctrl::kUserSettingsWaitMs, 2500);
    QCOMPARE(Ctrl::kBootWaitMs, 8000);
    QCOMPARE(Ctrl::kReadTimeoutMs, 15000);
    QCOMPARE(Ctrl::listServiceFunctionsObjects(),
             QStringList({ "Fixed_HardwareVariant", "Fixed_SerNr", "Fixed_OwnerName" }));
    QCOMPARE(CDevicePropertyKey(12, 0, QStringLiteral("Fixed_SerNr"), 0).toString(),
             QStringLiteral("12/0/Fixed_SerNr/0"));
}

void TestServiceFunctions::capabilities_data()
{
    QTest::addColumn<quint32>("type");
    QTest::addColumn<quint32>("guid");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("servicePort");
    QTest::addColumn<QStringList>("expected");
    auto row = [](const char *name, DeviceType type, quint32 guid, int level, bool port, const char *flags) {
        QTest::newRow(name) << quint32(type) << guid << level << port << words(flags);
    };
    const char *mirra = "hw 100V N P2 erase eFw eBase eUser eLog ePreset sn own boot clock 15/15";
    row("Mirra 1", DeviceType::Mirra, 0xA7000105u, 1, false, mirra);
    row("Mirra 5", DeviceType::Mirra, 0xA7000105u, 5, false, mirra);
    row("Mirra 7", DeviceType::Mirra, 0xA7000105u, 7, false,
        "hw 100V N P2 add erase eFw eBase eUser eLog ePreset sn own boot clock 15/15");
    row("Kelo 5", DeviceType::Kelo, 0xA7000106u, 5, false,
        "hw N P2 erase eFw eBase eUser eLog ePreset sn own boot clock 15/15");
    row("Kelo 7", DeviceType::Kelo, 0xA7000106u, 7, false,
        "hw N P2 add erase eFw eBase eUser eLog ePreset sn own boot clock 15/15");
    row("Holma 7", DeviceType::Holma, 0xA7000104u, 7, false, "erase eFw eBase eUser eLog sn own boot 15/15");
    row("Tovan v5 5", DeviceType::Tovan, 0xA7000507u, 5, false, "erase eUser eLog ePreset eEvent sn own boot clock 15/15");
    row("Tovan v6 1", DeviceType::Tovan, 0xA7000607u, 1, false,
        "erase eUser eLog ePreset eEvent eId sn own boot clock 15/15");
    row("Tovan vFF 7", DeviceType::Tovan, 0xA700FF07u, 7, false,
        "add erase eUser eLog ePreset eEvent eId sn own boot clock 15/15");
    row("Pessa v0 5", DeviceType::Pessa, 0xA7000009u, 5, false, "erase eUser eLog ePreset eEvent sn own boot clock 15/15");
    row("Pessa v2 5", DeviceType::Pessa, 0xA7000209u, 5, false,
        "erase eUser eLog ePreset eEvent eId sn own boot clock 15/15");
    row("Ulvo v0 5", DeviceType::Ulvo, 0xA700000Au, 5, false, "erase eUser eLog ePreset eEvent sn own boot clock 15/15");
    row("Wendo v1 5", DeviceType::Wendo, 0xA700010Bu, 5, false,
        "erase eUser eLog ePreset eEvent eId sn own boot clock 15/15");
    // The GUID's own model decides the rule: a Tovan record with a Pessa GUID.
    row("Tovan with Pessa GUID", DeviceType::Tovan, 0xA7000109u, 5, false,
        "erase eUser eLog ePreset eEvent eId sn own boot clock 15/15");
    row("Lx 7", DeviceType::Lx, 0xA7000108u, 7, false, "sn boot 15/0");
    row("port Holma 7", DeviceType::Holma, 0, 7, true, "opts oFw oBase oUser oLog sn own boot 15/15");
    row("port Mirra 5", DeviceType::Mirra, 0, 5, true,
        "hw 100V N P2 opts oFw oBase oUser oLog oPreset oEvent sn own boot clock 15/15");
    row("port Mirra 7", DeviceType::Mirra, 0, 7, true,
        "hw 100V N P2 add opts oFw oBase oUser oLog oPreset oEvent sn own boot clock 15/15");
    row("port Kelo 1", DeviceType::Kelo, 0, 1, true,
        "hw N P2 opts oFw oBase oUser oLog oPreset oEvent sn own boot clock 15/15");
}

void TestServiceFunctions::capabilities()
{
    QFETCH(quint32, type);
    QFETCH(quint32, guid);
    QFETCH(int, level);
    QFETCH(bool, servicePort);
    QFETCH(QStringList, expected);
    Rig rig;
    rig.access->level = level;
    Caps set;
    rig.ctrl->fillCapabilities(DeviceType(type), guid, servicePort, set);
    QCOMPARE(shown(set), expected);
}

void TestServiceFunctions::unknownTypeOffersNothing()
{
    // After a Mirra run, a Vantor run offers nothing and names its type.
    Rig rig;
    rig.access->devices.insert(13, { DeviceType::Vantor, 0xA70001A1u });
    rig.access->level = 7;
    QVERIFY(rig.start());
    Caps asked;
    rig.access->gui_.emitServiceFunctionsReqCapabilities(asked);
    QVERIFY(asked.m_hwVariants100V);
    MessageCapture capture;
    rig.ctrl->serviceFunctionRequest(nullptr, nullptr, { QStringLiteral("13") });
    QCOMPARE(capture.texts(),
             QStringList({ "CServiceFunctionsCtrl::fillCapabilities(): unknown device type: -1493172063" }));
    QVERIFY(rig.ctrl->isRunning());
    rig.access->gui_.emitServiceFunctionsReqCapabilities(asked);
    QCOMPARE(shown(asked), QStringList({ "0/0" }));
}

void TestServiceFunctions::refusedBelowService()
{
    Rig rig;
    rig.access->ports.insert(QStringLiteral("/dev/ttyUSB0"), DeviceType::Mirra);
    rig.access->level = 1;
    MessageCapture capture;
    rig.ctrl->serviceFunctionRequest(nullptr, nullptr, { QStringLiteral("12") });
    rig.ctrl->serviceFunctionServicePortRequest(nullptr, { QStringLiteral("/dev/ttyUSB0") });
    QCOMPARE(capture.texts(),
             QStringList({ "CServiceFunctionsCtrl::serviceFunctionRequest(): refused at access level 1",
                           "CServiceFunctionsCtrl::serviceFunctionServicePortRequest(): refused at access level 1" }));
    QVERIFY(!rig.ctrl->isRunning());
    QVERIFY(rig.access->calls.isEmpty());
    // Nothing is connected: a request gets no answer and reaches no device.
    rig.request(writeRequest([](Actions &a) { a.m_bootDevice = 1; }));
    QVERIFY(rig.answers.isEmpty());
    QVERIFY(rig.access->calls.isEmpty());

    // A run whose level drops below Service carries out nothing and says why.
    rig.access->level = 5;
    QVERIFY(rig.start());
    rig.access->level = 1;
    QCOMPARE(rig.request(writeRequest([](Actions &a) {
                 a.m_bootDevice = 1;
                 a.m_serialNumberRequest = Actions::RK_Read;
             })),
             QStringLiteral("Service functions need the Service access level."));
    QVERIFY(rig.access->calls.isEmpty());
    QCOMPARE(rig.answers.first().first.m_serialNumberRequest, 0);
}

void TestServiceFunctions::deviceRun()
{
    Rig rig;
    rig.access->supported.removeOne(QStringLiteral("Fixed_HardwareVariant"));
    rig.ctrl->serviceFunctionRequest(nullptr, nullptr, { QStringLiteral("12") });
    QVERIFY(rig.ctrl->isRunning());
    QVERIFY(!rig.ctrl->isServicePortRun());
    QCOMPARE(rig.access->calls,
             QStringList({ "monitor 12/0/Fixed_SerNr/0 2", "monitor 12/0/Fixed_OwnerName/0 2" }));
    Caps asked;
    rig.access->gui_.emitServiceFunctionsReqCapabilities(asked);
    QVERIFY(asked.m_hwVariants100V && asked.m_setClock && !asked.m_hwVariantsAdditionalFeatures);

    rig.access->calls.clear();
    rig.access->gui_.emitServiceFunctionsTerminated();
    QVERIFY(!rig.ctrl->isRunning());
    QCOMPARE(rig.access->calls,
             QStringList({ "unmonitor 12/0/Fixed_SerNr/0 0", "unmonitor 12/0/Fixed_OwnerName/0 0" }));
    // Disconnected: the dialog's signals no longer reach the control.
    rig.access->calls.clear();
    rig.access->gui_.emitServiceFunctionsTerminated();
    rig.request(writeRequest([](Actions &a) { a.m_bootDevice = 1; }));
    QVERIFY(rig.answers.isEmpty());
    QVERIFY(rig.access->calls.isEmpty());
}

void TestServiceFunctions::requestsThatStartNothing_data()
{
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<bool>("project");
    QTest::newRow("two ids") << QStringList({ "12", "13" }) << true;
    QTest::newRow("no id") << QStringList() << true;
    QTest::newRow("no number") << QStringList({ "twelve" }) << true;
    QTest::newRow("unknown device") << QStringList({ "99" }) << true;
    QTest::newRow("out of range") << QStringList({ "65548" }) << true;
    QTest::newRow("no project") << QStringList({ "12" }) << false;
}

void TestServiceFunctions::requestsThatStartNothing()
{
    QFETCH(QStringList, ids);
    QFETCH(bool, project);
    Rig rig;
    rig.access->project = project;
    rig.access->ports.insert(QStringLiteral("12"), DeviceType::Mirra);
    MessageCapture capture;
    rig.ctrl->serviceFunctionRequest(nullptr, nullptr, ids);
    if (ids.size() != 1 || !project)
        rig.ctrl->serviceFunctionServicePortRequest(nullptr, ids);
    QVERIFY(!rig.ctrl->isRunning());
    QVERIFY(rig.access->calls.isEmpty());
    QVERIFY(capture.texts().isEmpty());
    rig.request(Actions());
    QVERIFY(rig.answers.isEmpty());
}

void TestServiceFunctions::servicePortRuns()
{
    Rig rig;
    rig.access->ports.insert(QStringLiteral("/dev/ttyUSB0"), DeviceType::Kelo);
    rig.access->ports.insert(QStringLiteral("/dev/ttyUSB1"), DeviceType::Unknown);
    rig.ctrl->serviceFunctionServicePortRequest(nullptr, { QStringLiteral("/dev/ttyUSB0") });
    QVERIFY(rig.ctrl->isRunning());
    QVERIFY(rig.ctrl->isServicePortRun());
    QVERIFY(rig.access->calls.isEmpty()); // nothing monitored
    Caps asked;
    rig.access->gui_.emitServiceFunctionsReqCapabilities(asked);
    QVERIFY(asked.m_eraseOpts && !asked.m_eraseCmds);
    // Every request is answered, empty, with the reason; nothing reaches a device.
    QCOMPARE(rig.request(writeRequest([](Actions &a) {
                 a.m_serialNumberRequest = Actions::RK_Read;
                 a.m_eraseCmd = 3;
                 a.m_bootDevice = 1;
             })),
             QStringLiteral("Service functions over a service port are not available."));
    QCOMPARE(rig.answers.first().first.m_serialNumberRequest, 0);
    QVERIFY(rig.access->calls.isEmpty());
    rig.access->gui_.emitServiceFunctionsTerminated();
    QVERIFY(!rig.ctrl->isRunning());
    QVERIFY(rig.access->calls.isEmpty());

    // A port whose model is not chosen yet starts nothing and tells the user.
    MessageCapture capture;
    rig.ctrl->serviceFunctionServicePortRequest(nullptr, { QStringLiteral("/dev/ttyUSB1") });
    QVERIFY(!rig.ctrl->isRunning());
    QCOMPARE(capture.texts(), QStringList({ "Unknown device '2801795072'" }));
    QCOMPARE(rig.access->gui_.messages, QStringList({ "Service functions|Unknown device '2801795072'" }));
    QCOMPARE(rig.access->gui_.lines(QStringLiteral("gui:displayMessage")),
             QStringList({ "gui:displayMessage Service functions 4" }));
}

void TestServiceFunctions::writeOrderAndWaits()
{
    Rig rig;
    rig.access->level = 7;
    QVERIFY(rig.start());
    const QString error = rig.request(writeRequest([](Actions &a) {
        a.m_serialNumberRequest = Actions::RK_Write;
        a.m_serialNumber = QStringLiteral("SN-0099");
        a.m_ownerNameRequest = Actions::RK_Write;
        a.m_ownerName = QStringLiteral("Tour B");
        a.m_hwVariantsRequest = Actions::RK_Write;
        a.m_hwVariantsLcdTypeP2 = true;
        a.m_eraseCmd = 3;
        a.m_eraseOptsRequest = Actions::RK_Write; // not carried out
        a.m_eraseOptLogFile = true;
        a.m_bootDevice = 1;
        a.m_setClock = 1;
    }));
    QCOMPARE(error, QString());
    QCOMPARE(rig.access->calls, QStringList({ "set 12/0/Fixed_SerNr/0=SN-0099 @0", "set 12/0/Fixed_OwnerName/0=Tour B @0",
                                              "set 12/0/Fixed_HardwareVariant/0=0x0004 @0", "reset 12 2 0 @0",
                                              "reboot 12 @2500", "clock 12 2026-12-19T13:45:07Z @10500" }));
    // A write answers nothing read.
    const Actions &answer = rig.answers.first().first;
    QCOMPARE(answer.m_serialNumberRequest, 0);
    QVERIFY(answer.m_serialNumber.isEmpty());

    // Writes come before the reads of the same request.
    rig.access->calls.clear();
    rig.request(writeRequest([](Actions &a) {
        a.m_serialNumberRequest = Actions::RK_Read;
        a.m_ownerNameRequest = Actions::RK_Write;
        a.m_ownerName = QStringLiteral("FOH");
    }));
    QCOMPARE(rig.commands(), QStringList({ "set 12/0/Fixed_OwnerName/0=FOH", "get 5 3 12 12/0/Fixed_SerNr/0" }));
    QCOMPARE(rig.answers.first().first.m_serialNumber, QStringLiteral("SN-0042"));
}

void TestServiceFunctions::eraseCommands_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QString>("error");
    const QString unknown = QStringLiteral("Unknown erase command %1.\nErase command failed.");
    auto row = [](int command, const QStringList &calls, const QString &error) {
        QTest::addRow("%d", command) << command << calls << error;
    };
    row(1, { "reset 12 0 0 @0", "reboot 12 @0", "clock 12 2026-12-19T13:45:07Z @8000" }, QString());
    row(2, { "reset 12 1 0 @0", "reboot 12 @0", "clock 12 2026-12-19T13:45:07Z @8000" }, QString());
    row(3, { "reset 12 2 0 @0", "reboot 12 @2500", "clock 12 2026-12-19T13:45:07Z @10500" }, QString());
    row(4, { "reset 12 3 0 @0", "reboot 12 @0", "clock 12 2026-12-19T13:45:07Z @8000" }, QString());
    row(5, { "reset 12 4 0 @0", "reboot 12 @0", "clock 12 2026-12-19T13:45:07Z @8000" }, QString());
    row(6, { "reset 12 5 0 @0", "reboot 12 @0", "clock 12 2026-12-19T13:45:07Z @8000" }, QString());
    row(7, { "reset 12 10 0 @0", "reboot 12 @0", "clock 12 2026-12-19T13:45:07Z @8000" }, QString());
    row(8, { "reboot 12 @0", "clock 12 2026-12-19T13:45:07Z @8000" }, unknown.arg(8));
    row(9, { "reboot 12 @0", "clock 12 2026-12-19T13:45:07Z @8000" }, unknown.arg(9));
    row(-1, { "reboot 12 @0", "clock 12 2026-12-19T13:45:07Z @8000" }, unknown.arg(-1));
}

void TestServiceFunctions::eraseCommands()
{
    QFETCH(int, command);
    QFETCH(QStringList, calls);
    QFETCH(QString, error);
    Rig rig;
    QVERIFY(rig.start());
    QCOMPARE(rig.request(writeRequest([command](Actions &a) {
                 a.m_eraseCmd = command;
                 a.m_bootDevice = 1;
                 a.m_setClock = 1;
             })),
             error);
    QCOMPARE(rig.access->calls, calls);
}

void TestServiceFunctions::failedBootAndClock()
{
    Rig rig;
    QVERIFY(rig.start());
    rig.access->rebootResult = false;
    rig.access->clockResult = false;
    const auto request = writeRequest([](Actions &a) {
        a.m_bootDevice = 1;
        a.m_setClock = 1;
    });
    QCOMPARE(rig.request(request), QStringLiteral("Boot command failed.Set clock command failed.\n"));
    // No wait after a failed boot.
    QCOMPARE(rig.access->calls, QStringList({ "reboot 12 @0", "clock 12 2026-12-19T13:45:07Z @0" }));

    // A failed erase comes first, on a line of its own; nothing waits after it.
    rig.access->calls.clear();
    rig.access->resetResult = false;
    auto erase = request;
    erase.m_eraseCmd = 3;
    QCOMPARE(rig.request(erase), QStringLiteral("Erase command failed.\nBoot command failed.Set clock command failed.\n"));
    QCOMPARE(rig.access->calls.first(), QStringLiteral("reset 12 2 0 @0"));
    QCOMPARE(rig.access->now, qint64(0));
}

void TestServiceFunctions::hwVariantWrites_data()
{
    QTest::addColumn<quint32>("type");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QString>("written");
    auto row = [](const char *name, DeviceType type, int level, const char *flags, const char *written) {
        QTest::newRow(name) << quint32(type) << level << QString::fromLatin1(flags) << QString::fromLatin1(written);
    };
    // The device holds 0x0106 (additional features, N and P2).
    row("N wins over P2", DeviceType::Kelo, 7, "N P2", "0x0002");
    row("P2 alone", DeviceType::Kelo, 7, "P2", "0x0004");
    row("100V on Mirra", DeviceType::Mirra, 7, "100V", "0x0001");
    row("100V not on Kelo", DeviceType::Kelo, 7, "100V", "0x0000");
    row("additional at Developer", DeviceType::Mirra, 7, "add", "0x0100");
    row("additional cleared at Developer", DeviceType::Mirra, 7, "N", "0x0002");
    row("Service keeps the device's bit 8", DeviceType::Mirra, 5, "N", "0x0102");
    row("Service ignores the request's bit 8", DeviceType::Kelo, 5, "add P2", "0x0104");
}

void TestServiceFunctions::hwVariantWrites()
{
    QFETCH(quint32, type);
    QFETCH(int, level);
    QFETCH(QString, flags);
    QFETCH(QString, written);
    Rig rig { DeviceType(type) };
    rig.access->level = level;
    QVERIFY(rig.start());
    Actions a;
    a.m_hwVariantsRequest = Actions::RK_Write;
    a.m_hwVariants100V = flags.contains(QLatin1String("100V"));
    a.m_hwVariantsLcdTypeN = flags.contains(QLatin1String("N"));
    a.m_hwVariantsLcdTypeP2 = flags.contains(QLatin1String("P2"));
    a.m_hwVariantsAdditionalFeatures = flags.contains(QLatin1String("add"));
    QCOMPARE(rig.request(a), QString());
    QCOMPARE(rig.commands().last(), QStringLiteral("set 12/0/Fixed_HardwareVariant/0=") + written);
}

void TestServiceFunctions::hwVariantReads_data()
{
    QTest::addColumn<quint32>("type");
    QTest::addColumn<int>("level");
    QTest::addColumn<uint>("held");
    QTest::addColumn<QString>("flags");
    auto row = [](const char *name, DeviceType type, int level, uint held, const char *flags) {
        QTest::newRow(name) << quint32(type) << level << held << QString::fromLatin1(flags);
    };
    row("Mirra at Service", DeviceType::Mirra, 5, 0x0107, "100V N P2");
    row("Kelo never 100V", DeviceType::Kelo, 5, 0x0107, "N P2");
    row("Kelo at Developer", DeviceType::Kelo, 7, 0x0101, "add");
    row("every bit at Developer", DeviceType::Mirra, 7, 0xFFFF, "100V N P2 add");
    row("cut to 16 bits", DeviceType::Mirra, 7, 0x10002, "N");
}

void TestServiceFunctions::hwVariantReads()
{
    QFETCH(quint32, type);
    QFETCH(int, level);
    QFETCH(uint, held);
    QFETCH(QString, flags);
    Rig rig { DeviceType(type) };
    rig.access->level = level;
    rig.access->properties[QStringLiteral("12/0/Fixed_HardwareVariant/0")].value = held;
    QVERIFY(rig.start());
    rig.request(writeRequest([](Actions &a) { a.m_hwVariantsRequest = Actions::RK_Read; }));
    const Actions &read = rig.answers.first().first;
    QCOMPARE(read.m_hwVariantsRequest, 1);
    QStringList set;
    if (read.m_hwVariants100V)
        set << QStringLiteral("100V");
    if (read.m_hwVariantsLcdTypeN)
        set << QStringLiteral("N");
    if (read.m_hwVariantsLcdTypeP2)
        set << QStringLiteral("P2");
    if (read.m_hwVariantsAdditionalFeatures)
        set << QStringLiteral("add");
    QCOMPARE(set.join(QLatin1Char(' ')), flags);
}

void TestServiceFunctions::hwVariantBelowDeveloperKeepsBit8()
{
    Rig rig;
    QVERIFY(rig.start());
    // Reading at the Service level hides bit 8.
    rig.request(writeRequest([](Actions &a) { a.m_hwVariantsRequest = Actions::RK_Read; }));
    const Actions &read = rig.answers.first().first;
    QCOMPARE(read.m_hwVariantsRequest, 1);
    QVERIFY(read.m_hwVariantsLcdTypeN && read.m_hwVariantsLcdTypeP2);
    QVERIFY(!read.m_hwVariantsAdditionalFeatures && !read.m_hwVariants100V);
    rig.access->level = 7;
    rig.request(writeRequest([](Actions &a) { a.m_hwVariantsRequest = Actions::RK_Read; }));
    QVERIFY(rig.answers.first().first.m_hwVariantsAdditionalFeatures);

    // The device's value arrives during the write's wait: it is written with bit 8 kept.
    rig.access->level = 5;
    rig.access->calls.clear();
    rig.access->properties[QStringLiteral("12/0/Fixed_HardwareVariant/0")].arrivesAt = 700;
    const auto write = writeRequest([](Actions &a) {
        a.m_hwVariantsRequest = Actions::RK_Write;
        a.m_hwVariantsLcdTypeN = true;
    });
    QCOMPARE(rig.request(write), QString());
    QCOMPARE(rig.access->calls,
             QStringList({ "get 5 3 12 12/0/Fixed_HardwareVariant/0 @700", "set 12/0/Fixed_HardwareVariant/0=0x0102 @700" }));

    // It never arrives: nothing is written, the answer says why.
    rig.access->calls.clear();
    rig.access->properties[QStringLiteral("12/0/Fixed_HardwareVariant/0")].arrivesAt = -1;
    QCOMPARE(rig.request(write), QStringLiteral("Timeout for object 12/0/Fixed_HardwareVariant/0\n"));
    QVERIFY(rig.access->calls.isEmpty());

    // The project holds no such property: still nothing written, and not a silent success.
    rig.access->properties.remove(QStringLiteral("12/0/Fixed_HardwareVariant/0"));
    QCOMPARE(rig.request(write), QStringLiteral("Timeout for object 12/0/Fixed_HardwareVariant/0\n"));
    QVERIFY(rig.access->calls.isEmpty());
}

void TestServiceFunctions::holmaHasNoHwVariant()
{
    Rig rig(DeviceType::Holma, 0xA7000104u);
    QVERIFY(rig.start());
    MessageCapture capture;
    QCOMPARE(rig.request(writeRequest([](Actions &a) {
                 a.m_hwVariantsRequest = Actions::RK_Write;
                 a.m_hwVariantsLcdTypeN = true;
             })),
             QString());
    QCOMPARE(rig.commands(), QStringList({ "set 12/0/Fixed_HardwareVariant/0=0x0000" }));
    rig.request(writeRequest([](Actions &a) { a.m_hwVariantsRequest = Actions::RK_Read; }));
    const Actions &read = rig.answers.first().first;
    QCOMPARE(read.m_hwVariantsRequest, 1);
    QVERIFY(!read.m_hwVariantsLcdTypeN && !read.m_hwVariantsLcdTypeP2 && !read.m_hwVariants100V);
    QCOMPARE(capture.texts(),
             QStringList({ "CServiceFunctionsCtrl::encodeHwVariantFromRequest(): for Holma there is no hardwareVariant, "
                           "this function should not be called in this case",
                           "CServiceFunctionsCtrl::decodeHwVariantToResponse(): for Holma there is no hardwareVariant, "
                           "this function should not be called in this case" }));
}

void TestServiceFunctions::readsWaitForTheDevice()
{
    Rig rig;
    QVERIFY(rig.start());
    rig.access->properties[QStringLiteral("12/0/Fixed_SerNr/0")].arrivesAt = 1200;
    const auto all = writeRequest([](Actions &a) {
        a.m_serialNumberRequest = Actions::RK_Read;
        a.m_ownerNameRequest = Actions::RK_Read;
        a.m_hwVariantsRequest = Actions::RK_Read;
    });
    QCOMPARE(rig.request(all), QString());
    QCOMPARE(rig.access->calls, QStringList({ "get 5 3 12 12/0/Fixed_SerNr/0 @1200",
                                              "get 5 3 12 12/0/Fixed_OwnerName/0 @1200",
                                              "get 5 3 12 12/0/Fixed_HardwareVariant/0 @1200" }));
    const Actions &read = rig.answers.first().first;
    QCOMPARE(read.m_serialNumberRequest, 1);
    QCOMPARE(read.m_serialNumber, QStringLiteral("SN-0042"));
    QCOMPARE(read.m_ownerNameRequest, 1);
    QCOMPARE(read.m_ownerName, QStringLiteral("Stage left"));
    QCOMPARE(read.m_hwVariantsRequest, 1);

    // A property the device does not have fails silently and leaves its part empty.
    rig.access->properties.remove(QStringLiteral("12/0/Fixed_OwnerName/0"));
    rig.access->calls.clear();
    QCOMPARE(rig.request(all), QString());
    QCOMPARE(rig.commands(), QStringList({ "get 5 3 12 12/0/Fixed_SerNr/0", "get 5 3 12 12/0/Fixed_HardwareVariant/0" }));
    QCOMPARE(rig.answers.first().first.m_ownerNameRequest, 0);
    QVERIFY(rig.answers.first().first.m_ownerName.isEmpty());
}

void TestServiceFunctions::readTimeouts()
{
    Rig rig;
    QVERIFY(rig.start());
    rig.access->properties[QStringLiteral("12/0/Fixed_SerNr/0")].arrivesAt = -1;
    rig.access->properties[QStringLiteral("12/0/Fixed_OwnerName/0")].arrivesAt = 20000;
    const auto both = writeRequest([](Actions &a) {
        a.m_serialNumberRequest = Actions::RK_Read;
        a.m_ownerNameRequest = Actions::RK_Read;
    });
    QCOMPARE(rig.request(both), QStringLiteral("Timeout for object 12/0/Fixed_SerNr/0\n"
                                               "Timeout for object 12/0/Fixed_OwnerName/0\n"));
    // One timer for the request: the owner name got a single pass after the serial number's
    // 15 s.
    QCOMPARE(rig.access->now, qint64(15100));
    QVERIFY(rig.access->calls.isEmpty());
    const Actions &read = rig.answers.first().first;
    QCOMPARE(read.m_serialNumberRequest, 0);
    QVERIFY(read.m_serialNumber.isEmpty());
    QCOMPARE(read.m_ownerNameRequest, 0);

    // Already loaded, the owner name is read after the serial number's timeout.
    rig.access->now = 0;
    rig.access->properties[QStringLiteral("12/0/Fixed_OwnerName/0")].arrivesAt = 0;
    QCOMPARE(rig.request(both), QStringLiteral("Timeout for object 12/0/Fixed_SerNr/0\n"));
    QCOMPARE(rig.answers.first().first.m_ownerName, QStringLiteral("Stage left"));
}

QTEST_MAIN(TestServiceFunctions)
#include "tst_servicefunctions.moc"
