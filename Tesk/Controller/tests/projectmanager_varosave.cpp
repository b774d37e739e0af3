// Saving the connected amplifiers' settings into a device-settings file: batches, values that
// arrive or never do, the filter "All", Cancel and Ok, and a failing write; and what file
// devices give back when they go.
#include "tst_projectmanager.h"
#include "projectmanager_support.h"

#include "ControllerFixture.h"
#include "DeviceRoadSupport.h"

#include "CDeviceProperty.h"
#include "CRemoteDriver.h"
#include "Controller/CController.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CPropertyFilter.h"
#include "Controller/CProgressHandler.h"
#include "Controller/CProgressInformation.h"
#include "Controller/CProjectManager.h"
#include "Controller/CRemLib.h"
#include "Controller/FileManager/CFileManagerVaro.h"
#include "Controller/P7742Globals.h"
#include "DataModel/device.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/project.h"
#include "DataModel/interface.h"

#include <QDir>
#include <QDomDocument>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <csignal>

#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace P7742;
using namespace P7742::Controller;
using namespace P7742::DataModel;

namespace {

using VaroSaveKey = quorvel::CoreLib::DataTypes::CDevicePropertyKey;
const QString kVaroSaveProperty = QStringLiteral("Config_PotiLevel");
constexpr int kVaroSaveChannels = 4;

// Tovan amplifiers in the project, connected unless told otherwise; the "answering" ones
// report a value for each of their properties put under monitoring, a few milliseconds later,
// except for the silent keys. Each tick first notes the amplifiers the save reads.
struct VaroSaveRig
{
    std::unique_ptr<ControllerFixture> f;
    CProjectManager *projects = nullptr;
    FileManager::CFileManagerVaro *varo = nullptr;
    QList<quint16> ids;
    QSet<QString> silent;
    QList<QList<quint16>> batches;
    QTimer ticks;

    VaroSaveKey key(int amplifier, int channel) const { return VaroSaveKey(ids.at(amplifier), channel, kVaroSaveProperty); }

    void tick()
    {
        const QList<quint16> active = varo->activeDevices();
        if (!active.isEmpty() && (batches.isEmpty() || batches.last() != active))
            batches << active;
        // Only what is under monitoring now answers in this tick.
        QList<quorvel::RemLib::RemoteDriver::CDeviceProperty> answers;
        for (quint16 id : qAsConst(ids)) {
            for (int channel = 1; channel <= kVaroSaveChannels; ++channel) {
                const VaroSaveKey key(id, channel, kVaroSaveProperty);
                if (silent.contains(key.toString()))
                    continue;
                CDevicePropertyRecord stored(CDevicePropertyRecord::M_Flags);
                stored.setKey(key);
                if (!f->controller->getRecord(&stored) || stored.flags().testFlag(DPF_Loaded))
                    continue;
                quorvel::RemLib::RemoteDriver::CDeviceProperty value;
                value.setKey(key);
                value.setValue(-double(channel));
                answers << value;
            }
        }
        for (const auto &value : qAsConst(answers))
            emit f->controller->remLib()->devicePropertyChanged(value);
    }
};

std::unique_ptr<VaroSaveRig> varoSaveRig(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver, int amplifiers,
                                         bool connected = true)
{
    auto rig = std::make_unique<VaroSaveRig>();
    ControllerFixture::Options options;
    options.driver = driver;
    rig->f = std::make_unique<ControllerFixture>(options);
    ControllerFixture &f = *rig->f;
    answerAsAmplifier(f, 0xA7000707u, kVaroSaveChannels);
    for (int i = 0; i < amplifiers; ++i)
        rig->ids << addAmplifier(f, quorvel::CoreLib::DeviceType::Tovan, QStringLiteral("Amp"), 1, quint8(i + 1), true, 7);
    holdDevices(f);
    answerBoth(f, QStringLiteral("isDevicePropertySupported"), true);
    answerBoth(f, QStringLiteral("devicePropertyEx"), true);
    for (quint16 id : qAsConst(rig->ids)) {
        CDeviceRecord status(CDeviceRecord::M_Status | CDeviceRecord::M_Guid);
        status.setDeviceId(id);
        if (f.controller->getRecord(&status)) {
            status.setConnected(connected);
            status.setGuid(0xA7000707u);
            f.controller->setRecord(QVariant(uint(id)), &status);
        }
    }
    // The save reads exactly the filter's names: the test's own "All".
    f.controller->removeAmpPropertyFilter(QStringLiteral("All"), QString());
    f.controller->addAmpPropertyFilter(QStringLiteral("All"), { kVaroSaveProperty });
    rig->projects = f.controller->projectManager();
    rig->varo = rig->projects->deviceSettings();
    rig->varo->setSavingIntervals(10, 100);
    // Online, a value is loaded only once the amplifier reports it.
    appOnlineMode = AOOM_Online;
    QObject::connect(&rig->ticks, &QTimer::timeout, &rig->ticks, [r = rig.get()] { r->tick(); });
    rig->ticks.start(5);
    return rig;
}

// A controller on the driver to open device-settings files into: amplifiers answer as the
// save's, every property is supported, added devices get the ids first, first + 1, ...
std::unique_ptr<ControllerFixture> varoFileDeviceFixture(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver, int first)
{
    ControllerFixture::Options options;
    options.driver = driver;
    auto f = std::make_unique<ControllerFixture>(options);
    answerAsAmplifier(*f, 0xA7000707u, kVaroSaveChannels);
    holdDevices(*f);
    answerBoth(*f, QStringLiteral("isDevicePropertySupported"), true);
    projectManagerTestCountIds(*f, first);
    return f;
}

// The file's DEVICE elements as "subnet.number:value,value,..." (values of the OBJECTs in
// document order); "no file" when there is none.
QStringList varoSaveFileDevices(const QString &path)
{
    QFile file(path);
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
        return { QStringLiteral("no file") };
    QStringList devices;
    const QDomNodeList nodes = document.documentElement().firstChild().childNodes();
    for (int i = 0; i < nodes.count(); ++i) {
        const QDomElement device = nodes.at(i).toElement();
        QStringList values;
        const QDomNodeList objects = device.firstChild().childNodes();
        for (int k = 0; k < objects.count(); ++k)
            values << objects.at(k).toElement().attribute(QStringLiteral("Value"));
        values.sort(); // neither the OBJECTs nor the DEVICEs have an order
        devices << QStringLiteral("%1.%2:%3")
                       .arg(device.attribute(QStringLiteral("Subnet")), device.attribute(QStringLiteral("DeviceId")),
                            values.join(QLatin1Char(',')));
    }
    devices.sort();
    return devices;
}

// Keys put under monitoring by the modules and not taken out again.
QStringList varoSaveStillMonitored(const ControllerFixture &f)
{
    QHash<QString, int> count;
    static const QRegularExpression call(QStringLiteral("^monitorDeviceProperty\\((true|false), *(.*)\\)$"));
    for (const QStringList *calls : { &f.can->calls, &f.oca->calls }) {
        for (const QString &line : *calls) {
            const QRegularExpressionMatch m = call.match(line);
            if (m.hasMatch())
                count[m.captured(2)] += m.captured(1) == QLatin1String("true") ? 1 : -1;
        }
    }
    QStringList held;
    for (auto it = count.cbegin(); it != count.cend(); ++it) {
        if (it.value() > 0 && it.key().contains(kVaroSaveProperty))
            held << it.key();
    }
    return held;
}

CProgressInformation varoSaveProgress(const ControllerFixture &f)
{
    CProgressInformation info;
    f.controller->progressHandler()->progressInformation(info);
    return info;
}

} // namespace

TestProjectManager::TestProjectManager() = default;
TestProjectManager::~TestProjectManager() = default;

quorvel::RemLib::RemoteDriver::CRemoteDriver *TestProjectManager::driver()
{
    if (!m_driver && !ControllerFixture::placeDriverDatabase(QStringLiteral(SHIPPING_DB)).isEmpty())
        m_driver = std::make_unique<quorvel::RemLib::RemoteDriver::CRemoteDriver>();
    return m_driver.get();
}

void TestProjectManager::cleanupTestCase()
{
    m_driver.reset();
}

void TestProjectManager::varoSaveByCase_data()
{
    QTest::addColumn<int>("amplifiers");
    QTest::addColumn<QString>("setup");      // "guid0": the last amplifier has GUID 0; "nofilter"; "silent"; "unfit"; "gone"
    QTest::addColumn<QString>("batches");    // amplifier counts of the batches read
    QTest::addColumn<QStringList>("devices"); // the file's DEVICE elements
    QTest::addColumn<QString>("message");    // empty: the Ok step

    const QString all = QStringLiteral("-1,-2,-3,-4");
    QStringList seven;
    for (int i = 1; i <= 7; ++i)
        seven << QStringLiteral("1.%1:%2").arg(i).arg(all);
    // GUID 0 is no supported firmware: that amplifier is not taken.
    QTest::newRow("seven in two batches, one without GUID")
        << 8 << QStringLiteral("guid0") << QStringLiteral("5,2") << seven << QString();
    QTest::newRow("no filter All: empty OBJECTS")
        << 2 << QStringLiteral("nofilter") << QString() << QStringList({ "1.1:", "1.2:" }) << QString();
    QTest::newRow("a silent property is given up")
        << 2 << QStringLiteral("silent") << QStringLiteral("2") << QStringList({ "1.1:-1,-2,-3", "1.2:" + all })
        << QStringLiteral("Error saving file|At least one device property was not responding.\nSaved data might be incomplete.");
    // The second amplifier's record goes while its batch still waits for a value (the batch
    // then reads one).
    QTest::newRow("a device goes while it is read")
        << 2 << QStringLiteral("gone") << QStringLiteral("2,1") << QStringList({ "1.1:" + all })
        << QStringLiteral("Error saving file|At least one device was not responding.\nSaved data might be incomplete.");
    QTest::newRow("none qualifies: no file")
        << 3 << QStringLiteral("unfit") << QString() << QStringList({ "no file" })
        << QStringLiteral("Error saving file|No device available for saving.");
}

void TestProjectManager::varoSaveByCase()
{
    QFETCH(int, amplifiers);
    QFETCH(QString, setup);
    QFETCH(QString, batches);
    QFETCH(QStringList, devices);
    QFETCH(QString, message);
    QVERIFY(driver());
    auto rig = varoSaveRig(driver(), amplifiers);
    ControllerFixture &f = *rig->f;
    if (setup == QLatin1String("guid0")) {
        CDeviceRecord guid(CDeviceRecord::M_Guid);
        guid.setGuid(0);
        f.controller->setRecord(QVariant(uint(rig->ids.last())), &guid);
    } else if (setup == QLatin1String("nofilter")) {
        f.controller->removeAmpPropertyFilter(QStringLiteral("All"), QString());
    } else if (setup == QLatin1String("silent")) {
        rig->silent << rig->key(0, 4).toString();
    } else if (setup == QLatin1String("gone")) {
        rig->silent << rig->key(1, 1).toString();
    } else if (setup == QLatin1String("unfit")) {
        // Not connected, disabled, a file device.
        CDeviceRecord off(CDeviceRecord::M_Status);
        off.setDeviceId(rig->ids.at(0));
        QVERIFY(f.controller->getRecord(&off));
        off.setConnected(false);
        f.controller->setRecord(QVariant(uint(rig->ids.at(0))), &off);
        CDeviceRecord disabled(CDeviceRecord::M_Flags);
        disabled.setDeviceId(rig->ids.at(1));
        QVERIFY(f.controller->getRecord(&disabled));
        disabled.setEnabled(false);
        f.controller->setRecord(QVariant(uint(rig->ids.at(1))), &disabled);
        CDeviceRecord file(CDeviceRecord::M_Flags);
        file.setDeviceId(rig->ids.at(2));
        QVERIFY(f.controller->getRecord(&file));
        file.setFileDevice(true);
        f.controller->setRecord(QVariant(uint(rig->ids.at(2))), &file);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rack.varo"));
    f.gui->messages.clear();
    QCOMPARE(rig->projects->saveDeviceProperties(path), int(CProjectManager::R_Ok));
    QCOMPARE(rig->projects->mruDeviceProperties(), path);
    if (setup == QLatin1String("gone")) {
        QTRY_COMPARE_WITH_TIMEOUT(rig->varo->activeDevices().size(), 2, 5000);
        QVERIFY(rig->projects->currentProject()->dataSet().removeRecord(DG_Device, QVariant(uint(rig->ids.at(1)))));
    }
    QTRY_VERIFY_WITH_TIMEOUT(!rig->varo->isSaving(), 10000);

    QStringList counts;
    for (const QList<quint16> &batch : qAsConst(rig->batches))
        counts << QString::number(batch.size());
    QCOMPARE(counts.join(QLatin1Char(',')), batches);
    QCOMPARE(varoSaveFileDevices(path), devices);
    QCOMPARE(f.gui->messages.join(QLatin1Char('\n')), message);
    const CProgressInformation info = varoSaveProgress(f);
    if (message.isEmpty()) {
        // The Ok step: the dialog stays until the user accepts.
        QCOMPARE(f.controller->progressHandler()->progressState(), int(CProgressHandler::PS_Running));
        QCOMPARE(info.statusText(), QStringLiteral("Completed successfully."));
        QCOMPARE(info.acceptButtonState(), BS_Enabled);
        QCOMPARE(info.abortButtonState(), BS_Hidden);
        f.controller->progressHandler()->progressAccept();
    }
    QCOMPARE(f.controller->progressHandler()->progressState(), int(CProgressHandler::PS_Idle));
    QCOMPARE(varoSaveStillMonitored(f), QStringList());
}

// Cancel gives all monitoring back and writes nothing, also for a save started again while
// the first one still reads (it replaces the first: one Cancel ends it, once).
void TestProjectManager::varoSaveCancelWritesNothing_data()
{
    QTest::addColumn<bool>("restarted");
    QTest::newRow("one save") << false;
    QTest::newRow("a second save while the first reads") << true;
}

void TestProjectManager::varoSaveCancelWritesNothing()
{
    QFETCH(bool, restarted);
    QVERIFY(driver());
    auto rig = varoSaveRig(driver(), 2);
    ControllerFixture &f = *rig->f;
    rig->silent << rig->key(1, 1).toString();
    QTemporaryDir dir;
    const QStringList paths = { dir.filePath(QStringLiteral("first.varo")), dir.filePath(QStringLiteral("second.varo")) };
    for (int i = 0; i < (restarted ? 2 : 1); ++i) {
        QCOMPARE(rig->projects->saveDeviceProperties(paths.at(i)), int(CProjectManager::R_Ok));
        QTRY_COMPARE_WITH_TIMEOUT(rig->varo->activeDevices().size(), 2, 5000);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!varoSaveStillMonitored(f).isEmpty(), 5000);
    QSignalSpy finishes(f.controller->gui(), &AGuiInterface::progressFinish);
    f.controller->progressHandler()->progressAbort();
    QCOMPARE(finishes.count(), 1);
    QVERIFY(!rig->varo->isSaving());
    QVERIFY(rig->varo->activeDevices().isEmpty());
    QCOMPARE(varoSaveStillMonitored(f), QStringList());
    QCOMPARE(f.controller->progressHandler()->progressState(), int(CProgressHandler::PS_Idle));
    // No cycle is left that could write a file later.
    for (const QTimer *timer : rig->varo->findChildren<QTimer *>())
        QVERIFY(!timer->isActive());
    for (const QString &path : paths)
        QVERIFY(!QFileInfo::exists(path));
    QVERIFY(f.gui->messages.isEmpty());
}

// The write goes through a save file: a write that fails keeps the previous file whole, also
// as root (the file-size limit holds for every user).
void TestProjectManager::varoSaveFailingWriteKeepsTheOldFile()
{
    QVERIFY(driver());
    auto rig = varoSaveRig(driver(), 1);
    ControllerFixture &f = *rig->f;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rack.varo"));
    const QByteArray previous = "<VAROFILE/>\n";
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(previous) == previous.size());
    }
    rlimit before {};
    QVERIFY(::getrlimit(RLIMIT_FSIZE, &before) == 0);
    const auto restore = [&before] { ::setrlimit(RLIMIT_FSIZE, &before); };
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the file's own write runs under the limit: it starts with the status text.
    connect(f.controller->gui(), &AGuiInterface::progressUpdate, this, [&] {
        if (varoSaveProgress(f).statusText() == QLatin1String("Writing data to file...")) {
            rlimit small = before;
            small.rlim_cur = 64;
            ::setrlimit(RLIMIT_FSIZE, &small);
        }
    });
    connect(f.controller->gui(), &AGuiInterface::displayMessage, this, restore, Qt::DirectConnection);
    QCOMPARE(rig->projects->saveDeviceProperties(path), int(CProjectManager::R_Ok));
    QTRY_VERIFY_WITH_TIMEOUT(!rig->varo->isSaving(), 10000);
    restore();
    std::signal(SIGXFSZ, oldHandler);
    QCOMPARE(f.gui->messages, QStringList({ QStringLiteral("Error saving file|Failed to write device information to "
                                                           "specified file.\nPossible reasons might be insufficient "
                                                           "privileges or missing disk space.") }));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), previous);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({ QStringLiteral("rack.varo") }));
    QCOMPARE(f.controller->progressHandler()->progressState(), int(CProgressHandler::PS_Idle));
}

// A file device's properties carry the file's values, loaded, except the remote id's two
// properties, which show the remote id the device was added under.
void TestProjectManager::varoOpenWritesTheFileValues()
{
    QVERIFY(driver());
    const auto fixture = varoFileDeviceFixture(driver(), 12);
    ControllerFixture &f = *fixture;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("values.varo"));
    const QString object = QStringLiteral("<OBJECT Name=\"%1\" DispName=\"x\" Address=\"1\" RecNo=\"0\" ChannelNo=\"%2\""
                                          " Value=\"%3\" Unit=\"\" Flags=\"0\"/>");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><VAROFILE><DEVICES>"
                                  "<DEVICE Subnet=\"1\" DeviceId=\"2\" Name=\"Tovan\" Channels=\"4\" GUID=\"a7000707\"><OBJECTS>"
                                  "%1%2%3</OBJECTS></DEVICE></DEVICES></VAROFILE>")
                       .arg(object.arg(QStringLiteral("Settings_DeviceId")).arg(0).arg(55),
                            object.arg(QStringLiteral("Settings_SubNet")).arg(0).arg(9),
                            object.arg(kVaroSaveProperty).arg(2).arg(QStringLiteral("-7.5")))
                       .toUtf8());
    }
    QCOMPARE(f.controller->projectManager()->openDeviceProperties(path), int(CProjectManager::R_Ok));
    const QList<quint16> devices = f.controller->projectManager()->deviceSettings()->fileDevices();
    QCOMPARE(devices.size(), 1);
    QStringList values;
    for (const VaroSaveKey &key : { VaroSaveKey(devices.first(), 0, QStringLiteral("Settings_DeviceId")),
                                    VaroSaveKey(devices.first(), 0, QStringLiteral("Settings_SubNet")),
                                    VaroSaveKey(devices.first(), 2, kVaroSaveProperty) }) {
        CDevicePropertyRecord record(CDevicePropertyRecord::M_Value | CDevicePropertyRecord::M_Flags);
        record.setKey(key);
        QVERIFY2(f.controller->getRecord(&record), qPrintable(key.toString()));
        values << QStringLiteral("%1=%2%3").arg(key.propertyName(), record.value().toString(),
                                                 record.flags().testFlag(DPF_Loaded) ? QString() : QStringLiteral(" (not loaded)"));
    }
    QCOMPARE(values, QStringList({ "Settings_DeviceId=2", "Settings_SubNet=1", "Config_PotiLevel=-7.5" }));
}

// A file device goes when a real amplifier takes its remote id or when its interface is closed
// (no longer marked for open): it is editable again and its monitoring is given back; only a
// device that is then neither found nor connected starts the timeout removal, and only a
// replacement brings the message.
void TestProjectManager::varoFileDeviceGoes_data()
{
    QTest::addColumn<bool>("closeInterface");
    QTest::newRow("replaced by a real device") << false;
    QTest::newRow("interface closed") << true;
}

void TestProjectManager::varoFileDeviceGoes()
{
    QFETCH(bool, closeInterface);
    QVERIFY(driver());
    const auto fixture = varoFileDeviceFixture(driver(), 12);
    ControllerFixture &f = *fixture;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rack.varo"));
    const QString object = QStringLiteral("<OBJECT Name=\"%1\" DispName=\"x\" Address=\"1\" RecNo=\"0\" ChannelNo=\"2\""
                                          " Value=\"-3\" Unit=\"\" Flags=\"0\"/>").arg(kVaroSaveProperty);
    QVERIFY(projectManagerTestWrite(path, QStringLiteral("<VAROFILE><DEVICES>"
                                                         "<DEVICE Subnet=\"1\" DeviceId=\"2\" Name=\"Tovan\" Channels=\"4\" GUID=\"a7000707\">"
                                                         "<OBJECTS>%1</OBJECTS></DEVICE></DEVICES></VAROFILE>")
                                                  .arg(object)
                                                  .toUtf8()));
    FileManager::CFileManagerVaro *varo = f.controller->projectManager()->deviceSettings();
    QCOMPARE(f.controller->projectManager()->openDeviceProperties(path), int(CProjectManager::R_Ok));
    QCOMPARE(varo->fileDevices().size(), 1);
    const quint16 id = varo->fileDevices().first();
    QCOMPARE(varoSaveStillMonitored(f).size(), 1);
    CDeviceManager *devices = f.controller->deviceManager();
    devices->stopDeviceTimeoutRemovalTimer();
    f.gui->messages.clear();

    if (closeInterface) {
        CInterfaceRecord ifc(0x20000ULL);
        ifc.setUniqueId(QStringLiteral("rack.varo"));
        ifc.setMarkedForOpen(false);
        f.controller->setRecord(QStringLiteral("rack.varo"), &ifc);
    } else {
        CDeviceRecord found(CDeviceRecord::M_Status);
        found.setDeviceId(id);
        QVERIFY(f.controller->getRecord(&found));
        found.setFound(true);
        f.controller->setRecord(QVariant(uint(id)), &found);
    }
    QVERIFY(varo->fileDevices().isEmpty());
    QCOMPARE(varo->fileInterfaceId(QStringLiteral("rack.varo")), 0);
    CInterfaceRecord ifc;
    QVERIFY(!projectManagerTestInterface(f.controller.get(), QStringLiteral("rack.varo"), ifc));
    QCOMPARE(varoSaveStillMonitored(f), QStringList());
    CDeviceRecord after(CDeviceRecord::M_Flags);
    after.setDeviceId(id);
    QVERIFY(f.controller->getRecord(&after));
    QVERIFY(!after.isFileDevice());
    QVERIFY(after.isEditable());
    QCOMPARE(devices->isDeviceTimeoutRemovalTimerRunning(), closeInterface);
    if (!closeInterface) {
        QVERIFY(f.gui->messages.isEmpty()); // 250 ms later
        QTRY_COMPARE_WITH_TIMEOUT(f.gui->messages.size(), 1, 5000);
        QVERIFY(f.gui->messages.at(0).startsWith(QLatin1String("File device replaced.|")));
    } else {
        QVERIFY(f.gui->messages.isEmpty());
    }
}

// A found report for a file device whose record cannot be read releases nothing and shows no
// message; a readable report for another file device, made after it, shows its one message
// (the first one's would have come before it).
void TestProjectManager::varoUnreadableFoundReportShowsNothing()
{
    ControllerFixture f;
    CProjectManager *projects = f.controller->projectManager();
    FileManager::CFileManagerVaro *varo = projects->deviceSettings();
    projectManagerTestCountIds(f, 10);
    QTemporaryDir dir;
    const QString path = projectManagerTestVaroFile(dir.filePath(QStringLiteral("rack.varo")), { { 1, 2 }, { 1, 3 } });
    QCOMPARE(projects->openDeviceProperties(path), int(CProjectManager::R_Ok));
    QList<quint16> ids = varo->fileDevices();
    std::sort(ids.begin(), ids.end());
    QCOMPARE(ids.size(), 2);
    f.gui->messages.clear();

    QVERIFY(projects->currentProject()->dataSet().removeRecord(DG_Device, QVariant(uint(ids.at(0)))));
    // The status-change bits a found report carries.
    f.controller->emitDataChanged(DT_Device, QVariant(uint(ids.at(0))), (1ULL << 48) | (1ULL << 49));
    QCOMPARE(varo->fileDevices().size(), 2);

    CDeviceRecord found(CDeviceRecord::M_Status);
    found.setDeviceId(ids.at(1));
    QVERIFY(f.controller->getRecord(&found));
    found.setFound(true);
    f.controller->setRecord(QVariant(uint(ids.at(1))), &found);
    QCOMPARE(varo->fileDevices(), QList<quint16>{ ids.at(0) });
    QTRY_VERIFY_WITH_TIMEOUT(!f.gui->messages.isEmpty(), 5000);
    QCOMPARE(f.gui->messages.size(), 1);
    QVERIFY(f.gui->messages.at(0).startsWith(QLatin1String("File device replaced.|")));
}

// The values the save writes come back through the frame's reading and through the open:
// per OBJECT its property, channel and value; as file devices, loaded properties of these values.
void TestProjectManager::varoSavedValuesReadBack()
{
    QVERIFY(driver());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rack.varo"));
    {
        auto rig = varoSaveRig(driver(), 2);
        QCOMPARE(rig->projects->saveDeviceProperties(path), int(CProjectManager::R_Ok));
        QTRY_VERIFY_WITH_TIMEOUT(!rig->varo->isSaving(), 10000);
        QVERIFY2(rig->f->gui->messages.isEmpty(), qPrintable(rig->f->gui->messages.join(QLatin1Char('\n'))));
    }
    QStringList expected;
    for (int device = 1; device <= 2; ++device)
        for (int channel = 1; channel <= kVaroSaveChannels; ++channel)
            expected << QStringLiteral("1.%1 %2/%3=%4").arg(device).arg(kVaroSaveProperty).arg(channel).arg(-channel);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QDomDocument document;
    QDomNode list;
    QVERIFY(FileManager::CFileManagerVaro::parseVaroDocument(file, document, list));
    QStringList framed;
    for (const FileManager::CFileManagerVaro::FileDevice &read : FileManager::CFileManagerVaro::readFileDevices(list)) {
        QCOMPARE(quint32(read.device.guid()), 0xA7000707u);
        for (CDevicePropertyRecord property : read.properties)
            framed << QStringLiteral("%1.%2 %3/%4=%5")
                          .arg(read.device.remId().subnet()).arg(read.device.remId().device())
                          .arg(property.key().propertyName()).arg(property.key().channelNumber())
                          .arg(property.value().toString());
    }
    framed.sort();
    QCOMPARE(framed, expected);

    const auto fixture = varoFileDeviceFixture(driver(), 20);
    ControllerFixture &f = *fixture;
    QCOMPARE(f.controller->projectManager()->openDeviceProperties(path), int(CProjectManager::R_Ok));
    QStringList opened;
    for (quint16 id : f.controller->projectManager()->deviceSettings()->fileDevices()) {
        CDeviceRecord device(CDeviceRecord::M_RemId);
        device.setDeviceId(id);
        QVERIFY(f.controller->getRecord(&device));
        for (int channel = 1; channel <= kVaroSaveChannels; ++channel) {
            CDevicePropertyRecord record(CDevicePropertyRecord::M_Value | CDevicePropertyRecord::M_Flags);
            record.setKey(VaroSaveKey(id, channel, kVaroSaveProperty));
            QVERIFY(f.controller->getRecord(&record));
            QVERIFY(record.flags().testFlag(DPF_Loaded));
            opened << QStringLiteral("%1.%2 %3/%4=%5")
                          .arg(device.remId().subnet()).arg(device.remId().device())
                          .arg(kVaroSaveProperty).arg(channel).arg(record.value().toString());
        }
    }
    opened.sort();
    QCOMPARE(opened, expected);
}

// A folder without write permission over a writable file: the file is written in place. Root
// obeys the permission bits once its override is off (for this thread, where the save runs).
void TestProjectManager::varoSaveIntoAClosedFolder()
{
    QVERIFY(driver());
    auto rig = varoSaveRig(driver(), 1);
    ControllerFixture &f = *rig->f;
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("closed"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/rack.varo");
    QVERIFY(projectManagerTestWrite(path, "<VAROFILE/>\n"));
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
    __user_cap_data_struct caps[2] {};
    QVERIFY(::syscall(SYS_capget, &header, caps) == 0);
    const __user_cap_data_struct held[2] = { caps[0], caps[1] };
    caps[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    QVERIFY(::syscall(SYS_capset, &header, caps) == 0);
    const auto restore = qScopeGuard([&] {
        ::syscall(SYS_capset, &header, held);
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });
    QVERIFY(!QFile(folder + QStringLiteral("/probe")).open(QIODevice::WriteOnly));

    QCOMPARE(rig->projects->saveDeviceProperties(path), int(CProjectManager::R_Ok));
    QTRY_VERIFY_WITH_TIMEOUT(!rig->varo->isSaving(), 10000);
    QVERIFY2(f.gui->messages.isEmpty(), qPrintable(f.gui->messages.join(QLatin1Char('\n'))));
    QCOMPARE(varoSaveFileDevices(path), QStringList({ "1.1:-1,-2,-3,-4" }));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList({ QStringLiteral("rack.varo") }));
    f.controller->progressHandler()->progressAccept();
}
