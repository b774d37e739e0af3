// The controller's smaller services: the array verification's log handler, the
// system-information report, the picture resources, the firmware, service and project hooks
// and the details-view definitions, on a real working project.
#include "ControllerFixture.h"
#include "CRemoteDriver.h"
#include "CSpeakerSetupInfo.h"
#include "Controller/ArrayVerificationLog.h"
#include "Controller/AFirmwareControl.h"
#include "Controller/AFirmwareUpdateControl.h"
#include "Controller/AServiceFunctionsControl.h"
#include "CQuorvelStyle.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CHelpContentManager.h"
#include <QApplication>
#include <QProcess>
#include <QStyleFactory>
#include "Controller/CProgressHandler.h"
#include "Controller/P7742Globals.h"
#include "DataModel/firmwareRecord.h"
#include "DataModel/serviceData.h"
#include "Controller/CResourceManager.h"
#include "DataModel/picture.h"
#include "DataModel/remoteControl.h"
#include "RemoteControlTypes.h"
#include "Controller/CSystemInfoReport.h"
#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/project.h"
#include "DataModel/projectSettings.h"
#include "DetailsViews/CChannelDetailsViewDefinition.h"
#include "DetailsViews/CDeviceDetailsViewDefinition.h"
#include "MessageCapture.h"
#include "qvSystemInfo.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <memory>

using namespace P7742;
using namespace P7742::Controller;
using namespace P7742::DataModel;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CDeviceKey;
using quorvel::CoreLib::DataTypes::CRemId;
using quorvel::RemLib::RemoteDriver::CRemoteDriver;

namespace {

QStringList fileLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList titles(const GUI::ADetailsViewDefinition &definition)
{
    QStringList list;
    for (const GUI::CPageInfo &page : definition.pageInfos())
        list << page.title();
    return list;
}

// The project settings refused, as in a project whose settings cannot be read.
class NoSettingsController : public RecordingController
{
public:
    using RecordingController::RecordingController;
    bool getRecord(ARecord *record, void *context) const override
    {
        if (record->type() == ARecord::RT_ProjectSettings)
            return false;
        return RecordingController::getRecord(record, context);
    }
};

quint64 addPicture(ControllerFixture &f, const QString &name)
{
    CPictureRecord picture;
    picture.setName(name);
    QPixmap pixmap(4, 4);
    pixmap.fill(Qt::red);
    picture.setPicture(pixmap);
    return f.controller->resourceManager()->addPicture(&picture);
}

void addItem(ControllerFixture &f, quint64 id, quorvel::Gui::RemoteControlType type, quint64 day, quint64 night)
{
    CRemoteControlRecord item;
    item.setUniqueId(id);
    item.setViewId(1000);
    item.setControlType(type);
    item.setPictureIdDayMode(day);
    item.setPictureIdNightMode(night);
    QVERIFY(f.controller->currentProject()->dataSet().addRemoteItem(item));
}

// An item's pictures set through the controller, as the remote view writes them.
void setItemPictures(ControllerFixture &f, quint64 id, quint64 day, quint64 night)
{
    CRemoteControlRecord item;
    item.setPictureIdDayMode(day);
    item.setPictureIdNightMode(night);
    f.controller->setRecord(QVariant::fromValue(id), &item);
}

void removeItem(ControllerFixture &f, quint64 id)
{
    f.controller->emitDataAboutToBeRemoved(DT_RemoteItem, QVariant::fromValue(id));
    QVERIFY(f.controller->currentProject()->dataSet().removeRecord(DG_RemoteItem, QVariant::fromValue(id)));
    f.controller->emitDataRemoved(DT_RemoteItem, QVariant::fromValue(id));
}

QList<quint64> pictureIds(ControllerFixture &f)
{
    QList<quint64> ids;
    f.controller->listValueRecordIdentifiers(DG_Picture, ids);
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The firmware control as the controller sees it: its two signals, the list it was handed.
class FakeFirmwareControl : public QObject, public AFirmwareControl
{
    Q_OBJECT
public:
    void setAmplifierFirmwareProperties(const QList<quorvel::CoreLib::WebUpdate::CDownloadProperty *> &list) override
    {
        calls << QString("setAmplifierFirmwareProperties %1").arg(list.size());
    }
    QStringList calls;
signals:
    void amplifierFirmwareAdded(const P7742::DataModel::CFirmwareRecord &record);
    void amplifierFirmwareRemoved(const QString &uniqueId);
};

class FakeServicePorts : public QObject
{
    Q_OBJECT
signals:
    void servicePortAdded(const P7742::DataModel::CServicePortsRecord &record);
    void servicePortRemoved(const QString &name);
};

// The firmware-update and service-functions controls, each call logged as text.
class FakeServiceRuns : public QObject, public AFirmwareUpdateControl, public AServiceFunctionsControl
{
    Q_OBJECT
public:
    static QString ids(const QStringList &a, const QStringList &b) { return a.join(',') + "|" + b.join(','); }
    bool deviceFirmwareUpdateAmplifiers(CProjectManager *p, CRemLib *r, const QStringList &a, const QStringList &b) override
    {
        log << QString("updateAmplifiers %1 %2 %3").arg(p != nullptr).arg(r != nullptr).arg(ids(a, b));
        return true;
    }
    bool deviceFirmwareUpdateInterfaces(CProjectManager *, const QStringList &a, const QStringList &b) override
    {
        log << "updateInterfaces " + ids(a, b);
        return true;
    }
    bool deviceFirmwareUpdateServicePorts(CProjectManager *, const QStringList &a, const QStringList &b) override
    {
        log << "updateServicePorts " + ids(a, b);
        return true;
    }
    bool firmwareUpdatePossibleAmplifiers(CProjectManager *, const QStringList &a, const QStringList &b) const override
    {
        log << "possibleAmplifiers " + ids(a, b);
        return true;
    }
    bool firmwareUpdatePossibleInterfaces(CProjectManager *, const QStringList &a, const QStringList &b) const override
    {
        log << "possibleInterfaces " + ids(a, b);
        return true;
    }
    bool firmwareUpdatePossibleServicePorts(CProjectManager *, const QStringList &a, const QStringList &b) const override
    {
        log << "possibleServicePorts " + ids(a, b);
        return true;
    }
    void serviceFunctionRequest(CProjectManager *p, CRemLib *r, const QStringList &a) override
    {
        log << QString("serviceDevices %1 %2 %3").arg(p != nullptr).arg(r != nullptr).arg(a.join(','));
    }
    void serviceFunctionServicePortRequest(CProjectManager *, const QStringList &a) override
    {
        log << "servicePorts " + a.join(',');
    }
    mutable QStringList log;
};

struct ServiceRig
{
    FakeFirmwareControl *firmware = nullptr;
    FakeServicePorts *ports = nullptr;
    FakeServiceRuns *runs = nullptr;
    std::unique_ptr<ControllerFixture> fixture;
    QStringList loading; // the GUI's loadingProgressChanged: "state type id param"

    ServiceRig()
    {
        ControllerFixture::Options options;
        options.adjustSetup = [this](AController::Setup &setup) {
            setup.managers.factories[MS_Firmware] = [this](CController *) {
                auto control = std::make_unique<FakeFirmwareControl>();
                firmware = control.get();
                return std::unique_ptr<QObject>(std::move(control));
            };
            setup.managers.factories[MS_ServicePort] = [this](CController *) {
                auto control = std::make_unique<FakeServicePorts>();
                ports = control.get();
                return std::unique_ptr<QObject>(std::move(control));
            };
            const auto runsFactory = [this](CController *) {
                auto control = std::make_unique<FakeServiceRuns>();
                runs = control.get();
                return std::unique_ptr<QObject>(std::move(control));
            };
            setup.managers.factories[MS_FirmwareUpdate] = runsFactory;
        };
        fixture = std::make_unique<ControllerFixture>(options);
        QObject::connect(fixture->gui.get(), &AGuiInterface::loadingProgressChanged, fixture->gui.get(),
                         [this](GUI::LoadingState state, GUI::LoadingType type, QString id, int param) {
                             loading << QString("%1 %2 %3 %4").arg(int(state)).arg(int(type)).arg(id).arg(param);
                         });
    }

    // A firmware record the control reports; its id.
    QString addFirmware(const QString &version)
    {
        CFirmwareRecord record;
        record.setModel(quorvel::CoreLib::DeviceType::Tovan);
        record.setVersion(version);
        emit firmware->amplifierFirmwareAdded(record);
        return record.uniqueId().toString();
    }
    CFirmwareRecord *stored(const QString &id) const
    {
        return fixture->controller->currentProject()->dataSet().serviceData()->amplifierFirmwareData(id);
    }
};

// A controller whose operation-mode requests are logged and carried out at once.
class ModeLoggingController : public RecordingController
{
public:
    using RecordingController::RecordingController;
    void onRequestAppOpModeChange(ApplicationOperationMode mode) override
    {
        requests << QString("op %1").arg(int(mode));
        appOpMode = mode;
    }
    QStringList requests;
};

CDeviceRecord row(quint16 deviceId = 0)
{
    CDeviceRecord r;
    if (deviceId != 0)
        r.setDeviceId(deviceId);
    return r;
}

CDeviceRecord intoProject(quint16 deviceId, bool in = true)
{
    CDeviceRecord r = row(deviceId);
    r.setInProject(in);
    return r;
}

CDeviceRecord withRemId(quint16 deviceId, CRemId id)
{
    CDeviceRecord r = row(deviceId);
    r.setRemId(id);
    return r;
}

CRemId remIdOf(ControllerFixture &f, quint16 deviceId)
{
    CDeviceRecord r(CDeviceRecord::M_RemId);
    r.setDeviceId(deviceId);
    return f.controller->getRecord(&r) ? r.remId() : CRemId(255, 63);
}

QList<unsigned int> codesOf(const QList<DeviceEditReturnCodes> &codes)
{
    QList<unsigned int> out;
    for (DeviceEditReturnCodes c : codes)
        out << unsigned(c);
    return out;
}

// The help manager with a viewer of the test's choosing.
class ScriptedHelp : public CHelpContentManager
{
public:
    ScriptedHelp(CController *controller, QString program)
        : CHelpContentManager(controller)
        , m_program(std::move(program))
    {
    }

protected:
    QString locateHelpViewer() const override { return m_program; }

private:
    QString m_program;
};

// A viewer that logs its arguments as one "args" line and every line of its input.
QString writeFakeViewer(const QTemporaryDir &dir)
{
    const QString script = dir.filePath("viewer.sh");
    QFile f(script);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    f.write(QString("#!/bin/sh\necho \"args $*\" >> '%1'\nwhile read -r line; do echo \"$line\" >> '%1'; done\n")
                .arg(dir.filePath("viewer.log"))
                .toUtf8());
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return script;
}

void every121(int &a, int &b, int &c)
{
    a = 12;
    b = 2;
    c = 1;
}

} // namespace

class TestControllerServices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { m_driver.reset(); }
    void cleanup() { QSettings().clear(); }

    void verificationLogLines();
    void verificationLogRemovalAndReinstall();
    void verificationLogThreads();

    void reportGolden();
    void reportWebModes_data();
    void reportWebModes();
    void reportOfTheSpine();

    void detailsPagesByProjectSettings_data();
    void detailsPagesByProjectSettings();
    void detailsRefusals();

    void picturesAddedAndSwept();
    void pictureRemovalClearsItems();

    void firmwareLoadingStates_data();
    void firmwareLoadingStates();
    void firmwareRecordsAddedOnceAndRemoved();
    void servicePortsAnnounced();
    void serviceDispatchByGroup();
    void projectQuestionsAndRecentProjects();

    void recordListChecks();
    void recordListRemIdPools_data();
    void recordListRemIdPools();
    void recordListSwapsRemIds();
    void recordListAddsOverOutsideDevice();
    void recordListProgress();
    void recordListRefusalsAndMends();

    void helpPagesToOneViewer();
    void helpViewerStartsAgainAndColourMode();
    void helpViewerErrors();
    void helpViewerProgram();

private:
    // A controller on the shipping driver whose scripted modules answer as a Tovan of four
    // channels; makeController builds another controller class.
    std::unique_ptr<ControllerFixture> tovanFixture(
        std::function<std::unique_ptr<RecordingController>(AController::Setup, QStringList *)> makeController = {});
    // Adds a Tovan as a file loader does; its device id.
    static quint16 addTovan(ControllerFixture &f, quint8 remId, bool inProject, quint8 subnet = 1);
    static void setDetailViews(ControllerFixture &f, int bits);

    std::unique_ptr<CRemoteDriver> m_driver;
};

void TestControllerServices::initTestCase()
{
    ControllerFixture::usePrivateHome();
    QVERIFY(!ControllerFixture::placeDriverDatabase(QStringLiteral(SHIPPING_DB)).isEmpty());
    m_driver = std::make_unique<CRemoteDriver>();
}

std::unique_ptr<ControllerFixture> TestControllerServices::tovanFixture(
    std::function<std::unique_ptr<RecordingController>(AController::Setup, QStringList *)> makeController)
{
    ControllerFixture::Options options;
    options.driver = m_driver.get();
    options.makeController = std::move(makeController);
    auto f = std::make_unique<ControllerFixture>(options);
    for (FakeRemoteModule *module : {static_cast<FakeRemoteModule *>(f->can), static_cast<FakeRemoteModule *>(f->oca)}) {
        module->answers.insert(QStringLiteral("deviceGUID"), 0xA7000707u);
        module->answers.insert(QStringLiteral("deviceChannelCount"), 4);
        module->answers.insert(QStringLiteral("setDeviceProperty"), true);
        module->answers.insert(QStringLiteral("containsDevice"), true);
    }
    return f;
}

quint16 TestControllerServices::addTovan(ControllerFixture &f, quint8 remId, bool inProject, quint8 subnet)
{
    quorvel::RemLib::CDeviceInfo info(QStringLiteral("Amp %1").arg(remId), quorvel::CoreLib::DeviceType::Tovan);
    info.remId = CRemId(subnet, remId);
    info.guidVersion = 7;
    f.oca->answers.insert(QStringLiteral("addDevice.id"), remId);
    f.can->answers.insert(QStringLiteral("addDevice.id"), remId);
    return f.controller->deviceManager()->addDevice(info, inProject, 0);
}

void TestControllerServices::setDetailViews(ControllerFixture &f, int bits)
{
    CProjectSettingsRecord settings;
    settings.setDetailView(CProjectSettingsRecord::DetailViews(bits));
    f.controller->setRecord(settings.uniqueId(), &settings);
}

// --- array verification log ---

void TestControllerServices::verificationLogLines()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("log.txt");
    MessageCapture outer; // the handler before the installation
    installArrayVerificationLog(path);
    QCOMPARE(arrayVerificationLogFileName(), path);
    qWarning("warned %d", 1);
    qCritical("broken");
    qInfo("informed");
    qDebug("debugged");
    removeArrayVerificationLog();
    QCOMPARE(fileLines(path), QStringList({"warned 1", "CRITICAL: broken", "informed", "debugged"}));
    QVERIFY(outer.messages().isEmpty());
    // A fatal message ends the program after the handler: its line through the formatter.
    QCOMPARE(verificationLogLine(QtFatalMsg, "gone"), QString("FATAL: gone"));

    // A path that cannot be opened drops the message; nothing reaches the previous handler.
    const QString bad = dir.filePath("missing/folder/log.txt");
    installArrayVerificationLog(bad);
    qWarning("dropped");
    removeArrayVerificationLog();
    QVERIFY(!QFile::exists(bad));
    QVERIFY(outer.messages().isEmpty());
}

void TestControllerServices::verificationLogRemovalAndReinstall()
{
    QTemporaryDir dir;
    const QString first = dir.filePath("first.txt");
    const QString second = dir.filePath("second.txt");
    MessageCapture outer;
    installArrayVerificationLog(first);
    qWarning("one");
    installArrayVerificationLog(second); // a later verification: the newer file
    qWarning("two");
    removeArrayVerificationLog();
    qWarning("three");
    removeArrayVerificationLog(); // a second removal leaves the previous handler in place
    qWarning("four");
    QCOMPARE(fileLines(first), QStringList({"one"}));
    QCOMPARE(fileLines(second), QStringList({"two"}));
    QCOMPARE(outer.texts(), QStringList({"three", "four"}));
    QVERIFY(arrayVerificationLogFileName().isEmpty());
}

void TestControllerServices::verificationLogThreads()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("threads.txt");
    installArrayVerificationLog(path);
    const QString longText(200, QLatin1Char('x'));
    std::unique_ptr<QThread> threads[2];
    for (int t = 0; t < 2; ++t) {
        threads[t].reset(QThread::create([t, longText] {
            for (int i = 0; i < 1000; ++i)
                qWarning("t%d-%d-%s", t, i, qPrintable(longText));
        }));
        threads[t]->start();
    }
    for (auto &thread : threads)
        QVERIFY(thread->wait(60000));
    removeArrayVerificationLog();
    const QStringList lines = fileLines(path);
    QCOMPARE(lines.size(), 2000);
    const QRegularExpression whole(QString("^t[01]-\\d+-%1$").arg(longText));
    for (const QString &line : lines)
        QVERIFY2(whole.match(line).hasMatch(), qPrintable(line.left(40)));
}

// --- system-information report ---

void TestControllerServices::reportGolden()
{
    CSystemInfoReport::Inputs in;
    in.applicationName = "Tesk";
    in.applicationVersion = "2.0.3";
    for (auto *v : {&in.core, &in.remoteDriver, &in.remLib, &in.ocaLib, &in.canLib, &in.gui, &in.systemInfo})
        *v = CSystemInfoReport::read(every121);
    in.carnitVersion = "1.2.12";
    in.databaseMajor = "3";
    in.databaseMinor = "14";
    in.databaseInfo = "fixture";
    in.driverFile = "/opt/tesk/bin/qvRemLib.db3";
    in.computerReport = "COMPUTER\nlast line\n";
    in.updateFileUrl = "https://updates.example/tesk.xml";
    in.webUpdateMode = 1;
    in.daysBetweenSearch = 30;
    const QString golden = QStringLiteral(
        "########### Application and Libraries version ########\n"
        "Tesk:                        2.0.3\n"
        "qvCore library version:         1.2.12\n"
        "qvRemoteDriver library version: 1.2.12\n"
        "qvRemLib library version:       1.2.12\n"
        "qvOcaLib library version:       1.2.12\n"
        "qvCanLib library version:       1.2.12\n"
        "Carnit library version:            1.2.12\n"
        "qvGui library version:          1.2.12\n"
        "qvSystemInfo library version:   1.2.12\n"
        "Driver database version:        3.14 (fixture)\n"
        "Driver file: /opt/tesk/bin/qvRemLib.db3\n"
        "\n"
        "COMPUTER\nlast line\n"
        "### WebUpdate info ###\n"
        "Update file URL:   https://updates.example/tesk.xml\n"
        "Update mode:       1 = always\n"
        "daysBetweenSearch: 30\n");
    QCOMPARE(CSystemInfoReport::build(in), golden);
}

void TestControllerServices::reportWebModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("modeLine");
    const auto row = [](const char *name, int mode, int days, const char *line) {
        QTest::newRow(name) << mode << days << QString(line);
    };
    row("every n days", 2, 14, "Update mode:       2 = every 14 days\n");
    row("unknown", 7, 3, "Update mode:       7 = unknown\n");
    row("not defined", -1, 0, "Update mode:       -1 = not defined\n");
    row("never", 0, 5, "Update mode:       0 = never\n");
}

void TestControllerServices::reportWebModes()
{
    QFETCH(int, mode);
    QFETCH(int, days);
    QFETCH(QString, modeLine);
    CSystemInfoReport::Inputs in;
    in.webUpdateMode = mode;
    in.daysBetweenSearch = days;
    const QString text = CSystemInfoReport::build(in);
    QVERIFY2(text.endsWith(modeLine + QString("daysBetweenSearch: %1\n").arg(days)), qPrintable(text));
}

void TestControllerServices::reportOfTheSpine()
{
    ControllerFixture f;
    QString text = "earlier contents";
    emit f.gui->systemInfoRequest(text); // the facade's request, answered directly
    QVERIFY(!text.contains("earlier contents"));
    QVERIFY(text.startsWith("########### Application and Libraries version ########\n"));
    for (const char *line : {"qvCore library version:         1.2.12\n", "qvRemoteDriver library version: 1.2.12\n",
                             "qvRemLib library version:       1.2.12\n", "qvOcaLib library version:       1.2.12\n",
                             "qvCanLib library version:       1.2.12\n", "Carnit library version:            1.2.12\n",
                             "qvGui library version:          1.2.12\n", "qvSystemInfo library version:   1.2.12\n"})
        QVERIFY2(text.contains(QLatin1String(line)), line);
    // The computer report follows the blank line; without a hub the web update is undefined.
    const int blank = text.indexOf("\n\n");
    QVERIFY(blank > 0);
    QVERIFY(text.mid(blank + 2).startsWith(quorvel::SystemInfo::allInfos(false).left(20)));
    QVERIFY(text.endsWith("Update mode:       -1 = not defined\ndaysBetweenSearch: 0\n"));
}

// --- details-view definitions ---

void TestControllerServices::detailsPagesByProjectSettings_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<bool>("settingsReadable");
    QTest::addColumn<QStringList>("devicePages");
    QTest::addColumn<QStringList>("channelPages");
    const QStringList base = {"General", "Input gain", "Info", "Diagnostics", "Mains current limiter"};
    const QStringList channel = {"General", "EQ", "Levels", "Freq. gen.", "Stavik", "Diagnostics"};
    const QStringList withLm = {"General", "EQ", "Levels", "Freq. gen.", "LM", "Stavik", "Diagnostics"};
    QTest::newRow("all clear") << 0 << true << base << channel;
    QTest::newRow("AutoStandby and NV") << 0x30 << true << (base + QStringList{"AutoStandby", "NV"}) << channel;
    QTest::newRow("NV alone") << 0x20 << true << (base + QStringList{"NV"}) << channel;
    QTest::newRow("all set") << 0x3f << true
                             << QStringList{"General", "Input monitoring", "Input gain", "Fallback / Override", "Info",
                                            "Diagnostics", "Mains current limiter", "GPIOs", "AutoStandby", "NV"}
                             << withLm;
    QTest::newRow("settings unreadable") << 0x3f << false << base << withLm;
}

void TestControllerServices::detailsPagesByProjectSettings()
{
    QFETCH(int, bits);
    QFETCH(bool, settingsReadable);
    QFETCH(QStringList, devicePages);
    QFETCH(QStringList, channelPages);
    auto f = settingsReadable ? tovanFixture() : tovanFixture([](AController::Setup setup, QStringList *log) {
        return std::make_unique<NoSettingsController>(std::move(setup), log);
    });
    const quint16 id = addTovan(*f, 5, true);
    QVERIFY(id != 0);
    setDetailViews(*f, bits);
    CDeviceManager *manager = f->controller->deviceManager();

    GUI::CDeviceDetailsViewDefinition device;
    QVERIFY(manager->deviceDetailsViewDefinition(CDeviceKey(id), device));
    QCOMPARE(titles(device), devicePages);
    QCOMPARE(device.channelCount(), 4);
    QCOMPARE(device.deviceType(), quorvel::CoreLib::DeviceType::Tovan);
    for (const GUI::CPageInfo &page : device.pageInfos()) {
        QCOMPARE(page.pageType(), GUI::CPageInfo::PT_Device);
        QCOMPARE(page.targetKey(), CDeviceChannelKey(id, 0));
        QVERIFY(page.isEnabled());
    }
    if (bits == 0) {
        QList<int> ids;
        for (const GUI::CPageInfo &page : device.pageInfos())
            ids << page.pageId();
        QCOMPARE(ids, QList<int>({18, 20, 22, 23, 24}));
    }

    GUI::CChannelDetailsViewDefinition channel;
    QVERIFY(manager->channelDetailsViewDefinition(CDeviceChannelKey(id, 2), channel));
    QCOMPARE(titles(channel), channelPages);
    QCOMPARE(channel.channelNumber(), 2);
    for (const GUI::CPageInfo &page : channel.pageInfos()) {
        QCOMPARE(page.pageType(), GUI::CPageInfo::PT_Channel);
        QCOMPARE(page.targetKey(), CDeviceChannelKey(id, 2));
    }
    // The loudspeaker facts come from the driver's setup of the channel.
    quorvel::RemLib::RemoteDriver::CSpeakerSetupInfo setup;
    QVERIFY(f->controller->speakerSetupInfo(channel.speakerId(), setup));
    QCOMPARE(channel.speakerWayCount(), setup.wayCount());
    QCOMPARE(channel.isTVSetup(), setup.isTVSetup());
}

void TestControllerServices::detailsRefusals()
{
    auto f = tovanFixture();
    const quint16 id = addTovan(*f, 5, true);
    CDeviceManager *manager = f->controller->deviceManager();

    // An unknown device leaves the definition as it was.
    GUI::CDeviceDetailsViewDefinition device;
    device.setChannelCount(9);
    QVERIFY(!manager->deviceDetailsViewDefinition(CDeviceKey(quint16(id + 100)), device));
    QCOMPARE(device.channelCount(), 9);
    QVERIFY(device.pageInfos().isEmpty());

    for (int number : {0, 5}) {
        GUI::CChannelDetailsViewDefinition channel;
        QVERIFY2(!manager->channelDetailsViewDefinition(CDeviceChannelKey(id, number), channel),
                 qPrintable(QString::number(number)));
        QVERIFY(channel.pageInfos().isEmpty());
    }

    // An unknown loudspeaker setup: false, with what was read before it written.
    CDeviceChannelRecord named(CDeviceChannelRecord::M_ChannelName);
    named.setDeviceChannelId(CDeviceChannelKey(id, 3));
    QVERIFY(f->controller->getRecord(&named));
    QVERIFY(!named.channelName().isEmpty());
    quorvel::RemLib::RemoteDriver::CSpeakerSetupInfo unknown;
    unknown.setSpeakerId(65000);
    CDeviceChannelRecord speaker(0);
    speaker.setDeviceChannelId(CDeviceChannelKey(id, 3));
    speaker.setSpeakerSetup(&unknown);
    f->controller->currentProject()->dataSet().setRecord(speaker.uniqueId(), &speaker);
    GUI::CChannelDetailsViewDefinition channel;
    QVERIFY(!manager->channelDetailsViewDefinition(CDeviceChannelKey(id, 3), channel));
    QCOMPARE(channel.targetKey(), CDeviceChannelKey(id, 3));
    QCOMPARE(channel.deviceType(), quorvel::CoreLib::DeviceType::Tovan);
    QCOMPARE(channel.channelName(), named.channelName());
    QVERIFY(channel.pageInfos().isEmpty());
}

// --- pictures ---

void TestControllerServices::picturesAddedAndSwept()
{
    ControllerFixture f;
    CResourceManager *resources = f.controller->resourceManager();
    QVERIFY(resources);
    f.controller->setProjectModified(false);
    f.gui->log.clear();
    const quint64 shared = addPicture(f, "shared");
    QVERIFY(shared != 0);
    const QString sid = QString::number(shared);
    QCOMPARE(f.gui->log.filter(QRegularExpression("^gui:data\\w+ 12 ")),
             QStringList({"gui:dataAdded 12 " + sid + " ", "gui:dataChanged 12 " + sid + " 0xffffffffffff"}));
    QVERIFY(f.controller->isProjectModified());
    QCOMPARE(resources->pictureId("shared"), shared);
    const quint64 loose = addPicture(f, "loose");

    // One item shows it at night, another by day.
    addItem(f, 40, quorvel::Gui::RCT_Picture, 0, shared);
    addItem(f, 41, quorvel::Gui::RCT_Picture, shared, 0);
    addItem(f, 42, quorvel::Gui::RCT_Fader, 0, 0);
    // Removing a non-picture item still sweeps: the picture nobody shows goes.
    removeItem(f, 42);
    QCOMPARE(pictureIds(f), QList<quint64>({shared}));
    Q_UNUSED(loose);

    setItemPictures(f, 40, 0, 0);
    QCOMPARE(pictureIds(f), QList<quint64>({shared})); // still the day picture of 41
    f.gui->log.clear();
    setItemPictures(f, 41, 0, 0);
    QCOMPARE(pictureIds(f), QList<quint64>());
    QVERIFY(f.gui->log.contains("gui:dataRemoved 12 " + sid));

    // An unknown id: the warning, nothing announced, false.
    f.gui->log.clear();
    MessageCapture messages;
    QVERIFY(!resources->removePicture(777));
    QCOMPARE(messages.count(QtWarningMsg, "%s removing picture failed - uniqueId not available in file %s line %d.",
                            {"removePicture", "*"}),
             1);
    QVERIFY(f.gui->log.isEmpty());
}

void TestControllerServices::pictureRemovalClearsItems()
{
    ControllerFixture f;
    CResourceManager *resources = f.controller->resourceManager();
    const quint64 picture = addPicture(f, "logo");
    addItem(f, 50, quorvel::Gui::RCT_Picture, picture, picture);
    addItem(f, 51, quorvel::Gui::RCT_Picture, 0, picture);
    f.gui->log.clear();
    QVERIFY(resources->removePicture(picture));
    for (quint64 id : {50, 51}) {
        CRemoteControlRecord item(CRemoteControlRecord::VM_Extras);
        item.setUniqueId(QVariant::fromValue(id));
        QVERIFY(f.controller->getRecord(&item));
        QCOMPARE(item.pictureIdDayMode(), quint64(0));
        QCOMPARE(item.pictureIdNightMode(), quint64(0));
        QCOMPARE(f.gui->lines(QString("gui:dataChanged 11 %1 ").arg(id)).size(), 1);
    }
    const QString pid = QString::number(picture);
    QCOMPARE(f.gui->lines("gui:dataAboutToBeRemoved 12"), QStringList({"gui:dataAboutToBeRemoved 12 " + pid}));
    QCOMPARE(f.gui->lines("gui:dataRemoved 12"), QStringList({"gui:dataRemoved 12 " + pid}));
    QVERIFY(pictureIds(f).isEmpty());

    // A reset removes the pictures through the manager.
    addPicture(f, "again");
    f.controller->reset(0, 0);
    QVERIFY(pictureIds(f).isEmpty());
}

// --- firmware, service and project hooks ---

void TestControllerServices::firmwareLoadingStates_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("param");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("availability");
    QTest::addColumn<int>("progress");
    const auto row = [](const char *name, int state, int param, int action, int availability, int progress) {
        QTest::newRow(name) << state << param << action << availability << progress;
    };
    // The record starts offered for download (action 1, availability 1, progress 7).
    row("started", 1, 0, 2, 1, 0);
    row("running", 2, 55, 1, 1, 55);
    row("finished", 3, 0, 0, 0, 100);
    row("reset", 3, 1, 1, 1, 0);
    row("other state untouched", 0, 9, 1, 1, 7);
}

void TestControllerServices::firmwareLoadingStates()
{
    QFETCH(int, state);
    QFETCH(int, param);
    QFETCH(int, action);
    QFETCH(int, availability);
    QFETCH(int, progress);
    ServiceRig rig;
    const QString id = rig.addFirmware("2.1.0");
    CFirmwareRecord *record = rig.stored(id);
    QVERIFY(record);
    record->setAction(CFirmwareRecord::AS_DownloadOffered);
    record->setAvailability(CFirmwareRecord::AV_Download);
    record->setProgress(7);
    emit record->loadingStateChanged(GUI::LoadingState(state), id, param);
    QCOMPARE(int(record->action()), action);
    QCOMPARE(int(record->availability()), availability);
    QCOMPARE(record->progress(), progress);
    QCOMPARE(rig.loading, QStringList({QString("%1 0 %2 %3").arg(state).arg(id).arg(param)}));

    // An interface download is passed on only, as type 2.
    rig.loading.clear();
    rig.fixture->controller->onInterfaceFirmwareLoadingStateChanged(GUI::LS_Running, "box", 40);
    QCOMPARE(rig.loading, QStringList({"2 2 box 40"}));
}

void TestControllerServices::firmwareRecordsAddedOnceAndRemoved()
{
    ServiceRig rig;
    QSignalSpy added(rig.fixture->gui.get(), &AGuiInterface::amplifierFirmwareAdded);
    QSignalSpy removed(rig.fixture->gui.get(), &AGuiInterface::amplifierFirmwareRemoved);
    const QString id = rig.addFirmware("2.1.0");
    rig.addFirmware("2.1.0"); // the same id again
    rig.addFirmware("2.2.0");
    QCOMPARE(added.size(), 3);
    QCOMPARE(added.at(1).at(1).toInt(), 1);
    QCOMPARE(added.at(2).at(1).toInt(), 2);
    QPointer<CFirmwareRecord> record = rig.stored(id);
    emit record->loadingStateChanged(GUI::LS_Running, id, 10);
    QCOMPARE(rig.loading.size(), 1); // one connection, one handling

    // An error of the download is shown with its title.
    emit record->errorMsgDownload(id, "no route");
    QCOMPARE(rig.fixture->gui->messages.last(), QString("Web download|no route"));

    emit rig.firmware->amplifierFirmwareRemoved(id);
    QVERIFY(record.isNull()); // gone with its connections
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed.at(0).at(0).toString(), id);
    QCOMPARE(removed.at(0).at(1).toInt(), 1);

    // A download request of another type or table does nothing, with or without a record.
    rig.fixture->controller->onDownloadFirmwareNow(GUI::FT_Interface, id);
    rig.fixture->controller->onClickedInfoButton(GUI::TID_AmplifierPresets, id);
    rig.fixture->controller->onDownloadFirmwareNow(GUI::FT_Amplifier, "unknown");

    // A reset asks for the web update's list again, for the fresh project.
    rig.firmware->calls.clear();
    rig.fixture->controller->reset(0, 0);
    QCOMPARE(rig.firmware->calls, QStringList({"setAmplifierFirmwareProperties 0"}));
}

void TestControllerServices::servicePortsAnnounced()
{
    ServiceRig rig;
    CServicePortsRecord port;
    port.setPort("/dev/ttyUSB0");
    port.setUniqueId("/dev/ttyUSB0");
    rig.fixture->gui->log.clear();
    emit rig.ports->servicePortAdded(port);
    QStringList ids;
    QVERIFY(rig.fixture->controller->listValueRecordIdentifiers(DG_ServicePort, ids));
    QCOMPARE(ids, QStringList({"/dev/ttyUSB0"}));
    emit rig.ports->servicePortRemoved("/dev/ttyUSB0");
    ids.clear();
    rig.fixture->controller->listValueRecordIdentifiers(DG_ServicePort, ids);
    QVERIFY(ids.isEmpty());
    QCOMPARE(rig.fixture->gui->log.filter(QRegularExpression("^gui:data\\w+ 5 ")),
             QStringList({"gui:dataAdded 5 /dev/ttyUSB0 ", "gui:dataAboutToBeRemoved 5 /dev/ttyUSB0",
                          "gui:dataRemoved 5 /dev/ttyUSB0"}));
}

void TestControllerServices::serviceDispatchByGroup()
{
    ServiceRig rig;
    AController &c = *rig.fixture->controller;
    const QStringList a = {"1", "2"};
    const QStringList b = {"f"};
    QVERIFY(c.deviceFirmwareUpdate(DG_Device, a, b));
    QVERIFY(c.deviceFirmwareUpdate(DG_Interface, a, b));
    QVERIFY(c.deviceFirmwareUpdate(DG_ServicePort, a, b));
    QVERIFY(c.firmwareUpdatePossible(DG_Device, a, b));
    QVERIFY(c.firmwareUpdatePossible(DG_Interface, a, b));
    QVERIFY(c.firmwareUpdatePossible(DG_ServicePort, a, b));
    QCOMPARE(rig.runs->log, QStringList({"updateAmplifiers 1 1 1,2|f", "updateInterfaces 1,2|f",
                                         "updateServicePorts 1,2|f", "possibleAmplifiers 1,2|f",
                                         "possibleInterfaces 1,2|f", "possibleServicePorts 1,2|f"}));
    MessageCapture messages;
    QVERIFY(!c.deviceFirmwareUpdate(DataGroup(1), a, b));
    QVERIFY(!c.firmwareUpdatePossible(DataGroup(1), a, b));
    c.serviceFunctionRequest(DataGroup(1), a);
    c.serviceFunctionRequest(DG_Interface, a); // groups 0 and 7 only
    QCOMPARE(messages.texts(), QStringList({"AController::deviceFirmwareUpdate() is not expected to be called with dataGroup=1",
                                            "AController::firmwareUpdatePossible() is not expected to be called with dataGroup=1",
                                            "AController::serviceFunctionRequest() is not expected to be called with dataGroup=1",
                                            "AController::serviceFunctionRequest() is not expected to be called with dataGroup=2"}));
}

void TestControllerServices::projectQuestionsAndRecentProjects()
{
    FakeServiceRuns *runs = nullptr;
    ControllerFixture::Options options;
    options.adjustSetup = [&runs](AController::Setup &setup) {
        setup.managers.factories[MS_ServiceFunctions] = [&runs](CController *) {
            auto control = std::make_unique<FakeServiceRuns>();
            runs = control.get();
            return std::unique_ptr<QObject>(std::move(control));
        };
    };
    ControllerFixture f(options);
    f.controller->serviceFunctionRequest(DG_Device, {"3"});
    f.controller->serviceFunctionRequest(DG_ServicePort, {"/dev/ttyUSB0"});
    QCOMPARE(runs->log, QStringList({"serviceDevices 1 1 3", "servicePorts /dev/ttyUSB0"}));

    for (bool modified : {false, true}) {
        f.controller->setProjectModified(modified);
        AController::ResetProjectRejectCode code = AController::ResetProjectRejectCode(7);
        QCOMPARE(f.controller->isResetProjectPossible(code), !modified);
        QCOMPARE(code, modified ? AController::RPRC_Modified : AController::RPRC_None);
    }

    QSignalSpy added(f.controller.get(), &AController::mruProjectAdded);
    QSignalSpy removed(f.controller.get(), &AController::mruProjectRemoved);
    f.controller->onMRUProjectAdded("/p/a.tesk");
    f.controller->onMRUProjectRemoved("/p/b.tesk");
    QCOMPARE(added.size(), 1);
    QCOMPARE(added.at(0).at(0).toString(), QString("/p/a.tesk"));
    QCOMPARE(removed.at(0).at(0).toString(), QString("/p/b.tesk"));
}

// --- device record lists ---

void TestControllerServices::recordListChecks()
{
    auto f = tovanFixture();
    const quint16 d1 = addTovan(*f, 5, true);
    const quint16 d2 = addTovan(*f, 6, true);
    const quint16 outside = addTovan(*f, 7, false);
    const quint16 locked = addTovan(*f, 8, true);
    CDeviceRecord lock(CDeviceRecord::M_Flags);
    lock.setDeviceId(locked);
    QVERIFY(f->controller->getRecord(&lock));
    lock.setEditable(false);
    f->controller->currentProject()->dataSet().setRecord(lock.uniqueId(), &lock);

    CDeviceRecord renamedOutside = row(outside);
    renamedOutside.setName("x");
    CDeviceRecord renamedLocked = row(locked);
    renamedLocked.setName("x");
    CDeviceRecord otherModel = row(d1);
    otherModel.setModel(quorvel::CoreLib::DeviceType::Unknown);
    struct Case
    {
        const char *name;
        QList<CDeviceRecord> rows;
        QList<unsigned int> codes;
    };
    const Case cases[] = {
        {"known devices into the project", {intoProject(d1), intoProject(d2)}, {0x1, 0x1}},
        {"unknown device", {intoProject(999)}, {0x2}},
        {"one new id twice", {withRemId(d1, CRemId(2, 9)), withRemId(d2, CRemId(2, 9))}, {0x4, 0x4}},
        {"members of a device outside", {renamedOutside}, {0x8}},
        {"locked device", {renamedLocked}, {0x10}},
        {"model change", {otherModel}, {0x20}},
        {"several", {intoProject(d1), intoProject(999), otherModel}, {0x1, 0x2, 0x20}},
    };
    for (const Case &c : cases) {
        QList<DeviceEditReturnCodes> codes;
        unsigned int all = 0;
        for (unsigned int code : c.codes)
            all |= code;
        QCOMPARE(f->controller->checkDeviceRecordList(c.rows, &codes), all);
        QVERIFY2(codesOf(codes) == c.codes, c.name);
    }
    // Without a code list the check stops once the OR exceeds 1.
    QCOMPARE(f->controller->checkDeviceRecordList({intoProject(d1), intoProject(999), otherModel}, nullptr), 0x3u);
    // The editor's texts.
    QCOMPARE(QString(kDeviceEditTextNotEditable), QString("Error  %1: Device is locked for editing.\n"));
    QCOMPARE(QString(kDeviceEditTextModelChange),
             QString("Error  %1: Changing model of existing device is not supported.\n"));
}

void TestControllerServices::recordListRemIdPools_data()
{
    QTest::addColumn<int>("canRows");
    QTest::addColumn<int>("otherRows");
    QTest::addColumn<bool>("lastIsCan");
    QTest::addColumn<unsigned int>("lastCode");
    QTest::newRow("503 CAN ids") << 503 << 0 << true << 0u;
    QTest::newRow("all 504 CAN ids") << 504 << 0 << true << 0x40u;
    QTest::newRow("6299 ids") << 504 << 5795 << false << 0u;
    QTest::newRow("all 6300 ids") << 504 << 5796 << false << 0x40u;
}

void TestControllerServices::recordListRemIdPools()
{
    QFETCH(int, canRows);
    QFETCH(int, otherRows);
    QFETCH(bool, lastIsCan);
    QFETCH(unsigned int, lastCode);
    ControllerFixture f;
    // New devices put into the project, each with an id of its own; the row that carries the
    // last id is checked.
    QList<CDeviceRecord> rows;
    for (int i = 0; i < canRows + otherRows; ++i) {
        const int subnet = i < canRows ? i / 63 : 8 + (i - canRows) / 63;
        const int device = 1 + (i < canRows ? i % 63 : (i - canRows) % 63);
        CDeviceRecord r = withRemId(0, CRemId(quint8(subnet), quint8(device)));
        r.setInProject(true);
        rows.append(r);
    }
    QCOMPARE(rows.last().remId().isCanId(), lastIsCan);
    QList<DeviceEditReturnCodes> codes;
    f.controller->checkDeviceRecordList(rows, &codes);
    QCOMPARE(codes.size(), rows.size());
    QCOMPARE(unsigned(codes.last()), lastCode);
}

void TestControllerServices::recordListSwapsRemIds()
{
    auto f = tovanFixture([](AController::Setup setup, QStringList *log) {
        return std::make_unique<ModeLoggingController>(std::move(setup), log);
    });
    auto *controller = static_cast<ModeLoggingController *>(f->controller.get());
    const quint16 d1 = addTovan(*f, 5, true);
    const quint16 d2 = addTovan(*f, 6, true);
    appOpMode = AOM_Rehearse;
    appOnlineMode = AOOM_Online;
    f->oca->calls.clear();
    f->can->calls.clear();
    f->gui->log.clear();
    QVERIFY(controller->setDeviceRecordList({withRemId(d1, CRemId(1, 6)), withRemId(d2, CRemId(1, 5))}));
    QCOMPARE(remIdOf(*f, d1), CRemId(1, 6));
    QCOMPARE(remIdOf(*f, d2), CRemId(1, 5));
    // The remote library moved them likewise: d1 aside first, to the free id, then home.
    const QStringList moves = (f->can->calls + f->oca->calls).filter("replaceRemId");
    QCOMPARE(moves.size(), 3);
    QVERIFY2(moves.last().contains(CRemId(1, 6).toString()), qPrintable(moves.join(';')));
    // Held in mode 0 and Offline meanwhile; Tuning, then Online requested back.
    QCOMPARE(controller->requests.mid(0, 2), QStringList({"op 0", "op 2"}));
    const QStringList online = f->gui->lines("gui:appOnlineModeChanged");
    QVERIFY2(!online.isEmpty() && online.first() == "gui:appOnlineModeChanged 1 0", qPrintable(online.join(';')));
}

void TestControllerServices::recordListAddsOverOutsideDevice()
{
    auto f = tovanFixture();
    const quint16 outside = addTovan(*f, 7, false);
    f->oca->answers.insert(QStringLiteral("addDevice.id"), 40);
    f->can->answers.insert(QStringLiteral("addDevice.id"), 40);
    CDeviceRecord added = withRemId(0, CRemId(1, 7));
    added.setInProject(true);
    added.setModel(quorvel::CoreLib::DeviceType::Tovan);
    QVERIFY(f->controller->setDeviceRecordList({added}));
    CDeviceRecord gone;
    gone.setDeviceId(outside);
    QVERIFY(!f->controller->getRecord(&gone));
    const quint16 id = f->controller->deviceManager()->deviceId(CRemId(1, 7));
    QVERIFY(id != 0);
    CDeviceRecord now(CDeviceRecord::M_Flags);
    now.setDeviceId(id);
    QVERIFY(f->controller->getRecord(&now));
    QVERIFY(now.isInProject());
    QVERIFY(id != outside);
}

void TestControllerServices::recordListProgress()
{
    auto f = tovanFixture();
    const quint16 d1 = addTovan(*f, 5, true);
    const quint16 d2 = addTovan(*f, 6, true);
    CProgressHandler *progress = f->controller->progressHandler();
    QStringList seen;
    QObject::connect(f->gui.get(), &AGuiInterface::progressStart, f->gui.get(), [&] {
        CProgressInformation info;
        progress->progressInformation(info);
        seen << QString("%1|%2|%3..%4|%5").arg(info.title(), info.statusText()).arg(info.minValue()).arg(info.maxValue())
                    .arg(info.currentValue());
    });
    QVERIFY(f->controller->setDeviceRecordList({intoProject(d1), intoProject(d2)}));
    QCOMPARE(seen, QStringList({"Update project|Updating project information...|0..2|0"}));
    QCOMPARE(progress->progressState(), int(CProgressHandler::PS_Idle));

    // Inside a running progress: counting goes on from its value, and it keeps running.
    progress->setMaxValue(10);
    QVERIFY(progress->progressStart());
    progress->setCurrentValue(3);
    QVERIFY(f->controller->setDeviceRecordList({intoProject(d1), intoProject(d2)}));
    CProgressInformation info;
    progress->progressInformation(info);
    QCOMPARE(info.currentValue(), 5);
    QCOMPARE(progress->progressState(), int(CProgressHandler::PS_Running));
    progress->progressFinish(true);
}

void TestControllerServices::recordListRefusalsAndMends()
{
    auto f = tovanFixture();
    const quint16 d1 = addTovan(*f, 5, true);
    const quint16 d2 = addTovan(*f, 6, true);

    // In Show the user may not write: nothing changes.
    appOpMode = AOM_Show;
    QVERIFY(!f->controller->setDeviceRecordList({withRemId(d1, CRemId(2, 1))}));
    QCOMPARE(remIdOf(*f, d1), CRemId(1, 5));
    appOpMode = AOM_Edit;
    QVERIFY(!f->controller->setDeviceRecordList({intoProject(999)})); // refused by the check

    // A module that refuses the move: the record keeps its id, with the warning.
    for (FakeRemoteModule *module : {static_cast<FakeRemoteModule *>(f->can), static_cast<FakeRemoteModule *>(f->oca)})
        module->answers.insert(QStringLiteral("replaceRemId"), 2);
    {
        MessageCapture messages;
        QVERIFY(f->controller->setDeviceRecordList({withRemId(d1, CRemId(2, 1))}));
        QCOMPARE(remIdOf(*f, d1), CRemId(1, 5));
        QVERIFY2(messages.texts().join(';').contains(CRemId(1, 5).toString())
                     && messages.texts().join(';').contains(CRemId(2, 1).toString()),
                 qPrintable(messages.texts().join(';')));
    }
    for (FakeRemoteModule *module : {static_cast<FakeRemoteModule *>(f->can), static_cast<FakeRemoteModule *>(f->oca)})
        module->answers.remove(QStringLiteral("replaceRemId"));

    // A new device on the id of a project device, the id member unset: deferred once, then
    // dropped with a warning naming the id.
    CDeviceRecord onTaken = intoProject(0);
    onTaken.setRemId(CRemId(1, 6));
    onTaken.removeValidMembers(CDeviceRecord::M_RemId);
    const int before = f->controller->currentProject()->dataSet().deviceCount();
    MessageCapture messages;
    QVERIFY(f->controller->setDeviceRecordList({onTaken}));
    QCOMPARE(f->controller->currentProject()->dataSet().deviceCount(), before);
    QCOMPARE(messages.texts().filter(CRemId(1, 6).toString()).size(), 1);
    QCOMPARE(remIdOf(*f, d2), CRemId(1, 6));
}

// --- help ---

void TestControllerServices::helpPagesToOneViewer()
{
    ControllerFixture f;
    QTemporaryDir dir;
    ScriptedHelp help(f.controller.get(), writeFakeViewer(dir));
    const QString base = "qthelp://com.quorvel.software.tesk.en-EN/quorveldocs";
    QVERIFY(help.filePath().endsWith("/docs/tesk_manual_en-EN.qhc"));
    QCOMPARE(help.defaultPage(), base + "/qvHelpViewer.htm");
    help.showHelp(QString());
    QVERIFY(help.process());
    const qint64 pid = help.process()->processId();
    help.showHelp("/x.htm");
    help.showHelp("qthelp://other/y.htm");
    const QString log = dir.filePath("viewer.log");
    const QStringList expected = {"args -collectionFile " + help.filePath() + " -enableRemoteControl",
                                  "setSource " + base + "/qvHelpViewer.htm", "setSource " + base + "/x.htm",
                                  "setSource qthelp://other/y.htm"};
    QTRY_COMPARE_WITH_TIMEOUT(fileLines(log), expected, 10000);
    QCOMPARE(help.process()->processId(), pid); // one viewer for every request
}

void TestControllerServices::helpViewerStartsAgainAndColourMode()
{
    ControllerFixture f;
    QTemporaryDir dir;
    ScriptedHelp help(f.controller.get(), writeFakeViewer(dir));
    const QString log = dir.filePath("viewer.log");
    help.showHelp("/a.htm");
    QTRY_COMPARE_WITH_TIMEOUT(fileLines(log).size(), 2, 10000);
    // The user closes the viewer: the next request starts a new one, now in the day mode of
    // the application's style.
    auto *process = const_cast<QProcess *>(help.process());
    process->closeWriteChannel();
    QVERIFY(process->waitForFinished(10000));
    QApplication::setStyle(new quorvel::Gui::CQuorvelStyle(quorvel::Gui::CQuorvelStyle::CM_Day));
    help.showHelp("/b.htm");
    QTRY_COMPARE_WITH_TIMEOUT(fileLines(log).size(), 4, 10000);
    QVERIFY2(fileLines(log).at(2).endsWith("-enableRemoteControl -colorMode:day"), qPrintable(fileLines(log).at(2)));
    QApplication::setStyle(QStyleFactory::create("Fusion"));
}

void TestControllerServices::helpViewerErrors()
{
    ControllerFixture f;
    QTemporaryDir dir;
    {
        ScriptedHelp help(f.controller.get(), dir.filePath("no-such-viewer"));
        help.showHelp("/a.htm");
        QCOMPARE(f.gui->messages.size(), 1);
        QVERIFY2(f.gui->messages.first().startsWith("Help viewer|Error starting Help viewer.\n"),
                 qPrintable(f.gui->messages.first()));
        QVERIFY(f.gui->messages.first().size() > QString("Help viewer|Error starting Help viewer.\n").size());
    }
    ScriptedHelp help(f.controller.get(), writeFakeViewer(dir));
    help.setFilePath(QString());
    help.showHelp("/a.htm");
    QVERIFY(!help.process());
    QCOMPARE(f.gui->messages.size(), 1);
    // The slot's manager is the one the facade's requests reach.
    QVERIFY(qobject_cast<CHelpContentManager *>(f.controller->slotObject(MS_Help)));
}

void TestControllerServices::helpViewerProgram()
{
    // The real viewer on the built manual, offscreen, steered as the manager steers it.
    QProcess viewer;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    viewer.setProcessEnvironment(env);
    viewer.start(HELPVIEWER_PROGRAM, {"-collectionFile", HELP_COLLECTION, "-enableRemoteControl", "-colorMode:night"});
    QVERIFY(viewer.waitForStarted(10000));
    const QString base = "qthelp://com.quorvel.software.tesk.en-EN/quorveldocs";
    viewer.write(("setSource " + base + "/qvHelpViewer.htm\n").toUtf8());
    viewer.write(("setSource " + base + "/P7742_ToolBar_Home.htm\n").toUtf8());
    QString out;
    QTRY_VERIFY_WITH_TIMEOUT((out += QString::fromUtf8(viewer.readAllStandardOutput())).count('\n') >= 2, 20000);
    const QStringList lines = out.split('\n', Qt::SkipEmptyParts);
    QVERIFY2(lines.at(0).endsWith("/qvHelpViewer.htm Tesk help"), qPrintable(out));
    QVERIFY2(lines.at(1).endsWith("/P7742_ToolBar_Home.htm Tool bar: Home"), qPrintable(out));
    viewer.terminate();
    QVERIFY(viewer.waitForFinished(20000));
}

QTEST_MAIN(TestControllerServices)
#include "tst_controllerservices.moc"
