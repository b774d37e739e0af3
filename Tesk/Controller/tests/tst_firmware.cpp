// Firmware version numbers, the firmware list (local search, web list, merge), the project's
// firmware records kept in step with it, and the firmware update control with its OCA road
// and the road through the update tool, on a real working project.
#include "ControllerFixture.h"
#include "Controller/CFirmwareCtrl.h"
#include "Controller/CFirmwareUpdateCtrl.h"
#include "DataModel/device.h"
#include "CDeviceInfo.h"
#include "macHelpers/MacHelpers.h"
#include "FirmwareRoadScripts.h"
#include "deviceService/CFwUpdateDescriptor.h"
#include "DataModel/serviceData.h"
#include "CanDevice/CCanDeviceAddress.h"
#include "power/CPowerMgmt.h"
#include "Controller/CFwVersion.h"
#include "Controller/WebUpdate/CFirmwareUpdateManager.h"
#include "DataModel/firmwareRecord.h"
#include "DataModel/project.h"
#include "DataModel/serviceData.h"
#include "MessageCapture.h"
#include "webUpdate/CDownloadProperty.h"
#include "webUpdate/CWebUpdateManager.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QElapsedTimer>
#include <QSettings>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace P7742;
using namespace P7742::Controller;
using P7742::Controller::WebUpdate::CFirmwareUpdateManager;
using P7742::DataModel::CFirmwareRecord;
using quorvel::CoreLib::WebUpdate::CDownloadProperty;
using quorvel::CoreLib::WebUpdate::CWebUpdateManager;
using quorvel::CoreLib::WebUpdate::LocationLocal;
using quorvel::CoreLib::WebUpdate::LocationWeb;

namespace {

const QString kCheck = QStringLiteral("Check for updates recommended.");
const QDateTime kNow(QDate(2025, 3, 1), QTime(14, 5, 9));

bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QByteArray descriptor(const QString &type, const QString &version, const QString &notes = QString())
{
    QString xml = QStringLiteral("<LOADER DEVICETYPE=\"%1\" VERSION=\"%2\">").arg(type, version);
    if (!notes.isNull())
        xml += QStringLiteral("<RELEASENOTES FILE=\"%1\"/>").arg(notes);
    return (xml + QStringLiteral("</LOADER>")).toUtf8();
}

// A firmware folder and a web update client whose last search lies a given number of days
// back, with the manager on both and on a fixed "now".
struct ListRig
{
    QTemporaryDir dir;
    CWebUpdateManager client;
    CFirmwareUpdateManager manager;
    std::unique_ptr<QSignalSpy> changed;

    explicit ListRig(int daysSinceSearch = 31)
    {
        client.setLastWebSearch(kNow.addDays(-daysSinceSearch));
        manager.setWebUpdateManager(&client);
        manager.setClock([] { return kNow; });
        manager.setLocalFirmwarePath(folder());
        changed = std::make_unique<QSignalSpy>(&manager, &CFirmwareUpdateManager::firmwareListChanged);
    }
    QString folder() const { return dir.path() + QStringLiteral("/fw"); }
    bool addLocal(const QString &sub, const QString &type, const QString &version, const QString &notes = QString())
    {
        return writeFile(folder() + '/' + sub + QStringLiteral("/d.update"), descriptor(type, version, notes));
    }
    // The web description with the given <device> elements in its firmware section.
    bool offer(const QString &devices)
    {
        const QString path = dir.path() + QStringLiteral("/web.xml");
        client.setUpdateFilePath(path);
        return writeFile(path, QStringLiteral("<qvWebUpdate><section name=\"firmware\">%1</section></qvWebUpdate>")
                                   .arg(devices)
                                   .toUtf8());
    }
    // "name version location notice" per entry, in list order.
    QStringList entries() const
    {
        QStringList out;
        for (const CDownloadProperty *e : manager.firmwareList())
            out << QStringLiteral("%1 %2 %3 %4").arg(e->m_name, e->m_version).arg(int(e->m_location)).arg(e->m_notice);
        return out;
    }
    // The signals since the last call.
    int takeSignals()
    {
        const int count = changed->count();
        changed->clear();
        return count;
    }
};

QString webDevice(const QString &name, const QString &version, const QString &notice = QString())
{
    return QStringLiteral("<device name=\"%1\"><version>%2</version><fileUrl>http://192.0.2.1/%1.zip</fileUrl>"
                          "<infoUrl>http://192.0.2.1/%1.pdf</infoUrl><notice>%3</notice></device>")
        .arg(name, version, notice);
}

} // namespace

class TestFirmware : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void versionParsing_data();
    void versionParsing();
    void versionOrder();

    void localSearchTakesOnlyGoodSubFolders();
    void webListKeepsTheEightNames();
    void mergeCases();
    void missingOrEmptyFolder();
    void checkForUpdatesAfterMoreThanTheDays_data();
    void checkForUpdatesAfterMoreThanTheDays();

    void recordsFollowTheList();
    void runningDownloadKeepsItsState();
    void webEntryTurnedLocalKeepsItsRecord();
    void recordLookupAndNoProject();

    void possibility_data();
    void possibility();
    void requestsWithoutRoadStillAnswer();
    void ocaRoadTableNoticeAndStart_data();
    void ocaRoadTableNoticeAndStart();
    void ocaFinishRows_data();
    void ocaFinishRows();
    void ocaCancelRestartAndSleepBalance();
    void versionRules_data();
    void versionRules();
    void toolMessages_data();
    void toolMessages();
    void toolStart();

    void canRoadRuns_data();
    void canRoadRuns();
    void canKeyListFailsThenOca();
    void canReports();
    void canCancelInEachState_data();
    void canCancelInEachState();

    void servicePortPossibility();
    void servicePortPreparation();
    void holmaSecurityTable();
    void servicePortRunAndRelays();
    void servicePortCleanUpNeverForces();
};

void TestFirmware::initTestCase()
{
    ControllerFixture::usePrivateHome();
}

// --- version numbers ---

void TestFirmware::versionParsing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<uint>>("numbers");
    const auto row = [](const char *text, uint a, uint b, uint c) {
        QTest::newRow(*text ? text : "empty") << QString::fromLatin1(text) << QList<uint>{ a, b, c };
    };
    row("V1.07.00", 1, 7, 0);
    row("1.7.0", 1, 7, 0);
    row("v1.2.3", 0, 0, 0);
    row("", 0, 0, 0);
    row("V", 0, 0, 0);
    row("V1.2", 0, 0, 0);
    row("V1.2.3.4", 0, 0, 0);
    row("Firmware V2.3.4", 2, 3, 4);
    row("Version V1.2.3", 0, 2, 3);
    row("V1..3", 1, 0, 3);
    row("V1.2.3b", 1, 2, 0);
    row("x1.2.3", 0, 0, 0);
}

void TestFirmware::versionParsing()
{
    QFETCH(QString, text);
    QFETCH(QList<uint>, numbers);
    const CFwVersion v(text);
    QCOMPARE((QList<uint>{ v.majorVersion(), v.minorVersion(), v.bugFixVersion() }), numbers);
    QVERIFY(v == CFwVersion(numbers[0], numbers[1], numbers[2]));
}

void TestFirmware::versionOrder()
{
    // Each row: a < b, checked through all five operators both ways.
    const QList<QPair<CFwVersion, CFwVersion>> less = {
        { CFwVersion(1, 9, 9), CFwVersion(1, 10, 0) },
        { CFwVersion(0, 0, 0), CFwVersion(0, 0, 1) },
        { CFwVersion(1, 2, 3), CFwVersion(2, 0, 0) },
        { CFwVersion(1, 2, 9), CFwVersion(1, 3, 0) },
    };
    for (const auto &[a, b] : less) {
        QVERIFY(a < b && b > a && a <= b && b >= a);
        QVERIFY(!(a == b) && !(a > b) && !(b < a) && !(a >= b) && !(b <= a));
    }
    const CFwVersion v(QStringLiteral("V1.07.00"));
    QVERIFY(v == v && v >= v && v <= v && !(v > v) && !(v < v));
}

// --- firmware list ---

void TestFirmware::localSearchTakesOnlyGoodSubFolders()
{
    ListRig rig;
    const QString fw = rig.folder();
    QVERIFY(writeFile(fw + "/two/a.update", descriptor("Tovan", "V1.0.0")));
    QVERIFY(writeFile(fw + "/two/b.update", descriptor("Tovan", "V1.0.1")));
    QVERIFY(writeFile(fw + "/root/d.update", "<OTHER DEVICETYPE=\"Tovan\" VERSION=\"V1.0.2\"/>"));
    QVERIFY(writeFile(fw + "/noversion/d.update", descriptor("Tovan", "")));
    QVERIFY(writeFile(fw + "/broken/d.update", "<LOADER DEVICETYPE=\"Tovan\""));
    QVERIFY(writeFile(fw + "/upper/d.UPDATE", descriptor("Tovan", "V1.0.3")));
    QVERIFY(writeFile(fw + "/top.update", descriptor("Tovan", "V1.0.4")));
    QVERIFY(writeFile(fw + "/deep/deeper/d.update", descriptor("Tovan", "V1.0.5")));
    QVERIFY(rig.addLocal("absent", "Mirra", "V1.1.0"));
    QVERIFY(rig.addLocal("inside", "Mirra", "V1.2.0", "notes/r.pdf"));
    QVERIFY(rig.addLocal("up", "Mirra", "V1.3.0", "../../x"));
    QVERIFY(rig.addLocal("absolute", "Mirra", "V1.4.0", "/etc/passwd"));
    QVERIFY(rig.addLocal("again", "Mirra", "V1.1.0"));

    MessageCapture capture;
    rig.manager.localFirmwareSearch();
    QCOMPARE(rig.takeSignals(), 1);
    QHash<QString, QString> info; // version -> info
    for (const CDownloadProperty *e : rig.manager.firmwareList()) {
        QCOMPARE(e->m_name, QStringLiteral("Mirra"));
        QCOMPARE(e->m_location, LocationLocal);
        QCOMPARE(e->m_notice, kCheck);
        QCOMPARE(e->destPath(), fw);
        QVERIFY(e->m_fileUrl.endsWith("/d.update") && QFileInfo(e->m_fileUrl).isAbsolute());
        info.insert(e->m_version, e->m_infoUrl);
    }
    QCOMPARE(rig.manager.firmwareList().size(), 4); // "again" is the same firmware as "absent"
    const QString dir = QDir(fw).absolutePath();
    QVERIFY(info.value("V1.1.0") == dir + "/absent" || info.value("V1.1.0") == dir + "/again");
    QCOMPARE(info.value("V1.2.0"), dir + "/inside/notes/r.pdf");
    QCOMPARE(info.value("V1.3.0"), dir + "/up");
    QCOMPARE(info.value("V1.4.0"), dir + "/absolute");
    QCOMPARE(capture.count(QtWarningMsg, "Firmware descriptor '%s': release notes '%s' lie outside its folder; ignored",
                           { dir + "/up/d.update", "../../x" }),
             1);
    QCOMPARE(capture.count(QtWarningMsg, "Firmware descriptor '%s': release notes '%s' lie outside its folder; ignored",
                           { dir + "/absolute/d.update", "/etc/passwd" }),
             1);
}

void TestFirmware::webListKeepsTheEightNames()
{
    ListRig rig;
    QString devices;
    const QStringList names = { "Vantor", "Tovan", "Pessa", "Ulvo", "Wendo", "Kelo", "Mirra", "Holma", "Lx", "kelo" };
    for (const QString &name : names)
        devices += webDevice(name, "V2.0.0", "n-" + name);
    devices += QStringLiteral("<device name=\"Tovan\"/>"); // children missing: empty texts
    QVERIFY(rig.offer(devices));
    rig.manager.on_webSearchFinished();
    QCOMPARE(rig.takeSignals(), 1);
    QStringList expected;
    for (const QString &name : names.mid(0, 8))
        expected << QStringLiteral("%1 V2.0.0 2 n-%1").arg(name);
    expected << "Tovan  2 ";
    QCOMPARE(rig.entries(), expected);
    const CDownloadProperty *vantor = rig.manager.firmwareList().first();
    QCOMPARE(vantor->m_fileUrl, QStringLiteral("http://192.0.2.1/Vantor.zip"));
    QCOMPARE(vantor->m_infoUrl, QStringLiteral("http://192.0.2.1/Vantor.pdf"));
    QCOMPARE(vantor->webUpdateManager(), &rig.client);
    QCOMPARE(rig.manager.countFirmwares(2), 9);
    QCOMPARE(rig.manager.countFirmwares(1), 0);
}

void TestFirmware::mergeCases()
{
    ListRig rig;
    QVERIFY(rig.offer(webDevice("Tovan", "V2.1.0", "web notice") + webDevice("Ulvo", "V1.0.0", "u")));
    rig.manager.on_webSearchFinished();
    QCOMPARE(rig.takeSignals(), 1);

    // The same firmware found locally: one local entry with the local paths.
    QVERIFY(rig.addLocal("tovan", "Tovan", "V2.1.0", "notes.pdf"));
    rig.manager.localFirmwareSearch();
    QCOMPARE(rig.takeSignals(), 1);
    QCOMPARE(rig.entries(), QStringList({ "Tovan V2.1.0 1 " + kCheck, "Ulvo V1.0.0 2 u" }));
    const CDownloadProperty *tovan = rig.manager.firmwareList().first();
    const QString sub = QDir(rig.folder()).absolutePath() + "/tovan";
    QCOMPARE(tovan->m_fileUrl, sub + "/d.update");
    QCOMPARE(tovan->m_infoUrl, sub + "/notes.pdf");
    QCOMPARE(rig.manager.countFirmwares(3), rig.manager.countFirmwares(1) + rig.manager.countFirmwares(2));
    QCOMPARE(rig.manager.countFirmwares(0), 0);
    QCOMPARE(rig.manager.countFirmwares(4), 0);

    // The same web list again, and the same local search again: nothing changes.
    rig.manager.on_webSearchFinished();
    rig.manager.localFirmwareSearch();
    QCOMPARE(rig.takeSignals(), 0);

    // The descriptor removed: the entry stays local and loses its notice, with one signal.
    QVERIFY(QDir(sub).removeRecursively());
    rig.manager.localFirmwareSearch();
    QCOMPARE(rig.takeSignals(), 1);
    QCOMPARE(rig.entries(), QStringList({ "Tovan V2.1.0 1 ", "Ulvo V1.0.0 2 u" }));
    // A web list that lacks the local entry clears it again and signals (kept as it is).
    QVERIFY(rig.offer(webDevice("Ulvo", "V1.0.0", "u")));
    rig.manager.on_webSearchFinished();
    QCOMPARE(rig.takeSignals(), 1);
    QCOMPARE(rig.manager.firmwareList().size(), 2);

    // A download that finishes runs a local search.
    QVERIFY(rig.addLocal("ulvo", "Ulvo", "V1.0.0"));
    emit rig.manager.firmwareList().at(1)->fileDownloadFinished();
    QCOMPARE(rig.takeSignals(), 1);
    QCOMPARE(rig.entries().at(1), "Ulvo V1.0.0 1 " + kCheck);
}

void TestFirmware::missingOrEmptyFolder()
{
    ListRig rig;
    QVERIFY(rig.addLocal("a", "Tovan", "V1.0.0"));
    QVERIFY(rig.addLocal("b", "Mirra", "V1.0.0"));
    rig.manager.localFirmwareSearch();
    QCOMPARE(rig.takeSignals(), 1);

    rig.manager.localFirmwareSearch(QString());
    QCOMPARE(rig.takeSignals(), 0);
    QStringList entries = rig.entries();
    entries.sort(); // sub-folders come in the file system's order
    QCOMPARE(entries, QStringList({ "Mirra V1.0.0 1 " + kCheck, "Tovan V1.0.0 1 " + kCheck }));

    rig.manager.localFirmwareSearch(rig.dir.path() + "/missing");
    QCOMPARE(rig.takeSignals(), 1);
    entries = rig.entries();
    entries.sort();
    QCOMPARE(entries, QStringList({ "Mirra V1.0.0 1 ", "Tovan V1.0.0 1 " }));
    QCOMPARE(rig.manager.localFirmwarePath(), rig.dir.path() + "/missing");
}

void TestFirmware::checkForUpdatesAfterMoreThanTheDays_data()
{
    QTest::addColumn<int>("daysBack");
    QTest::addColumn<bool>("client");
    QTest::addColumn<QString>("text");
    QTest::newRow("31 days") << 31 << true << kCheck;
    QTest::newRow("30 days") << 30 << true << QString();
    QTest::newRow("never searched") << -1 << true << QString();
    QTest::newRow("no client") << 31 << false << QString();
}

void TestFirmware::checkForUpdatesAfterMoreThanTheDays()
{
    QFETCH(int, daysBack);
    QFETCH(bool, client);
    QFETCH(QString, text);
    ListRig rig(daysBack);
    if (daysBack < 0)
        rig.client.setLastWebSearch(QDateTime());
    if (!client)
        rig.manager.setWebUpdateManager(nullptr);
    QCOMPARE(rig.manager.daysBetweenWebSearch(), 30);
    QCOMPARE(rig.manager.webSearchRequired(), text);
    rig.manager.setDaysBetweenWebSearch(31);
    QCOMPARE(rig.manager.webSearchRequired(), QString());
}

// --- firmware records ---

namespace {

// A controller on a working project with the standard firmware control, and a list the test
// builds.
struct RecordRig
{
    std::unique_ptr<ControllerFixture> fixture = std::make_unique<ControllerFixture>();
    std::vector<std::unique_ptr<CDownloadProperty>> items;
    QStringList signalLog;

    RecordRig()
    {
        QObject::connect(control(), &CFirmwareCtrl::amplifierFirmwareAdded, control(),
                         [this](const CFirmwareRecord &r) { signalLog << "added " + r.uniqueId().toString(); });
        QObject::connect(control(), &CFirmwareCtrl::amplifierFirmwareRemoved, control(),
                         [this](const QString &id) { signalLog << "removed " + id; });
    }
    CFirmwareCtrl *control() const
    {
        return qobject_cast<CFirmwareCtrl *>(fixture->controller->slotObject(MS_Firmware));
    }
    CDownloadProperty *item(const QString &name, const QString &version, bool local, const QString &notice = {})
    {
        items.push_back(std::make_unique<CDownloadProperty>(name, version, "f", "i", local ? LocationLocal : LocationWeb));
        items.back()->m_notice = notice;
        return items.back().get();
    }
    void sync(const QList<CDownloadProperty *> &list)
    {
        signalLog.clear();
        fixture->gui->log.clear();
        control()->setAmplifierFirmwareProperties(list);
    }
    QStringList stored() const
    {
        QStringList ids;
        fixture->controller->currentProject()->dataSet().serviceData()->listAmplifierFirmwares(ids);
        ids.sort();
        return ids;
    }
    CFirmwareRecord *record(const QString &id) const { return control()->firmwareRecord(id, GUI::FT_Amplifier); }
    // The change notifications, sorted (they follow the data model's order of the ids).
    QStringList changes() const
    {
        QStringList lines = fixture->gui->lines("gui:dataChanged");
        lines.sort();
        return lines;
    }
};

} // namespace

void TestFirmware::recordsFollowTheList()
{
    RecordRig rig;
    QVERIFY(rig.control());
    CDownloadProperty *tovan = rig.item("Tovan", "V2.04.02", false, "new");
    CDownloadProperty *mirra = rig.item("Mirra", "V1.0.0", true, "m");
    rig.sync({ tovan, mirra });
    QCOMPARE(rig.signalLog, QStringList({ "added Tovan_V2.04.02", "added Mirra_V1.0.0" }));
    QCOMPARE(rig.stored(), QStringList({ "Mirra_V1.0.0", "Tovan_V2.04.02" }));
    CFirmwareRecord *t = rig.record("Tovan_V2.04.02");
    QVERIFY(t);
    QCOMPARE(t->model(), quorvel::CoreLib::DeviceType::Tovan);
    QCOMPARE(t->action(), CFirmwareRecord::AS_DownloadOffered);
    QCOMPARE(t->availability(), CFirmwareRecord::AV_Download);
    QCOMPARE(t->notice(), QStringLiteral("new"));
    QCOMPARE(t->progress(), -1);
    QCOMPARE(t->downloadProperty(), tovan);
    CFirmwareRecord *m = rig.record("Mirra_V1.0.0");
    QCOMPARE(m->action(), CFirmwareRecord::AS_None);
    QCOMPARE(m->availability(), CFirmwareRecord::AV_Local);
    // The same list: nothing added or removed, one full change per record.
    rig.sync({ tovan, mirra });
    QCOMPARE(rig.signalLog, QStringList());
    QCOMPARE(rig.changes(), QStringList({ "gui:dataChanged 7 Mirra_V1.0.0 0xffffffffffffffff",
                                          "gui:dataChanged 7 Tovan_V2.04.02 0xffffffffffffffff" }));
    // The stored record hears its download (connected once): a started download is running.
    QSignalSpy loading(t, &CFirmwareRecord::loadingStateChanged);
    emit tovan->downloadProgressFileTotal(1000);
    QCOMPARE(loading.count(), 1);
    QCOMPARE(t->action(), CFirmwareRecord::AS_Downloading);

    // An unknown name still gets a record (under the data model's own id).
    rig.sync({ mirra, rig.item("Nobody", "V1.0.0", false) });
    QCOMPARE(rig.signalLog.first(), QStringLiteral("removed Tovan_V2.04.02"));
    QCOMPARE(rig.signalLog.size(), 2);
    QCOMPARE(rig.stored().size(), 2);

    // An empty list removes every record, one signal each.
    const QStringList before = rig.stored();
    rig.sync({});
    QCOMPARE(rig.signalLog.size(), before.size());
    for (const QString &id : before)
        QVERIFY(rig.signalLog.contains("removed " + id));
    QCOMPARE(rig.stored(), QStringList());
}

void TestFirmware::runningDownloadKeepsItsState()
{
    RecordRig rig;
    CDownloadProperty *tovan = rig.item("Tovan", "V2.0.0", false, "n1");
    CDownloadProperty *ulvo = rig.item("Ulvo", "V1.0.0", false, "u");
    rig.sync({ tovan, ulvo });
    CFirmwareRecord *t = rig.record("Tovan_V2.0.0");
    t->setAction(CFirmwareRecord::AS_Downloading);
    t->setProgress(40);
    tovan->m_notice = "n2";
    tovan->m_location = LocationLocal;
    rig.sync({ tovan, ulvo });
    QCOMPARE(t->action(), CFirmwareRecord::AS_Downloading);
    QCOMPARE(t->availability(), CFirmwareRecord::AV_Download);
    QCOMPARE(t->notice(), QStringLiteral("n1"));
    QCOMPARE(t->progress(), 40);
    QCOMPARE(rig.changes(), QStringList({ "gui:dataChanged 7 Ulvo_V1.0.0 0xffffffffffffffff" }));
    // Its entry gone, the record goes all the same.
    rig.sync({ ulvo });
    QCOMPARE(rig.signalLog, QStringList({ "removed Tovan_V2.0.0" }));
    QVERIFY(!rig.record("Tovan_V2.0.0"));
}

void TestFirmware::webEntryTurnedLocalKeepsItsRecord()
{
    // Through the real list: a web entry whose descriptor turns up locally.
    RecordRig rig;
    ListRig list;
    QObject::connect(&list.manager, &CFirmwareUpdateManager::firmwareListChanged, rig.control(),
                     [&] { rig.control()->setAmplifierFirmwareProperties(list.manager.firmwareList()); });
    QVERIFY(list.offer(webDevice("Pessa", "V3.0.0", "web")));
    list.manager.on_webSearchFinished();
    CFirmwareRecord *p = rig.record("Pessa_V3.0.0");
    QVERIFY(p);
    QCOMPARE(p->availability(), CFirmwareRecord::AV_Download);
    QVERIFY(list.addLocal("pessa", "Pessa", "V3.0.0"));
    rig.signalLog.clear();
    rig.fixture->gui->log.clear();
    list.manager.localFirmwareSearch();
    QCOMPARE(rig.signalLog, QStringList());
    QCOMPARE(rig.record("Pessa_V3.0.0"), p);
    QCOMPARE(p->action(), CFirmwareRecord::AS_None);
    QCOMPARE(p->availability(), CFirmwareRecord::AV_Local);
    QCOMPARE(p->notice(), kCheck);
    QCOMPARE(rig.changes(), QStringList({ "gui:dataChanged 7 Pessa_V3.0.0 0xffffffffffffffff" }));
}

void TestFirmware::recordLookupAndNoProject()
{
    RecordRig rig;
    rig.sync({ rig.item("Tovan", "V2.0.0", true) });
    QVERIFY(rig.record("Tovan_V2.0.0"));
    QVERIFY(!rig.control()->firmwareRecord("Tovan_V2.0.0", GUI::FT_Interface));
    QVERIFY(!rig.control()->firmwareRecord("Tovan_V2.0.0", GUI::FirmwareType(0)));
    QVERIFY(!rig.record("Tovan_V9.9.9"));

    // Without a project the control does nothing and finds nothing.
    CFirmwareCtrl alone(nullptr);
    CDownloadProperty *entry = rig.item("Tovan", "V2.0.0", true);
    QSignalSpy added(&alone, &CFirmwareCtrl::amplifierFirmwareAdded);
    alone.setAmplifierFirmwareProperties({ entry });
    QCOMPARE(added.count(), 0);
    QVERIFY(!alone.firmwareRecord("Tovan_V2.0.0", GUI::FT_Amplifier));
}

// --- firmware update control ---

namespace {

using P7742::Controller::AFirmwareOcaRoad;
using P7742::Controller::CFirmwareUpdateCtrl;
using P7742::DataModel::CDeviceRecord;
using quorvel::CoreLib::DeviceType;
using quorvel::CoreLib::DataTypes::CRemId;
using P7742::Controller::AFirmwareCanRoad;
using namespace FirmwareRoadScripts;

// Devices and firmware in a working project, the update control on it with a scripted OCA
// road and a fixed "now", and the dialog's side of the protocol as lines.
struct UpdateRig
{
    RecordRig records;
    QTemporaryDir dir;
    QStringList calls;  // of the OCA road
    QStringList dialog; // "status ...", "log ...", "progress n", "reset", "unknown", "cancel b", "finished b"
    bool startAnswer = true;
    bool ocaFinishInStart = false;
    bool ocaModule = true;
    QPointer<ScriptedOcaRoad> road;
    // Installed before the control, so the CAN road's waits run on virtual time.
    quorvel::Testing::VirtualClock clock { kClockStart };
    CanScript can;
    QPointer<ScriptedCanRoad> canRoad;
    // The serial threads made ("port model"), the last one and its descriptor, its calls.
    QStringList serviceThreads;
    QPointer<ScriptedServiceThread> serviceThread;
    quorvel::CoreLib::DeviceService::CFwUpdateDescriptor lastDescriptor;
    QStringList serviceCalls;
    int serviceRunMs = 100;
    bool serviceIgnoresCancel = false;
    bool serviceSuccess = false;
    QList<CDownloadProperty *> firmwares;
    std::unique_ptr<CFirmwareUpdateCtrl> ctrl;
    quint16 nextId = 1;

    UpdateRig()
    {
        CFirmwareUpdateCtrl::Roads roads;
        roads.oca = [this](CRemLib *) -> std::unique_ptr<AFirmwareOcaRoad> {
            if (!ocaModule)
                return nullptr;
            auto made = std::make_unique<ScriptedOcaRoad>(&calls, &startAnswer, &ocaFinishInStart);
            road = made.get();
            return made;
        };
        roads.can = [this](CRemLib *) -> std::unique_ptr<AFirmwareCanRoad> {
            auto made = std::make_unique<ScriptedCanRoad>(&can, &clock);
            canRoad = made.get();
            return made;
        };
        roads.servicePort = [this](const QString &port, DeviceType model,
                                   const quorvel::CoreLib::DeviceService::CFwUpdateDescriptor &descriptor)
            -> std::unique_ptr<P7742::Controller::AServicePortFirmwareThread> {
            serviceThreads << QString("%1 %2").arg(port).arg(quint32(model));
            lastDescriptor = descriptor;
            auto made = std::make_unique<ScriptedServiceThread>(
                ScriptedServiceThread::Script{ &serviceCalls, &serviceRunMs, &serviceIgnoresCancel, &serviceSuccess });
            serviceThread = made.get();
            return made;
        };
        ctrl = std::make_unique<CFirmwareUpdateCtrl>(records.fixture->controller.get(), std::move(roads),
                                                     [] { return kNow; });
        RecordingGui *g = gui();
        const auto line = [this](const QString &text) { dialog << text; };
        QObject::connect(g, &AGuiInterface::fwUpdateStatusInfo, g, [line](QString t) { line("status " + t); });
        QObject::connect(g, &AGuiInterface::fwUpdateLoggingInfo, g, [line](QString t) { line("log " + t); });
        QObject::connect(g, &AGuiInterface::fwUpdateProgress, g, [line](int p) { line(QString("progress %1").arg(p)); });
        QObject::connect(g, &AGuiInterface::fwUpdateProgressReset, g, [line] { line("reset"); });
        QObject::connect(g, &AGuiInterface::fwUpdateProgressUnknown, g, [line] { line("unknown"); });
        QObject::connect(g, &AGuiInterface::fwUpdateCancelStateChanged, g,
                         [line](bool on) { line(QString("cancel %1").arg(on)); });
        QObject::connect(g, &AGuiInterface::fwUpdateFinished, g, [line](bool ok) { line(QString("finished %1").arg(ok)); });
        QObject::connect(g, &AGuiInterface::fwUpdateRequestUserAction, g, [line](QString q) { line("ask " + q); });
    }
    CController *controller() const { return records.fixture->controller.get(); }
    RecordingGui *gui() const { return records.fixture->gui.get(); }

    // A device of the project; its id text. remId 0.0 is no valid remote id.
    QString addDevice(DeviceType model, quint8 subnet, quint8 device, const QString &interfaceId,
                      const QString &firmware = QStringLiteral("V1.07.01"),
                      DataModel::DeviceStatusFlags status = DataModel::DS_Connected, quint32 guid = 0)
    {
        quorvel::RemLib::CDeviceInfo info(QStringLiteral("Amp %1").arg(nextId), model);
        info.remId = CRemId(subnet, device);
        info.interfaceName = interfaceId;
        controller()->currentProject()->dataSet().addDevice(nextId, info, nullptr);
        CDeviceRecord record;
        record.setValidMembers(0);
        record.setFirmwareString(firmware);
        record.setStatus(status);
        record.setGuid(guid);
        controller()->setRecord(nextId, &record);
        return QString::number(nextId++);
    }
    // A firmware record; a local one with its descriptor in a folder of its own.
    QString addFirmware(const QString &model, const QString &version, bool local = true)
    {
        const QString path = dir.path() + '/' + model + version + QStringLiteral("/fw.update");
        if (local)
            writeFile(path, descriptor(model, version));
        CDownloadProperty *item = records.item(model, version, local);
        item->m_fileUrl = path;
        firmwares.append(item);
        records.control()->setAmplifierFirmwareProperties(firmwares);
        return model + '_' + version;
    }
    bool request(const QStringList &devices, const QStringList &firmware)
    {
        return ctrl->deviceFirmwareUpdateAmplifiers(nullptr, controller()->remLib(), devices, firmware);
    }
    // What the dialog learns when it opens: headers | rows | notice | init error.
    QStringList requestInfo() const
    {
        QStringList headers;
        QList<QStringList> rows;
        QString notice;
        QString initError;
        gui()->emitFwUpdateRequestInfo(headers, rows, notice, initError);
        QStringList out { headers.join(',') };
        for (const QStringList &row : rows)
            out << row.join(',');
        return out << notice << initError;
    }
    QStringList takeDialog() { return std::exchange(dialog, {}); }
    static bool sleepBlocked() { return quorvel::CoreLib::PowerMgmt::CPowerMgmt::isAutoSleepBlocked(); }
};

DeviceType modelOf(const QString &name)
{
    return name == QLatin1String("Lx") ? DeviceType::Lx : quorvel::CoreLib::deviceStringToEnum(name);
}

const QString kOcaTail = QStringLiteral(
    "During the update procedure make sure the power supply of the involved devices is not interrupted and the OCA "
    "network is not disrupted.\n\nDo not use any other Tesk application in the OCA network during the update "
    "procedure.");
const QString kStamp = QStringLiteral("01.03.2025 14:05:09");

} // namespace

void TestFirmware::possibility_data()
{
    // Devices "model:interface:state" (c connected, t in timeout, m not in the project,
    // i no valid remote id); the firmware "model:local|web".
    QTest::addColumn<QStringList>("devices");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<int>("firmwareIds");
    QTest::addColumn<bool>("possible");
    QTest::newRow("two firmware ids") << QStringList{ "Mirra:CAN:c" } << "Mirra:local" << 2 << false;
    QTest::newRow("missing second skipped") << QStringList{ "Mirra:CAN:c", "Mirra:CAN:m", "Mirra:CAN:c" }
                                            << "Mirra:local" << 1 << true;
    QTest::newRow("two Tovan, one over CAN") << QStringList{ "Tovan:OCA:c", "Tovan:CAN:c" } << "Tovan:local" << 1
                                             << false;
    QTest::newRow("two Tovan over OCA") << QStringList{ "Tovan:OCA:c", "Tovan:OCA:c" } << "Tovan:local" << 1 << true;
    QTest::newRow("two Mirra over CAN") << QStringList{ "Mirra:CAN:c", "Mirra:CAN:c" } << "Mirra:local" << 1 << true;
    QTest::newRow("Lx code, Tovan firmware") << QStringList{ "Lx:OCA:c" } << "Tovan:local" << 1 << true;
    QTest::newRow("online-only firmware") << QStringList{ "Mirra:CAN:c" } << "Mirra:web" << 1 << false;
    QTest::newRow("a device in timeout") << QStringList{ "Mirra:CAN:c", "Mirra:CAN:t" } << "Mirra:local" << 1 << false;
    QTest::newRow("models differ") << QStringList{ "Mirra:CAN:c", "Kelo:CAN:c" } << "Mirra:local" << 1 << false;
    QTest::newRow("firmware of another model") << QStringList{ "Mirra:CAN:c" } << "Kelo:local" << 1 << false;
    QTest::newRow("first without remote id") << QStringList{ "Mirra:CAN:i" } << "Mirra:local" << 1 << false;
    QTest::newRow("no devices") << QStringList{} << "Mirra:local" << 1 << false;
}

void TestFirmware::possibility()
{
    QFETCH(QStringList, devices);
    QFETCH(QString, firmware);
    QFETCH(int, firmwareIds);
    QFETCH(bool, possible);
    UpdateRig rig;
    QStringList ids;
    quint8 device = 1;
    for (const QString &spec : devices) {
        const QStringList p = spec.split(':');
        if (p[2] == "m") {
            ids << "999";
            continue;
        }
        const DataModel::DeviceStatusFlags status = p[2] == "t" ? DataModel::DeviceStatusFlags(DataModel::DS_Connected | DataModel::DS_Timeout)
                                                                : DataModel::DeviceStatusFlags(DataModel::DS_Connected);
        ids << rig.addDevice(modelOf(p[0]), p[2] == "i" ? 0 : 1, p[2] == "i" ? 0 : device++, p[1], "V1.07.01", status);
    }
    const QStringList f = firmware.split(':');
    const QString id = rig.addFirmware(f[0], "V1.08.00", f[1] == "local");
    QStringList firmwareList;
    for (int i = 0; i < firmwareIds; ++i)
        firmwareList << id;
    QCOMPARE(rig.ctrl->firmwareUpdatePossibleAmplifiers(nullptr, ids, firmwareList), possible);
    QVERIFY(!rig.ctrl->firmwareUpdatePossibleInterfaces(nullptr, ids, firmwareList));
}

void TestFirmware::requestsWithoutRoadStillAnswer()
{
    UpdateRig rig;
    const QString a = rig.addDevice(DeviceType::Tovan, 1, 1, "OCA");
    const QString fw = rig.addFirmware("Tovan", "V1.08.00");
    const QString noRoad = QStringLiteral("No firmware update could be prepared.");
    // Each row: a request that answers true without a road; the dialog gets only the error.
    const QList<QPair<QStringList, QStringList>> rows = {
        { { a }, { fw, fw } }, { {}, { fw } }, { { a }, { "Tovan_V9.9.9" } } };
    for (const auto &[devices, firmware] : rows) {
        QVERIFY(rig.request(devices, firmware));
        QCOMPARE(rig.requestInfo(), QStringList({ "", "", noRoad }));
        emit rig.gui()->fwUpdateStart();
        emit rig.gui()->fwUpdateGuiTerminated();
        QCOMPARE(rig.calls, QStringList());
        // Once closed, the dialog's signals reach the control no more.
        QCOMPARE(rig.requestInfo(), QStringList({ "", "", "" }));
    }
    QVERIFY(rig.ctrl->deviceFirmwareUpdateInterfaces(nullptr, { a }, { fw }));
    QCOMPARE(rig.requestInfo(), QStringList({ "", "", noRoad }));
    emit rig.gui()->fwUpdateGuiTerminated();
    // No OCA module: nothing to prepare either.
    rig.ocaModule = false;
    QVERIFY(rig.request({ a }, { fw }));
    QCOMPARE(rig.requestInfo().last(), noRoad);
    emit rig.gui()->fwUpdateGuiTerminated();
    QVERIFY(!UpdateRig::sleepBlocked());
}

void TestFirmware::ocaRoadTableNoticeAndStart_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("notice");
    const QString both = QStringLiteral("Updating your firmware will reset the selected amplifiers to factory default "
                                        "settings and interrupt your audio program!\n\n");
    QTest::newRow("Tovan") << "Tovan" << both + kOcaTail;
    QTest::newRow("Ulvo") << "Ulvo" << both + kOcaTail;
    QTest::newRow("Vantor") << "Vantor" << kOcaTail;
}

void TestFirmware::ocaRoadTableNoticeAndStart()
{
    QFETCH(QString, model);
    QFETCH(QString, notice);
    UpdateRig rig;
    const QString a = rig.addDevice(modelOf(model), 2, 5, "OCA", "V1.07.01");
    const QString b = rig.addDevice(modelOf(model), 2, 17, "OCA", "V1.08.00");
    const QString fw = rig.addFirmware(model, "V1.08.00");
    rig.controller()->startPolling();
    rig.controller()->startPolling();
    const int refs = rig.controller()->pollingRefs();
    QVERIFY(rig.request({ a, b }, { fw }));
    QCOMPARE(rig.controller()->pollingRefs(), 0);
    QCOMPARE(rig.requestInfo(), QStringList({ "Model,Name,ID,Current version,New version",
                                              model + ",Amp 1,2.05,V1.07.01,V1.08.00",
                                              model + ",Amp 2,2.17,V1.08.00,V1.08.00", notice, "" }));
    QVERIFY(rig.road);
    QVERIFY(!UpdateRig::sleepBlocked());
    emit rig.gui()->fwUpdateStart();
    QCOMPARE(rig.calls, QStringList({ "start 2.05,2.17 fw.update" }));
    QCOMPARE(rig.takeDialog(), QStringList({ "log Start firmware update: " + kStamp }));
    QVERIFY(UpdateRig::sleepBlocked());
    // Relays: status, log, and progress with a reset after the unknown state.
    emit rig.road->firmwareUpdateStatusInfo("s");
    emit rig.road->firmwareUpdateLoggingInfo("l");
    emit rig.road->firmwareUpdateStepProgress(10);
    emit rig.road->firmwareUpdateStepProgress(-1);
    emit rig.road->firmwareUpdateStepProgress(20);
    QCOMPARE(rig.takeDialog(), QStringList({ "status s", "log l", "progress 10", "unknown", "reset", "progress 20" }));
    emit rig.road->firmwareUpdateFinished({ CRemId(2, 5), CRemId(2, 17) }, {});
    QVERIFY(!UpdateRig::sleepBlocked());
    // The dialog closes: the update object ends and polling comes back.
    rig.calls.clear();
    emit rig.gui()->fwUpdateGuiTerminated();
    QCOMPARE(rig.calls, QStringList({ "terminate 1" }));
    QCOMPARE(rig.controller()->pollingRefs(), refs);
    QVERIFY(!rig.road);
}

void TestFirmware::ocaFinishRows_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("succeeded");
    QTest::addColumn<int>("failed");
    QTest::addColumn<QStringList>("lines");
    const QString end = "log End of firmware update file transfer: " + kStamp;
    const QString ok = QStringLiteral("File transfer successful.");
    const QString some = QStringLiteral("File transfer not successful for all devices.");
    const QString none = QStringLiteral("Firmware update failed.");
    const QString off = QStringLiteral("log Do not switch off the %1 until it has completed its update.\n");
    const QString display = QStringLiteral("Check the messages displayed on the amplifier.\n");
    const QString leds = QStringLiteral("Check the LED's on the front panel of the amplifier.\n");
    const auto lines = [&](const QString &text, const QString &hint, bool success) {
        QStringList out { "status " + text, "log " + text, end };
        if (!hint.isEmpty())
            out << hint;
        return out << "reset" << "cancel 1" << QString("finished %1").arg(success);
    };
    QTest::newRow("Tovan, all") << "Tovan" << 2 << 0 << lines(ok, off.arg("amplifier") + display, true);
    QTest::newRow("Pessa, all") << "Pessa" << 2 << 0 << lines(ok, off.arg("amplifier") + display, true);
    QTest::newRow("Ulvo, all") << "Ulvo" << 2 << 0 << lines(ok, off.arg("amplifier") + leds, true);
    QTest::newRow("Wendo, one of two") << "Wendo" << 1 << 1 << lines(some, off.arg("amplifier") + leds, false);
    QTest::newRow("Vantor, all") << "Vantor" << 2 << 0 << lines(ok, off.arg("device"), true);
    QTest::newRow("none at all") << "Tovan" << 0 << 0 << lines(none, QString(), false);
    QTest::newRow("all failed") << "Tovan" << 0 << 2 << lines(none, QString(), false);
}

void TestFirmware::ocaFinishRows()
{
    QFETCH(QString, model);
    QFETCH(int, succeeded);
    QFETCH(int, failed);
    QFETCH(QStringList, lines);
    UpdateRig rig;
    const QString a = rig.addDevice(modelOf(model), 1, 1, "OCA");
    const QString b = rig.addDevice(modelOf(model), 1, 2, "OCA");
    QVERIFY(rig.request({ a, b }, { rig.addFirmware(model, "V1.08.00") }));
    emit rig.gui()->fwUpdateStart();
    rig.takeDialog();
    const QList<CRemId> ids = { CRemId(1, 1), CRemId(1, 2) };
    emit rig.road->firmwareUpdateFinished(ids.mid(0, succeeded), ids.mid(succeeded, failed));
    QCOMPARE(rig.takeDialog(), lines);
    QVERIFY(!UpdateRig::sleepBlocked());
    emit rig.gui()->fwUpdateGuiTerminated();
}

void TestFirmware::ocaCancelRestartAndSleepBalance()
{
    UpdateRig rig;
    const QString a = rig.addDevice(DeviceType::Tovan, 1, 1, "OCA");
    const QString fw = rig.addFirmware("Tovan", "V1.08.00");
    const QStringList cancelLines = { "status Firmware update canceled by user.",
                                      "log Firmware update canceled by user. " + kStamp, "finished 0" };
    QVERIFY(rig.request({ a }, { fw }));
    emit rig.gui()->fwUpdateCancel(); // nothing runs yet: the cancel end all the same, no block to release
    rig.takeDialog();
    rig.calls.clear();

    // Start, cancel: the block goes with the cancel.
    emit rig.gui()->fwUpdateStart();
    QVERIFY(UpdateRig::sleepBlocked());
    rig.takeDialog();
    emit rig.gui()->fwUpdateCancel();
    QCOMPARE(rig.takeDialog(), cancelLines);
    QVERIFY(!UpdateRig::sleepBlocked());

    // A restart ends the earlier update object first; a late finish after a cancel keeps the
    // controller's own block (held here as the online mode holds it).
    rig.controller()->blockAutoSleep(); // without logind refused, but counted all the same
    emit rig.gui()->fwUpdateStart();
    emit rig.gui()->fwUpdateCancel();
    emit rig.road->firmwareUpdateFinished({}, { CRemId(1, 1) });
    QVERIFY(rig.takeDialog().endsWith("finished 0"));
    QVERIFY(UpdateRig::sleepBlocked());
    rig.controller()->allowAutoSleep();
    QVERIFY(!UpdateRig::sleepBlocked());
    QCOMPARE(rig.calls, QStringList({ "start 1.01 fw.update", "abort", "terminate 1", "start 1.01 fw.update", "abort" }));

    // A refused start ends the run at once and holds no block.
    rig.calls.clear();
    rig.startAnswer = false;
    emit rig.gui()->fwUpdateStart();
    QCOMPARE(rig.calls, QStringList({ "terminate 1", "start 1.01 fw.update" }));
    QCOMPARE(rig.takeDialog(), QStringList({ "log Start firmware update: " + kStamp, "status Firmware update failed.",
                                             "log Firmware update failed.", "reset", "cancel 1", "finished 0" }));
    QVERIFY(!UpdateRig::sleepBlocked());

    // The module ends the run inside a start it then refuses: one end, not two.
    rig.calls.clear();
    rig.ocaFinishInStart = true;
    emit rig.gui()->fwUpdateStart();
    QCOMPARE(rig.calls, QStringList({ "terminate 1", "start 1.01 fw.update" }));
    QCOMPARE(rig.takeDialog(), QStringList({ "log Start firmware update: " + kStamp, "status Firmware update failed.",
                                             "log Firmware update failed.",
                                             "log End of firmware update file transfer: " + kStamp, "reset",
                                             "cancel 1", "finished 0" }));
    QVERIFY(!UpdateRig::sleepBlocked());
    rig.ocaFinishInStart = false;

    // A missing update file: the dialog learns it; closing cleans up as ever.
    QVERIFY(QFile::remove(rig.firmwares.first()->m_fileUrl));
    emit rig.gui()->fwUpdateGuiTerminated();
    rig.takeDialog();
    QVERIFY(rig.request({ a }, { fw }));
    QCOMPARE(rig.requestInfo().last(), "Cannot open update file " + rig.firmwares.first()->m_fileUrl + '.');
    QCOMPARE(rig.takeDialog(), QStringList({ "log Cannot open update file " + rig.firmwares.first()->m_fileUrl + '.' }));
    emit rig.gui()->fwUpdateGuiTerminated();

    // A request while a run is still open ends that run's road first: update object,
    // polling and sleep block.
    QVERIFY(writeFile(rig.firmwares.first()->m_fileUrl, descriptor("Tovan", "V1.08.00")));
    rig.controller()->startPolling();
    const int refs = rig.controller()->pollingRefs();
    rig.startAnswer = true;
    QVERIFY(rig.request({ a }, { fw }));
    emit rig.gui()->fwUpdateStart();
    QVERIFY(UpdateRig::sleepBlocked());
    rig.calls.clear();
    QVERIFY(rig.request({ a }, { fw }));
    QCOMPARE(rig.calls, QStringList({ "terminate 1" }));
    QVERIFY(!UpdateRig::sleepBlocked());
    emit rig.gui()->fwUpdateGuiTerminated();
    QCOMPARE(rig.controller()->pollingRefs(), refs);
}

void TestFirmware::versionRules_data()
{
    // Devices as firmware texts ("@" marks the GUID of model code 0x08, version byte 0x01).
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("devices");
    QTest::addColumn<int>("result");
    const QStringList seven = QVector<QString>(7, QStringLiteral("V1.05.00")).toList();
    QTest::newRow("tool") << "Tovan" << "V1.08.00" << QStringList{ "V1.05.00", "V1.06.02" } << 3;
    QTest::newRow("seven devices") << "Tovan" << "V1.08.00" << seven << 7;
    QTest::newRow("intermediate first") << "Tovan" << "V1.09.00" << QStringList{ "V1.05.00" } << 5;
    QTest::newRow("no downgrade") << "Tovan" << "V1.06.00" << QStringList{ "V1.07.02" } << 4;
    QTest::newRow("too old, first ends") << "Tovan" << "V1.08.00" << QStringList{ "V1.03.00", "V1.05.00" } << 2;
    QTest::newRow("mixed, new first") << "Tovan" << "V1.08.00" << QStringList{ "V1.07.01", "V1.05.00" } << 6;
    QTest::newRow("mixed, old first") << "Tovan" << "V1.08.00" << QStringList{ "V1.05.00", "V1.07.01" } << 6;
    QTest::newRow("plain") << "Tovan" << "V1.08.00" << QStringList{ "V1.07.01", "V1.08.00" } << 1;
    QTest::newRow("plain below the divide") << "Tovan" << "V1.06.00" << QStringList{ "V1.05.00" } << 1;
    QTest::newRow("no text, GUID says V1.08.00") << "Tovan" << "V1.08.00" << QStringList{ "@", "V1.05.00" } << 6;
    QTest::newRow("Pessa") << "Pessa" << "V1.08.00" << QStringList{ "V1.03.00" } << 1;
    QTest::newRow("no devices") << "Tovan" << "V1.08.00" << QStringList{} << 0;
}

void TestFirmware::versionRules()
{
    QFETCH(QString, model);
    QFETCH(QString, target);
    QFETCH(QStringList, devices);
    QFETCH(int, result);
    std::vector<std::unique_ptr<CDeviceRecord>> records;
    CFirmwareUpdateCtrl::DeviceRecords list;
    for (const QString &text : devices) {
        records.push_back(std::make_unique<CDeviceRecord>());
        records.back()->setModel(modelOf(model));
        records.back()->setFirmwareString(text == "@" ? QString() : text);
        records.back()->setGuid(text == "@" ? 0xA7000108u : 0xA7000107u);
        list.append(records.back().get());
    }
    CFirmwareRecord firmware;
    firmware.setVersion(target);
    QCOMPARE(int(CFirmwareUpdateCtrl::checkZemoUpdate(list, firmware)), result);
}

void TestFirmware::toolMessages_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("message");
    QTest::newRow("2") << 2 << "V1.08.00"
                       << "Information|Updating the firmware to version V1.08.00 requires first updating all "
                          "amplifiers to firmware version V1.04.00 or V1.06.00.";
    QTest::newRow("2, markup in the version") << 2 << "<b>V2</b>"
                                              << "Information|Updating the firmware to version &lt;b&gt;V2&lt;/b&gt; "
                                                 "requires first updating all amplifiers to firmware version "
                                                 "V1.04.00 or V1.06.00.";
    QTest::newRow("4") << 4 << "V1.06.00"
                       << "Information|Downgrading firmware version V1.07.00 or higher to version V1.06.00 is not "
                          "possible.";
    QTest::newRow("5") << 5 << "V1.09.00"
                       << "Information|Updating to firmware version V1.09.00 requires first updating to version "
                          "V1.08.01.";
    QTest::newRow("6") << 6 << "V1.08.00"
                       << "Information|Updating to firmware version V1.08.00 is only possible on amplifiers using "
                          "version V1.04.00 or V1.06.00.";
    QTest::newRow("7") << 7 << "V1.08.00"
                       << "Information|The maximum number of amplifiers for this update is restricted to 6.";
    QTest::newRow("9") << 9 << "V1.08.00" << "Warning|Unexpected check result = 9";
}

void TestFirmware::toolMessages()
{
    QFETCH(int, result);
    QFETCH(QString, version);
    QFETCH(QString, message);
    UpdateRig rig;
    CFirmwareRecord firmware;
    firmware.setVersion(version);
    rig.ctrl->handleZemoSpecificUpdate(result, {}, firmware);
    QCOMPARE(rig.gui()->messages, QStringList({ message }));
    QCOMPARE(rig.gui()->lines("gui:displayMessage"),
             QStringList({ QString("gui:displayMessage %1 %2").arg(message.section('|', 0, 0)).arg(result == 9 ? 4 : 1) }));
}

void TestFirmware::toolStart()
{
    UpdateRig rig;
    // The elevation program notes the arguments of each run, ended by "--", instead of asking
    // for rights; the tool's program beside this one only has to exist.
    const QString record = rig.dir.filePath("argv");
    const QString elevation = rig.dir.filePath("fake-pkexec");
    QVERIFY(writeFile(elevation,
                      QStringLiteral("#!/bin/sh\n{ printf '%s\\n' \"$@\"; echo --; } >> '%1'\n").arg(record).toUtf8()));
    QVERIFY(QFile::setPermissions(elevation, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const QString program = QCoreApplication::applicationDirPath() + "/TovanUpdate";
    QFile::remove(program);
    QVERIFY(QFile::copy("/bin/true", program));
    setElevationProgramForTesting(QFile::encodeName(elevation).constData());
    const auto cleanup = qScopeGuard([&] {
        setElevationProgramForTesting(nullptr);
        QFile::remove(program);
    });

    const QString a = rig.addDevice(DeviceType::Tovan, 2, 5, "OCA", "V1.05.00");
    const QString b = rig.addDevice(DeviceType::Tovan, 2, 17, "OCA", "V1.06.02");
    const QString fw = rig.addFirmware("Tovan", "V1.08.00");
    const QString folder = QFileInfo(rig.firmwares.first()->m_fileUrl).absolutePath();
    QVERIFY(!rig.request({ a, b }, { fw }));
    const auto recorded = [&record] {
        QFile file(record);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts)
                                              : QStringList();
    };
    QTRY_VERIFY_WITH_TIMEOUT(recorded().size() == 5, 5000);
    QCOMPARE(recorded(), QStringList({ program, "2.05_2.17", folder, "-colorMode:night", "--" }));
    QVERIFY(!rig.road);
    QCOMPARE(rig.gui()->messages, QStringList());

    // With the tool running: the refusal, and no second start.
    QFile::remove(record);
    const QString running = rig.dir.filePath("TovanUpdate");
    QVERIFY(QFile::copy("/bin/sleep", running));
    QProcess tool;
    tool.start(running, { "30" });
    QVERIFY(tool.waitForStarted(5000));
    QVERIFY(!rig.request({ a, b }, { fw }));
    tool.kill();
    tool.waitForFinished(5000);
    QCOMPARE(rig.gui()->messages,
             QStringList({ "Tovan Update|Another 'Tovan Update' application is still running. First close the other "
                           "'Tovan Update' application.\nNote: You cannot close a 'Tovan Update' application while an "
                           "update is still in progress." }));

    // Day colours; once this start has been noted, it is the only run since the refusal.
    rig.gui()->setColorMode(2);
    QVERIFY(!rig.request({ a, b }, { fw }));
    QTRY_VERIFY_WITH_TIMEOUT(recorded().endsWith("--"), 5000);
    QCOMPARE(recorded(), QStringList({ program, "2.05_2.17", folder, "-colorMode:day", "--" }));
}

// --- the CAN road, on virtual time ---

namespace {

const quint32 kKey1 = quorvel::RemLib::CanLib::CanDevice::CCanDeviceAddress(1, 1, 0).key();
const quint32 kKey2 = quorvel::RemLib::CanLib::CanDevice::CCanDeviceAddress(1, 2, 0).key();

// Two Mirra amplifiers over CAN, prepared; the answer of the request.
bool prepareCan(UpdateRig &rig, bool bothKnown = true)
{
    rig.can.keys.insert("1.01", kKey1);
    if (bothKnown)
        rig.can.keys.insert("1.02", kKey2);
    const QString a = rig.addDevice(DeviceType::Mirra, 1, 1, "CAN");
    const QString b = rig.addDevice(DeviceType::Mirra, 1, 2, "CAN");
    return rig.request({ a, b }, { rig.addFirmware("Mirra", "V1.08.00") });
}

const QStringList kCanStartLines = { "status Waiting for Tx queue to drain.", "log Waiting for Tx queue to drain.",
                                     "status Scanning devices for update.", "log Requesting stream idents." };

QStringList canEnd(bool success)
{
    const QString text = success ? QStringLiteral("Update successful.") : QStringLiteral("Firmware update unsuccessful.");
    return { "status " + text, "log " + text, "reset", "cancel 1", QString("finished %1").arg(success) };
}

} // namespace

void TestFirmware::canRoadRuns_data()
{
    QTest::addColumn<int>("pending");
    QTest::addColumn<int>("identsAtLook");
    QTest::addColumn<int>("startResult");
    QTest::addColumn<bool>("finishInStart");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QStringList>("lines"); // after the start lines
    QTest::newRow("nothing pending, idents at tick 12")
        << 0 << 12 << 0 << false << QStringList{ "pending @0", "idents 2 clear @0", "update 2 fw.update @1200" } << QStringList{};
    QTest::newRow("pending packages drain by 100 ms ticks")
        << 2 << 1 << 0 << false
        << QStringList{ "pending @0", "pending @100", "pending @200", "idents 2 clear @200", "update 2 fw.update @300" }
        << QStringList{};
    QStringList repeats;
    for (int i = 1; i <= 4; ++i)
        repeats << QString("log Repeat requesting stream idents. repeat=%1").arg(i);
    QTest::newRow("no idents ever")
        << 0 << -1 << 0 << false
        << QStringList{ "pending @0", "idents 2 clear @0", "idents 2 @3600", "idents 2 @7200", "idents 2 @10800",
                        "idents 2 @14400" }
        << repeats + QStringList{ "log Error: Permanent timeouts for stream ident. Cannot start firmware update." }
               + canEnd(false);
    const QStringList refusedCalls = { "pending @0", "idents 2 clear @0", "update 2 fw.update @100" };
    const QStringList refusedLines = QStringList{ "log Error: Update is already running." } + canEnd(false);
    QTest::newRow("refused start") << 0 << 1 << 15 << false << refusedCalls << refusedLines;
    // The library ends its run inside the refused call: still one end, after the error line.
    QTest::newRow("refused start, finished inside") << 0 << 1 << 15 << true << refusedCalls << refusedLines;
    QTest::newRow("accepted start, finished inside") << 0 << 1 << 0 << true << refusedCalls << canEnd(false);
}

void TestFirmware::canRoadRuns()
{
    QFETCH(int, pending);
    QFETCH(int, identsAtLook);
    QFETCH(int, startResult);
    QFETCH(bool, finishInStart);
    QFETCH(QStringList, calls);
    QFETCH(QStringList, lines);
    UpdateRig rig;
    rig.can.pending = pending;
    rig.can.identsAtLook = identsAtLook;
    rig.can.startResult = startResult;
    rig.can.finishInStart = finishInStart;
    rig.can.startError = "Update is already running.";
    rig.controller()->startPolling();
    rig.controller()->startPolling();
    const int refs = rig.controller()->pollingRefs();
    QVERIFY(prepareCan(rig));
    QCOMPARE(rig.controller()->pollingRefs(), 0);
    const QStringList info = rig.requestInfo();
    QCOMPARE(info.mid(0, 3), QStringList({ "Model,Name,ID,Current version,New version",
                                           "Mirra,Amp 1,1.01,V1.07.01,V1.08.00", "Mirra,Amp 2,1.02,V1.07.01,V1.08.00" }));
    QCOMPARE(info.at(3), QStringLiteral("Updating your firmware will reset the selected amplifiers to factory default "
                                        "settings and interrupt your audio program!\n\nDuring the update procedure make "
                                        "sure the power supply of the involved devices is not interrupted and the CAN "
                                        "network is not disrupted.\n\nDo not use any other CAN master such as Tesk in "
                                        "the CAN network during the update procedure."));
    emit rig.gui()->fwUpdateStart();
    QVERIFY(UpdateRig::sleepBlocked());
    rig.clock.advance(20000);
    QCOMPARE(rig.can.calls, calls);
    QCOMPARE(rig.takeDialog(), kCanStartLines + lines);
    if (rig.can.updating) {
        emit rig.canRoad->deviceFirmwareUpdateFinished(true);
        QCOMPARE(rig.takeDialog(), canEnd(true));
    }
    QVERIFY(!UpdateRig::sleepBlocked());
    // Closing the dialog brings polling back; no wait is left behind.
    emit rig.gui()->fwUpdateGuiTerminated();
    QCOMPARE(rig.controller()->pollingRefs(), refs);
    QVERIFY(!rig.canRoad);
    rig.can.calls.clear();
    rig.clock.advance(10000);
    QCOMPARE(rig.can.calls, QStringList());
}

void TestFirmware::canKeyListFailsThenOca()
{
    UpdateRig rig;
    QVERIFY(prepareCan(rig, false));
    const QString failed = QStringLiteral("Failed to generate CAN device key list.");
    QCOMPARE(rig.requestInfo(), QStringList({ "", "", failed }));
    QCOMPARE(rig.takeDialog(), QStringList({ "log " + failed }));
    QVERIFY(!rig.canRoad);
    emit rig.gui()->fwUpdateStart();
    QCOMPARE(rig.can.calls, QStringList());
    emit rig.gui()->fwUpdateGuiTerminated();
    // A later request over OCA takes the OCA road.
    const QString t = rig.addDevice(DeviceType::Tovan, 2, 1, "OCA");
    QVERIFY(rig.request({ t }, { rig.addFirmware("Tovan", "V1.08.00") }));
    QVERIFY(rig.road);
    emit rig.gui()->fwUpdateStart();
    QCOMPARE(rig.calls, QStringList({ "start 2.01 fw.update" }));
    emit rig.road->firmwareUpdateFinished({ CRemId(2, 1) }, {});
    emit rig.gui()->fwUpdateGuiTerminated();
    QVERIFY(!UpdateRig::sleepBlocked());
}

void TestFirmware::canReports()
{
    using quorvel::RemLib::CanLib::FirmwareUpdate::UpdateAction;
    QCOMPARE(CFirmwareUpdateCtrl::canUpdateActionToString(1), QStringLiteral("Preparing update..."));
    QCOMPARE(CFirmwareUpdateCtrl::canUpdateActionToString(16), QStringLiteral("Section"));
    QCOMPARE(CFirmwareUpdateCtrl::canUpdateActionToString(21), QStringLiteral("Waiting for stream idents..."));
    UpdateRig rig;
    rig.can.identsAtLook = 1;
    QVERIFY(prepareCan(rig));
    emit rig.gui()->fwUpdateStart();
    rig.clock.advance(100);
    rig.takeDialog();
    AFirmwareCanRoad *road = rig.canRoad;
    QVERIFY(road);
    const QString bin = rig.dir.filePath("main.bin");
    QVERIFY(writeFile(bin, "x"));
    QString existing = bin;
    QString missing = rig.dir.filePath("gone/main.bin");
    QString extra = "x";
    emit road->deviceFirmwareUpdateEnterAction(UpdateAction(0), nullptr);
    emit road->deviceFirmwareUpdateEnterAction(UpdateAction(99), &extra);
    emit road->deviceFirmwareUpdateEnterAction(UpdateAction::LoadBin, &existing);
    emit road->deviceFirmwareUpdateEnterAction(UpdateAction::LoadBin, &missing);
    emit road->deviceFirmwareUpdateFinishedAction(UpdateAction::LoadS19Firmware, 1500, nullptr);
    emit road->deviceFirmwareUpdateTimout();
    emit road->deviceFirmwareUpdateDeviceError(kKey2, quorvel::RemLib::CanLib::CanStream::StreamingError(3));
    emit road->deviceFirmwareUpdateStateMessageChanged("m");
    emit road->deviceFirmwareUpdateError("e");
    emit road->deviceFirmwareUpdateStepProgress(-1);
    emit road->deviceFirmwareUpdateStepProgress(5);
    emit road->deviceFirmwareUpdateCancelStateChanged(false);
    QCOMPARE(rig.takeDialog(),
             QStringList({ "log Action 'Unknown action' entered, additional message: ''", "status Unknown action",
                           "log Action 'Unknown action' entered, additional message: 'x'", "status Unknown action",
                           "log Action 'Uploading binary...' entered, additional message: '" + bin + "'",
                           "status Uploading binary 'main.bin'",
                           "log Action 'Uploading binary...' entered, additional message: '" + missing + "'",
                           "status Uploading binary...",
                           "log Action 'Uploading firmware...' completed, duration 1500us, additional message ''",
                           "log Timeout",
                           "log Device error: deviceKey = "
                               + quorvel::RemLib::CanLib::CanDevice::CCanDeviceAddress(kKey2).toString()
                               + ", streaming error = 3",
                           "log m", "log Error: e", "unknown", "reset", "progress 5", "cancel 0" }));
    emit road->deviceFirmwareUpdateFinished(false);
    QCOMPARE(rig.takeDialog(), canEnd(false));
    emit rig.gui()->fwUpdateGuiTerminated();
}

void TestFirmware::canCancelInEachState_data()
{
    QTest::addColumn<int>("pending");
    QTest::addColumn<int>("identsAtLook");
    QTest::addColumn<bool>("aborted");
    QTest::newRow("draining") << -1 << -1 << false;
    QTest::newRow("requesting idents") << 0 << -1 << false;
    QTest::newRow("running") << 0 << 1 << true;
}

void TestFirmware::canCancelInEachState()
{
    QFETCH(int, pending);
    QFETCH(int, identsAtLook);
    QFETCH(bool, aborted);
    UpdateRig rig;
    rig.can.pending = pending;
    rig.can.identsAtLook = identsAtLook;
    QVERIFY(prepareCan(rig));
    emit rig.gui()->fwUpdateStart();
    rig.clock.advance(300);
    rig.takeDialog();
    rig.can.calls.clear();
    emit rig.gui()->fwUpdateCancel();
    QCOMPARE(rig.can.calls, aborted ? QStringList({ "abort 1 @300" }) : QStringList());
    QCOMPARE(rig.takeDialog(), QStringList({ "status Firmware update canceled by user.",
                                             "log Firmware update canceled by user. " + kStamp, "finished 0" }));
    QVERIFY(!UpdateRig::sleepBlocked());
    // Both waits stopped; a start again runs the road as prepared.
    rig.clock.advance(10000);
    QCOMPARE(rig.can.calls.size(), aborted ? 1 : 0);
    rig.can.calls.clear();
    rig.can.pending = 0;
    rig.can.looks = 0;
    rig.can.identsAtLook = 1;
    emit rig.gui()->fwUpdateStart();
    rig.clock.advance(100);
    QCOMPARE(rig.can.calls, QStringList({ "pending @10300", "idents 2 clear @10300", "update 2 fw.update @10400" }));
    emit rig.canRoad->deviceFirmwareUpdateFinished(true);
    QVERIFY(!UpdateRig::sleepBlocked());
    // Closed while the transmit queues still drain: no wait is left to tick into a later road.
    rig.can.pending = -1;
    emit rig.gui()->fwUpdateStart();
    emit rig.gui()->fwUpdateGuiTerminated();
    QVERIFY(!UpdateRig::sleepBlocked());
    rig.can.calls.clear();
    rig.clock.advance(10000);
    QCOMPARE(rig.can.calls, QStringList());
}

// --- the service-port road ---

namespace {

// A port record of the project; its id.
QString addPort(UpdateRig &rig, const QString &name, DeviceType model)
{
    P7742::DataModel::CServicePortsRecord port;
    port.setPort(name);
    port.setModel(model);
    rig.controller()->onServicePortAdded(port);
    return name;
}

// The stored firmware record of the version (whatever its model's name).
QString storedFirmwareId(UpdateRig &rig, const QString &version)
{
    for (const QString &id : rig.records.stored()) {
        if (id.endsWith('_' + version))
            return id;
    }
    return QString();
}

} // namespace

void TestFirmware::servicePortPossibility()
{
    UpdateRig rig;
    const QString mirra = addPort(rig, "ttyUSB0", DeviceType::Mirra);
    const QString other = addPort(rig, "ttyUSB1", DeviceType::Mirra);
    const QString local = rig.addFirmware("Mirra", "V1.1.0");
    const QString kelo = rig.addFirmware("Kelo", "V1.1.0");
    const QString web = rig.addFirmware("Mirra", "V1.2.0", false);
    struct Row
    {
        QStringList ports;
        QStringList firmware;
        bool possible;
    };
    const QList<Row> rows = { { { mirra }, { local }, true },          { { mirra, other }, { local }, false },
                              { { mirra }, { kelo }, false },          { { mirra }, { web }, false },
                              { { mirra }, { local, local }, false },  { { "ttyUSB9" }, { local }, false } };
    for (const Row &row : rows)
        QCOMPARE(rig.ctrl->firmwareUpdatePossibleServicePorts(nullptr, row.ports, row.firmware), row.possible);
    // A request that cannot prepare the road still answers, with nothing but Close to offer.
    QVERIFY(rig.ctrl->deviceFirmwareUpdateServicePorts(nullptr, { mirra, other }, { local }));
    QCOMPARE(rig.requestInfo(), QStringList({ "", "", "No firmware update could be prepared." }));
    QVERIFY(rig.serviceThreads.isEmpty());
    emit rig.gui()->fwUpdateGuiTerminated();
}

void TestFirmware::servicePortPreparation()
{
    UpdateRig rig;
    // The unknown model: the error, and the preparation goes on.
    const QString unknownPort = addPort(rig, "ttyUSB0", DeviceType::Unknown);
    rig.addFirmware("Nobody", "V1.0.0");
    const QString unknownFirmware = storedFirmwareId(rig, "V1.0.0");
    QVERIFY(rig.ctrl->deviceFirmwareUpdateServicePorts(nullptr, { unknownPort }, { unknownFirmware }));
    QCOMPARE(rig.serviceThreads, QStringList({ "ttyUSB0 " + QString::number(0xA7000000u) }));
    QStringList info = rig.requestInfo();
    QCOMPARE(info.mid(0, 2), QStringList({ "Model,Port,New version", ",ttyUSB0,V1.0.0" }));
    QCOMPARE(info.last(), QStringLiteral("Unknown device '2801795072'"));
    QCOMPARE(rig.takeDialog(), QStringList({ "log Unknown device '2801795072'", "log Using firmware file ''." }));
    emit rig.gui()->fwUpdateGuiTerminated();

    // A missing update file: the error without a log line; the thread all the same.
    const QString mirra = addPort(rig, "ttyUSB1", DeviceType::Mirra);
    const QString fw = rig.addFirmware("Mirra", "V1.1.0");
    const QString path = rig.firmwares.last()->m_fileUrl;
    QVERIFY(QFile::remove(path));
    QVERIFY(rig.ctrl->deviceFirmwareUpdateServicePorts(nullptr, { mirra }, { fw }));
    QCOMPARE(rig.requestInfo().last(), "Update file " + path + " does not exist.");
    QCOMPARE(rig.takeDialog(), QStringList({ "log Using firmware file ''." }));
    QCOMPARE(rig.serviceThreads.size(), 2);
    QCOMPARE(rig.requestInfo().at(2), QStringLiteral(
        "Updating your firmware will reset the selected amplifiers to factory default settings and interrupt your "
        "audio program!\n\nDuring the update procedure make sure the power supply of the involved devices is not "
        "interrupted and the connection to the service port is not disrupted."));

    // A descriptor the reader refuses: its error, logged and set.
    QVERIFY(writeFile(path, "<LOADER><LOADS19 MEMTYPE=\"F\"/></LOADER>"));
    QVERIFY(rig.ctrl->deviceFirmwareUpdateServicePorts(nullptr, { mirra }, { fw }));
    const QString parserError = rig.requestInfo().last();
    QVERIFY(!parserError.isEmpty());
    QCOMPARE(rig.takeDialog().first(), "log " + parserError);

    // A good one without folder: the folder of the update file.
    QVERIFY(writeFile(QFileInfo(path).absolutePath() + "/fw.s19", "S00600004844521B\nS9030000FC\n"));
    QVERIFY(writeFile(path, "<LOADER><LOADS19 MEMTYPE=\"F\" FILE=\"fw.s19\"/></LOADER>"));
    QVERIFY(rig.ctrl->deviceFirmwareUpdateServicePorts(nullptr, { mirra }, { fw }));
    QCOMPARE(rig.requestInfo().last(), QString());
    QCOMPARE(rig.lastDescriptor.m_folder, QFileInfo(path).absolutePath());
    QVERIFY(rig.takeDialog().last().startsWith("log Using firmware file '"));
    emit rig.gui()->fwUpdateGuiTerminated();
}

void TestFirmware::holmaSecurityTable()
{
    UpdateRig rig;
    const QString holma = addPort(rig, "ttyUSB0", DeviceType::Holma);
    const QString fw = rig.addFirmware("Holma", "V1.3.0");
    const QString path = rig.firmwares.last()->m_fileUrl;
    QVERIFY(writeFile(QFileInfo(path).absolutePath() + "/fw.s19", "S00600004844521B\nS9030000FC\n"));
    QVERIFY(writeFile(path, "<LOADER><LOADS19 MEMTYPE=\"F\" FILE=\"fw.s19\"/></LOADER>"));
    QSettings().setValue(CFirmwareUpdateCtrl::holmaSecurityTableKey,
                         QStringList({ "1.30:01 02 03 04 05 06 07 FF", "no code", "1.31:zz", "1.32: 10 20 30 40 50 60 70 80" }));
    const auto cleanup = qScopeGuard([] { QSettings().remove(CFirmwareUpdateCtrl::holmaSecurityTableKey); });
    MessageCapture capture;
    QVERIFY(rig.ctrl->deviceFirmwareUpdateServicePorts(nullptr, { holma }, { fw }));
    const auto &entries = rig.lastDescriptor.m_securityEntries;
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.at(0).m_version, QStringLiteral("1.30"));
    QCOMPARE(entries.at(0).m_code, (std::array<unsigned char, 8>{ { 1, 2, 3, 4, 5, 6, 7, 0xFF } }));
    QCOMPARE(entries.at(1).m_version, QStringLiteral("1.32"));
    QCOMPARE(capture.texts(), QStringList({
                                  "Setting SerialService/HolmaSecurityTable: entry 1 is not \"<version>:<code>\"; skipped",
                                  "Setting SerialService/HolmaSecurityTable: entry 2 is not \"<version>:<code>\"; skipped" }));
    QVERIFY(!capture.allText().contains("FF") && !rig.takeDialog().join('\n').contains("01 02"));
    emit rig.gui()->fwUpdateGuiTerminated();
    // A descriptor with its own entries keeps them.
    QVERIFY(writeFile(path, "<LOADER><LOADS19 MEMTYPE=\"F\" FILE=\"fw.s19\"/>"
                            "<SCENTRY VERSION=\"2.00\" CODE=\"1 1 1 1 1 1 1 1\"/></LOADER>"));
    QVERIFY(rig.ctrl->deviceFirmwareUpdateServicePorts(nullptr, { holma }, { fw }));
    QCOMPARE(rig.lastDescriptor.m_securityEntries.size(), 1);
    QCOMPARE(rig.lastDescriptor.m_securityEntries.first().m_version, QStringLiteral("2.00"));
    emit rig.gui()->fwUpdateGuiTerminated();
}

void TestFirmware::servicePortRunAndRelays()
{
    UpdateRig rig;
    rig.serviceRunMs = 100000; // runs until cancelled
    const QString mirra = addPort(rig, "ttyUSB0", DeviceType::Mirra);
    QVERIFY(rig.ctrl->deviceFirmwareUpdateServicePorts(nullptr, { mirra }, { rig.addFirmware("Mirra", "V1.1.0") }));
    rig.takeDialog();
    emit rig.gui()->fwUpdateStart();
    QVERIFY(UpdateRig::sleepBlocked());
    ScriptedServiceThread *thread = rig.serviceThread;
    QVERIFY(thread && thread->isRunning());
    emit thread->statusInfo("a", 10);
    emit thread->statusInfo("b", -1);
    emit thread->statusInfo("c", -2);
    emit thread->statusInfo("d", 40);
    emit thread->statusInfo("e", -3);
    emit thread->loggingInfo("l");
    emit thread->askRetry("Retry?");
    emit rig.gui()->fwUpdateRequestUserAnswer(true);
    emit rig.gui()->fwUpdateRequestUserAnswer(false);
    QCOMPARE(rig.takeDialog(), QStringList({ "status a", "progress 10", "status b", "reset", "status c", "unknown",
                                             "status d", "progress 40", "status e", "log l", "ask Retry?" }));
    // Cancel: the thread's own end reports the result.
    emit rig.gui()->fwUpdateCancel();
    QTRY_VERIFY_WITH_TIMEOUT(!rig.dialog.isEmpty(), 5000);
    QCOMPARE(rig.takeDialog(), QStringList({ "finished 0" }));
    QVERIFY(!UpdateRig::sleepBlocked());
    QCOMPARE(rig.serviceCalls, QStringList({ "start", "reply 1", "reply 0", "cancel" }));
    // A start again runs the thread as prepared; its success ends the run.
    rig.serviceSuccess = true;
    rig.serviceRunMs = 50;
    emit rig.gui()->fwUpdateStart();
    QTRY_VERIFY_WITH_TIMEOUT(!rig.dialog.isEmpty(), 5000);
    QCOMPARE(rig.takeDialog(), QStringList({ "finished 1" }));
    QVERIFY(!UpdateRig::sleepBlocked());
    emit rig.gui()->fwUpdateGuiTerminated();
    QVERIFY(!rig.serviceThread);
}

void TestFirmware::servicePortCleanUpNeverForces()
{
    UpdateRig rig;
    rig.serviceRunMs = 600000; // runs until released
    rig.serviceIgnoresCancel = true;
    const QString mirra = addPort(rig, "ttyUSB0", DeviceType::Mirra);
    QVERIFY(rig.ctrl->deviceFirmwareUpdateServicePorts(nullptr, { mirra }, { rig.addFirmware("Mirra", "V1.1.0") }));
    emit rig.gui()->fwUpdateStart();
    rig.takeDialog();
    QPointer<ScriptedServiceThread> thread = rig.serviceThread;
    QElapsedTimer timer;
    timer.start();
    MessageCapture capture;
    emit rig.gui()->fwUpdateGuiTerminated();
    // The full wait, and no endless one (a generous bound for a loaded machine).
    const qint64 took = timer.elapsed();
    QVERIFY2(took >= CFirmwareUpdateCtrl::kServiceThreadStopMs && took < 10000, qPrintable(QString::number(took)));
    QCOMPARE(rig.serviceCalls, QStringList({ "start", "cancel", "reply 0" }));
    QVERIFY(!UpdateRig::sleepBlocked());
    // Still running, still there; gone once its run has ended.
    QVERIFY(thread && thread->isRunning());
    thread->release();
    QTRY_VERIFY_WITH_TIMEOUT(!thread, 5000);
    QCOMPARE(rig.dialog, QStringList());
}

QTEST_MAIN(TestFirmware)
#include "tst_firmware.moc"
