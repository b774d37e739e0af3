// Firmware version numbers, the firmware list (local search, web list, merge) and the
// project's firmware records kept in step with it; the program's entry. The update control's
// tests are in FirmwareUpdateCtrlTests.cpp and FirmwareRoadTests.cpp.
#include "FirmwareSuite.h"

using namespace FirmwareTests;

namespace {

const QString kCheck = QStringLiteral("Check for updates recommended.");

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

    // A name that is no model still gets a record, under the entry's name and version.
    rig.sync({ mirra, rig.item("Nobody", "V1.0.0", false) });
    QCOMPARE(rig.signalLog, QStringList({ "removed Tovan_V2.04.02", "added Nobody_V1.0.0" }));
    QCOMPARE(rig.stored(), QStringList({ "Mirra_V1.0.0", "Nobody_V1.0.0" }));

    // An empty list removes every record, one signal each.
    const QStringList before = rig.stored();
    rig.sync({});
    QCOMPARE(rig.signalLog.size(), before.size());
    for (const QString &id : before)
        QVERIFY(rig.signalLog.contains("removed " + id));
    QCOMPARE(rig.stored(), QStringList());
}

// Entries whose names are no model keep their records (and downloads) while they stay
// listed, and two of them of one version have a record each.
void TestFirmware::unknownModelsKeepTheirRecords()
{
    RecordRig rig;
    CDownloadProperty *nobody = rig.item("Nobody", "V1.0.0", false, "n");
    CDownloadProperty *other = rig.item("Other", "V1.0.0", false, "o");
    rig.sync({ nobody, other });
    QCOMPARE(rig.signalLog, QStringList({ "added Nobody_V1.0.0", "added Other_V1.0.0" }));
    QCOMPARE(rig.stored(), QStringList({ "Nobody_V1.0.0", "Other_V1.0.0" }));
    CFirmwareRecord *n = rig.record("Nobody_V1.0.0");
    QVERIFY(n);
    QCOMPARE(n->model(), quorvel::CoreLib::DeviceType::Unknown);
    QCOMPARE(n->downloadProperty(), nobody);
    QCOMPARE(rig.record("Other_V1.0.0")->downloadProperty(), other);
    // Its download starts; two list changes leave the record, its download and its state.
    QSignalSpy loading(n, &CFirmwareRecord::loadingStateChanged);
    emit nobody->downloadProgressFileTotal(1000);
    QCOMPARE(n->action(), CFirmwareRecord::AS_Downloading);
    for (int change = 0; change < 2; ++change) {
        rig.sync({ nobody, other });
        QCOMPARE(rig.signalLog, QStringList());
        QCOMPARE(rig.record("Nobody_V1.0.0"), n);
        QCOMPARE(n->downloadProperty(), nobody);
        QCOMPARE(n->action(), CFirmwareRecord::AS_Downloading);
        QCOMPARE(rig.changes(), QStringList({ "gui:dataChanged 7 Other_V1.0.0 0xffffffffffffffff" }));
    }
    emit nobody->downloadProgressFileReceived(500);
    QCOMPARE(loading.count(), 2);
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

QTEST_MAIN(TestFirmware)
