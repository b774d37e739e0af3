// The project-file reader on files written by the builder in temporary folders: the version
// checks and their repair flags, the connections it keeps, and the table copy with the rules
// that keep a hostile file's names and stored schema out of the working database. After
// every operation the file's bytes and modification time are unchanged.
#include "tst_projectfilereader.h"
#include <QSqlError>
#include <QSqlRecord>

namespace {

QString earlier(bool blank)
{
    return QStringLiteral("<p>The project was created using an earlier version of Tesk V2.%1<br>The file you are "
                          "trying to open is no longer supported.</p>")
        .arg(blank ? QStringLiteral(" ") : QString());
}


// A counting SQL function registered without the innocuous flag (deterministic, so that a
// generated column may name it).
int g_untrustedCalls = 0;
void untrustedFunction(sqlite3_context *context, int, sqlite3_value **)
{
    ++g_untrustedCalls;
    sqlite3_result_int(context, 1);
}

sqlite3 *handleOf(const QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.data());
}

} // namespace


void TestProjectFileReader::initTestCase()
{
    ControllerFixture::usePrivateHome();
    QVERIFY(!ControllerFixture::placeDriverDatabase(QStringLiteral(SHIPPING_DB)).isEmpty());
}

void TestProjectFileReader::init()
{
    if (m_shared) {
        m_shared->reader.closeDatabaseAndFile(kOpen);
        m_shared->reader.clearMembers();
    }
}

void TestProjectFileReader::cleanupTestCase()
{
    m_shared.reset();
}

void TestProjectFileReader::databaseVersions_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("text");
    const QString later = QStringLiteral("<p>The project file was created using a later version of the application than "
                                         "the one installed on your computer.<br>Please update your application.</p>");
    const QString internal = QStringLiteral("<p>The project was created using an INTERNAL version of Tesk V2.<br>The "
                                            "file you are trying to open is no longer supported.</p>");
    QTest::newRow("0.0") << "0.0" << false << "Project file version is invalid.";
    QTest::newRow("0.1") << "0.1" << false << earlier(false);
    QTest::newRow("0.2") << "0.2" << true << QString();
    QTest::newRow("0.3") << "0.3" << false << internal;
    QTest::newRow("1.7") << "1.7" << true << QString();
    QTest::newRow("1.18") << "1.18" << true << QString();
    QTest::newRow("2.0") << "2.0" << false << later;
    QTest::newRow("garbage") << "x" << false << "Project file version is invalid.";
}

void TestProjectFileReader::databaseVersions()
{
    QFETCH(QString, version);
    QFETCH(bool, accepted);
    QFETCH(QString, text);
    ProjectFileBuilder file;
    QVERIFY2(file.create({ version, QStringLiteral("2.20.2"), QString() }), qPrintable(file.lastError()));
    file.close();
    const auto before = file.state();
    ReaderRig &rig = sharedRig();
    QCOMPARE(rig.open(file), 0);
    QCOMPARE(rig.reader.checkDatabaseVersion(), accepted);
    QCOMPARE(rig.reader.lastErrorString(), text);
    if (accepted)
        QCOMPARE(QStringLiteral("%1.%2").arg(rig.reader.dbVersionMajor()).arg(rig.reader.dbVersionMinor()), version);
    rig.reader.closeDatabaseAndFile(kOpen);
    QVERIFY(file.state() == before);
}

void TestProjectFileReader::appVersions_data()
{
    QTest::addColumn<QString>("app");
    QTest::addColumn<QString>("plenaris");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("text");
    // navi, threshold, stavik, units, lm, display name
    QTest::addColumn<QString>("flags");
    const QString support = earlier(false)
                            + QStringLiteral("<p>For help please contact <a href=\"mailto:support@quorvel.invalid\">"
                                             "support@quorvel.invalid</a>.</p>");
    QTest::newRow("1.9.9") << "1.9.9" << "" << false << earlier(true) << "000000";
    QTest::newRow("2.2.0") << "2.2.0" << "" << false << support << "000000";
    QTest::newRow("2.2.1") << "2.2.1" << "" << true << "" << "111010";
    QTest::newRow("2.6.1") << "2.6.1" << "" << true << "" << "111110";
    QTest::newRow("2.6.2") << "2.6.2" << "" << true << "" << "110110";
    QTest::newRow("2.10.3") << "2.10.3" << "" << true << "" << "100110";
    QTest::newRow("2.13.0") << "2.13.0" << "" << true << "" << "100100";
    QTest::newRow("2.15.0") << "2.15.0" << "" << true << "" << "000000";
    QTest::newRow("3.0.0 pln 9.0.0") << "3.0.0" << "9.0.0" << true << "" << "000001";
    QTest::newRow("3.0.0 pln 8.4.4") << "3.0.0" << "8.4.4" << true << "" << "000000";
    QTest::newRow("3.0.0 pln 8.3.3") << "3.0.0" << "8.3.3" << true << "" << "000001";
    QTest::newRow("3.0.0 pln none") << "3.0.0" << "" << true << "" << "000000";
}

void TestProjectFileReader::appVersions()
{
    QFETCH(QString, app);
    QFETCH(QString, plenaris);
    QFETCH(bool, accepted);
    QFETCH(QString, text);
    QFETCH(QString, flags);
    ProjectFileBuilder file;
    QVERIFY2(file.create({ QStringLiteral("1.18"), app, plenaris }), qPrintable(file.lastError()));
    file.close();
    ReaderRig &rig = sharedRig();
    QCOMPARE(rig.open(file), 0);
    QVERIFY(rig.reader.checkDatabaseVersion());
    QCOMPARE(rig.reader.checkAppVersion(), accepted);
    QCOMPARE(rig.reader.lastErrorString(), text);
    const CFileManagerTeskP &r = rig.reader;
    QString got;
    for (bool flag : { r.fixesNaviBarIndex(), r.fixesThresholdMarker(), r.checkInvalidStavikTargets(), r.fixSnapshotUnits(),
                       r.checkUnsupportedLMObjects(), r.fixesDisplayName() })
        got += flag ? QLatin1Char('1') : QLatin1Char('0');
    QCOMPARE(got, flags);
    // Only the files of a later version than the running 2.20.2 bring a notice.
    QCOMPARE(rig.reader.lastNotificationStrings().size(), app.startsWith(QLatin1String("3.")) ? 1 : 0);
}

void TestProjectFileReader::laterVersionNotice()
{
    QCOMPARE(QString::fromLatin1(quorvel::CoreLib::AppIdentity::applicationVersion), QStringLiteral("2.20.2"));
    ProjectFileBuilder file;
    QVERIFY(file.create({ QStringLiteral("1.18"), QStringLiteral("2.21.0"), QString() }));
    file.close();
    ReaderRig &rig = sharedRig();
    QCOMPARE(rig.open(file), 0);
    QVERIFY(rig.reader.checkAppVersion());
    QCOMPARE(rig.reader.lastNotificationStrings(),
             QStringList{ QStringLiteral("The project file was created using a later version of Tesk V2 than the one "
                                         "installed on your computer.\n\nFile version:\t2.21.0\nYour version:\t2.20.2\n\n"
                                         "The file may contain functions that are not supported by this version.\n"
                                         "Consider updating your application.") });
    // The running version itself is no later version.
    rig.reader.clearMembers();
    QVERIFY(file.exec(QStringLiteral("UPDATE ProjectInformation SET AppVersion = '2.20.2'")));
    file.close();
    QVERIFY(rig.reader.checkAppVersion());
    QVERIFY(rig.reader.lastNotificationStrings().isEmpty());
}

void TestProjectFileReader::infoWithoutRows()
{
    ProjectFileBuilder file;
    QVERIFY(file.create({}, true, false));
    file.close();
    ReaderRig &rig = sharedRig();
    QCOMPARE(rig.open(file), 0);
    QVERIFY(rig.reader.checkAppVersion());
    QVERIFY(!rig.reader.fixesNaviBarIndex() && !rig.reader.fixesDisplayName() && !rig.reader.checkUnsupportedLMObjects());
    QVERIFY(rig.reader.lastErrorString().isEmpty());
}

void TestProjectFileReader::tableVersions_data()
{
    QTest::addColumn<QString>("db");
    QTest::addColumn<int>("rowMajor"); // -1: no row; -2: no TableVersions table
    QTest::addColumn<int>("rowMinor");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("majorDiff");
    QTest::addColumn<int>("minorDiff");
    // The device entry's table is at 1.1.
    QTest::newRow("0.2 always false") << "0.2" << 1 << 1 << false << 99 << 99;
    QTest::newRow("same") << "1.18" << 1 << 1 << true << 0 << 0;
    QTest::newRow("newer minor") << "1.18" << 1 << 4 << true << 0 << 3;
    QTest::newRow("older minor") << "1.18" << 1 << 0 << false << 0 << -1;
    QTest::newRow("other major") << "1.18" << 2 << 1 << false << 1 << 0;
    QTest::newRow("no row") << "1.18" << -1 << 0 << true << 99 << 99;
    QTest::newRow("no TableVersions") << "1.18" << -2 << 0 << true << 99 << 99;
}

void TestProjectFileReader::tableVersions()
{
    QFETCH(QString, db);
    QFETCH(int, rowMajor);
    QFETCH(int, rowMinor);
    QFETCH(bool, accepted);
    QFETCH(int, majorDiff);
    QFETCH(int, minorDiff);
    ProjectFileBuilder file;
    QVERIFY(file.create({ db, QStringLiteral("2.20.2"), QString() }));
    if (rowMajor == -1)
        QVERIFY(file.removeTableVersion(QStringLiteral("Devices")));
    else if (rowMajor == -2)
        QVERIFY(file.exec(QStringLiteral("DROP TABLE TableVersions")));
    else
        QVERIFY(file.setTableVersion(QStringLiteral("Devices"), rowMajor, rowMinor));
    file.close();
    ReaderRig &rig = sharedRig();
    QCOMPARE(rig.open(file), 0);
    std::unique_ptr<ADeviceData> entry(ADeviceData::createDevice(static_cast<quorvel::CoreLib::DeviceType>(0xA7000000u), nullptr));
    QVERIFY(entry);
    int major = 99, minor = 99;
    QCOMPARE(rig.reader.checkTableVersion(kOpen, QStringLiteral("Devices"), entry.get(), &major, &minor), accepted);
    QCOMPARE(major, majorDiff);
    QCOMPARE(minor, minorDiff);
    QVERIFY(rig.reader.lastErrorString().isEmpty());
}

void TestProjectFileReader::connections()
{
    ProjectFileBuilder file;
    ProjectFileBuilder other(QStringLiteral("other.teskp"));
    QVERIFY(file.create({}) && other.create({}));
    file.close();
    other.close();
    ReaderRig rig;
    QCOMPARE(rig.reader.openDatabaseAndFile(file.folder() + QStringLiteral("/missing.teskp"), kOpen), -9);
    QVERIFY(!QSqlDatabase::contains(kOpen));
    QCOMPARE(rig.open(file), 0);
    QCOMPARE(rig.open(file), 0);
    QCOMPARE(rig.reader.openDatabaseAndFile(other.path(), kOpen), -12);
    // Read-only: the connection refuses to write.
    QSqlQuery write(QSqlDatabase::database(kOpen, false));
    QVERIFY(!write.exec(QStringLiteral("DELETE FROM Devices")));
    QVERIFY(rig.reader.checkTableExistance(kOpen, QStringLiteral("Devices")));
    QVERIFY(!rig.reader.checkTableExistance(kOpen, QStringLiteral("devices")));
    QCOMPARE(rig.reader.closeDatabaseAndFile(kOpen), 0);
    QVERIFY(!QSqlDatabase::contains(kOpen));
    QVERIFY(!rig.reader.checkTableExistance(kOpen, QStringLiteral("Devices")));
    QCOMPARE(rig.reader.lastErrorString(), QStringLiteral("Accessing the project file failed."));
}

void TestProjectFileReader::copyMissingAndExisting()
{
    ProjectFileBuilder file;
    QVERIFY(file.create({}));
    QVERIFY(file.exec(QStringLiteral("CREATE TABLE Extra_1(Id INTEGER PRIMARY KEY, Value TEXT)")));
    QVERIFY(file.exec(QStringLiteral("INSERT INTO Extra_1 VALUES (1, 'one'), (2, 'two')")));
    QVERIFY(file.setTableVersion(QStringLiteral("Extra_1"), 1, 0));
    QVERIFY(file.exec(QStringLiteral("INSERT INTO Pictures (Id, Name) VALUES (7, 'seven')")));
    file.close();
    const auto before = file.state();
    ReaderRig rig;
    QCOMPARE(rig.open(file), 0);
    // Missing in the working database: copied whatever the flag says.
    QCOMPARE(rig.reader.copyTableToDataset(kOpen, QStringLiteral("Extra_1"), false), 0);
    QCOMPARE(rig.workValue(QStringLiteral("SELECT group_concat(Value) FROM Extra_1")).toString(), QStringLiteral("one,two"));
    QCOMPARE(rig.workValue(QStringLiteral("SELECT VersionMajor || '.' || VersionMinor FROM TableVersions WHERE Name = 'Extra_1'"))
                 .toString(),
             QStringLiteral("1.0"));
    // Present: only with replace.
    QCOMPARE(rig.reader.copyTableToDataset(kOpen, QStringLiteral("Pictures"), false), -11);
    QCOMPARE(rig.reader.lastErrorString(), kGeneral);
    QCOMPARE(rig.workValue(QStringLiteral("SELECT count(*) FROM Pictures")).toInt(), 0);
    // After a refused copy the next one works, and nothing stays attached.
    QCOMPARE(rig.reader.copyTableToDataset(kOpen, QStringLiteral("Pictures"), true), 0);
    QCOMPARE(rig.workValue(QStringLiteral("SELECT Name FROM Pictures WHERE Id = 7")).toString(), QStringLiteral("seven"));
    QCOMPARE(rig.workValue(QStringLiteral("SELECT count(*) FROM pragma_database_list WHERE name = 'openDb'")).toInt(), 0);
    rig.reader.closeDatabaseAndFile(kOpen);
    QVERIFY(file.state() == before);
}

void TestProjectFileReader::copyNewerMinorAndInformation()
{
    ProjectFileBuilder file;
    QVERIFY(file.create({ QStringLiteral("1.18"), QStringLiteral("2.21.0"), QString() }));
    QVERIFY(file.exec(QStringLiteral("ALTER TABLE Pictures ADD COLUMN Later TEXT")));
    QVERIFY(file.exec(QStringLiteral("INSERT INTO Pictures (Id, Name, Later) VALUES (3, 'p', 'kept')")));
    QVERIFY(file.setTableVersion(QStringLiteral("Pictures"), 1, 5));
    file.close();
    ReaderRig rig;
    CProjectInfoRecord running(CProjectInfoRecord::M_AppVersion | CProjectInfoRecord::M_DbVersion);
    QVERIFY(rig.fixture.controller->getRecord(&running));
    QCOMPARE(rig.open(file), 0);
    QCOMPARE(rig.reader.copyTableToDataset(kOpen, QStringLiteral("Pictures"), true), 0);
    QCOMPARE(rig.workValue(QStringLiteral("SELECT Later FROM Pictures WHERE Id = 3")).toString(), QStringLiteral("kept"));
    QCOMPARE(rig.workValue(QStringLiteral("SELECT VersionMinor FROM TableVersions WHERE Name = 'Pictures'")).toInt(), 5);
    QCOMPARE(rig.reader.copyTableToDataset(kOpen, QStringLiteral("ProjectInformation"), true), 0);
    QCOMPARE(rig.workValue(QStringLiteral("SELECT ProjectName FROM ProjectInformation")).toString(), QStringLiteral("Built"));
    QCOMPARE(rig.workValue(QStringLiteral("SELECT AppVersion FROM ProjectInformation")).toString(), running.appVersionString());
    QCOMPARE(rig.workValue(QStringLiteral("SELECT DbVersion FROM ProjectInformation")).toString(), running.dbVersionString());
}

void TestProjectFileReader::copyWithoutVersionRow()
{
    ProjectFileBuilder file;
    QVERIFY(file.create({}));
    QVERIFY(file.exec(QStringLiteral("CREATE TABLE Unversioned(Id INTEGER)")));
    file.close();
    ReaderRig rig;
    const QStringList schema = rig.workSchema();
    QCOMPARE(rig.open(file), 0);
    QCOMPARE(rig.reader.copyTableToDataset(kOpen, QStringLiteral("Unversioned"), false), -1);
    QCOMPARE(rig.reader.lastErrorString(), kGeneral);
    QCOMPARE(rig.workSchema(), schema);
    QCOMPARE(rig.reader.copyTableToDataset(kOpen, QStringLiteral("NoSuchTable"), false), -1);
}

void TestProjectFileReader::hostileTableNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("injection") << "x\"; DROP TABLE Devices; --";
    QTest::newRow("sqlite_") << "sqlite_x";
    QTest::newRow("blank") << "a b";
    QTest::newRow("quote") << "it's";
    QTest::newRow("final newline") << "x\n";
}

void TestProjectFileReader::hostileTableNames()
{
    QFETCH(QString, name);
    const QString quoted = CFileManagerTeskP::quotedIdentifier(name);
    // Neither the name nor a stored layout that spells it (quoted) passes.
    QVERIFY(!CFileManagerTeskP::isPlainTableName(name));
    QVERIFY(!CFileManagerTeskP::isPlainCreateTable(QStringLiteral("CREATE TABLE %1(Id INTEGER)").arg(quoted), name));
    ProjectFileBuilder file;
    QVERIFY(file.create({}));
    if (name.startsWith(QLatin1String("sqlite_"))) {
        // SQLite refuses the name itself; a hostile file writes it into its schema.
        QVERIFY(file.exec(QStringLiteral("CREATE TABLE placeholder(Id INTEGER)")));
        QVERIFY(file.exec(QStringLiteral("PRAGMA writable_schema = ON")));
        QVERIFY(file.exec(QStringLiteral("UPDATE sqlite_master SET name = ?, tbl_name = ?, sql = ? WHERE name = 'placeholder'"),
                          { name, name, QStringLiteral("CREATE TABLE %1(Id INTEGER)").arg(name) }));
        file.close();
    } else {
        QVERIFY2(file.exec(QStringLiteral("CREATE TABLE %1(Id INTEGER)").arg(quoted)), qPrintable(file.lastError()));
    }
    QVERIFY(file.setTableVersion(name, 1, 0));
    file.close();
    const auto before = file.state();
    ReaderRig rig;
    const QStringList schema = rig.workSchema();
    QCOMPARE(rig.open(file), 0);
    MessageCapture capture;
    QCOMPARE(rig.reader.copyTableToDataset(kOpen, name, false), -11);
    QCOMPARE(rig.reader.lastErrorString(), kGeneral);
    QVERIFY(capture.allText().contains(QStringLiteral("Table copy refused")));
    QCOMPARE(rig.workSchema(), schema);
    rig.reader.closeDatabaseAndFile(kOpen);
    QVERIFY(file.state() == before);
}

void TestProjectFileReader::hostileStoredSchema_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("accepted");
    // The copy's result: -11 refused by the layout check, -12 a layout SQLite cannot load
    // (the attach fails); the temp and view rows are checked by the pattern only.
    QTest::addColumn<int>("code");
    const QString plain = QStringLiteral("Id INTEGER PRIMARY KEY ASC AUTOINCREMENT, Type INTEGER, Name VARCHAR, Icon BINARY, "
                                         "Flags INTEGER, HomeViewIndex INTEGER, NaviBarIndex INTEGER, HRes INTEGER, "
                                         "VRes INTEGER, ZoomLevel INTEGER");
    QTest::newRow("plain") << QStringLiteral("CREATE TABLE Views(%1)").arg(plain) << true << 0;
    QTest::newRow("quoted") << QStringLiteral("CREATE TABLE \"Views\" (%1)").arg(plain) << true << 0;
    QTest::newRow("two statements") << QStringLiteral("CREATE TABLE Views(%1); DROP TABLE Devices").arg(plain) << false << -11;
    QTest::newRow("trailing trigger")
        << QStringLiteral("CREATE TABLE Views(%1); CREATE TRIGGER t AFTER INSERT ON Views BEGIN DELETE FROM Devices; END")
               .arg(plain)
        << false << -11;
    QTest::newRow("other name") << QStringLiteral("CREATE TABLE Devices2(%1)").arg(plain) << false << -12;
    QTest::newRow("schema name") << QStringLiteral("CREATE TABLE main.Views(%1)").arg(plain) << false << -12;
    QTest::newRow("as select") << QStringLiteral("CREATE TABLE Views AS SELECT * FROM Devices") << false << -12;
    QTest::newRow("temp") << QStringLiteral("CREATE TEMP TABLE Views(%1)").arg(plain) << false << -11;
    QTest::newRow("view") << QStringLiteral("CREATE VIEW Views AS SELECT 1") << false << -11;
    QTest::newRow("name with a final newline") << QStringLiteral("CREATE TABLE \"Views\n\"(%1)").arg(plain) << false << -12;
}

void TestProjectFileReader::hostileStoredSchema()
{
    QFETCH(QString, sql);
    QFETCH(bool, accepted);
    QFETCH(int, code);
    QCOMPARE(CFileManagerTeskP::isPlainCreateTable(sql, QStringLiteral("Views")), accepted);
    if (QByteArray(QTest::currentDataTag()) == "view" || QByteArray(QTest::currentDataTag()) == "temp")
        return; // SQLite itself would not keep such a text for a table
    ProjectFileBuilder file;
    QVERIFY(file.create({}));
    QVERIFY(file.exec(QStringLiteral("INSERT INTO Views (Id, Type) VALUES (1, 1)")));
    QVERIFY(file.exec(QStringLiteral("CREATE TABLE Plain(Id INTEGER)")));
    QVERIFY(file.setTableVersion(QStringLiteral("Plain"), 1, 0));
    QVERIFY(file.setStoredSchema(QStringLiteral("Views"), sql));
    file.close();
    const auto before = file.state();
    ReaderRig rig;
    const QStringList schema = rig.workSchema();
    const QVariant trusted = rig.workValue(QStringLiteral("PRAGMA trusted_schema"));
    QVERIFY(trusted.isValid());
    QCOMPARE(rig.open(file), 0);
    const int result = rig.reader.copyTableToDataset(kOpen, QStringLiteral("Views"), true);
    QCOMPARE(result, code);
    // The copy leaves the connection's schema trust as it found it.
    QCOMPARE(rig.workValue(QStringLiteral("PRAGMA trusted_schema")), trusted);
    if (accepted) {
        QCOMPARE(rig.workValue(QStringLiteral("SELECT count(*) FROM Views")).toInt(), 1);
    } else {
        QCOMPARE(rig.reader.lastErrorString(), kGeneral);
        // Nothing new behind: the working schema, the devices and the views as they were.
        QCOMPARE(rig.workSchema(), schema);
    }
    // After a copy that failed with the file attached, the next one on the same connection
    // works: the failed one detached the file. (A file SQLite cannot load never attaches.)
    if (code != -12) {
        QCOMPARE(rig.reader.copyTableToDataset(kOpen, QStringLiteral("Plain"), false), 0);
        QVERIFY(rig.work().tables().contains(QStringLiteral("Plain")));
    }
    rig.reader.closeDatabaseAndFile(kOpen);
    QVERIFY(file.state() == before);
}

void TestProjectFileReader::untrustedFunctionsNeverRun()
{
    // The CHECK is refused when the copy creates the table (-11); the generated column
    // already when the attached file's schema loads without trust (-12). Of SQLite's own
    // functions only those whose results stay small pass.
    const QList<QPair<QString, int>> layouts{
        { QStringLiteral("CREATE TABLE Hostile(Id INTEGER, CHECK (untrusted(Id)))"), -11 },
        { QStringLiteral("CREATE TABLE Hostile(Id INTEGER, CHECK (length(zeroblob(Id * 1000000)) > 0))"), -11 },
        { QStringLiteral("CREATE TABLE Hostile(Id INTEGER, G INTEGER GENERATED ALWAYS AS (untrusted(Id)) STORED)"), -12 }
    };
    for (const auto &[layout, code] : layouts) {
        ProjectFileBuilder file;
        QVERIFY(file.create({}));
        QVERIFY2(file.exec(QStringLiteral("CREATE TABLE Hostile(Id INTEGER)")), qPrintable(file.lastError()));
        QVERIFY(file.exec(QStringLiteral("INSERT INTO Hostile (Id) VALUES (1), (2)")));
        QVERIFY(file.setTableVersion(QStringLiteral("Hostile"), 1, 0));
        QVERIFY(file.setStoredSchema(QStringLiteral("Hostile"), layout));
        ReaderRig rig;
        sqlite3 *handle = handleOf(rig.work());
        QVERIFY(handle);
        QCOMPARE(sqlite3_create_function(handle, "untrusted", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &untrustedFunction, nullptr, nullptr),
                 SQLITE_OK);
        g_untrustedCalls = 0;
        const QStringList schema = rig.workSchema();
        QCOMPARE(rig.open(file), 0);
        QCOMPARE(rig.reader.copyTableToDataset(kOpen, QStringLiteral("Hostile"), false), code);
        QCOMPARE(g_untrustedCalls, 0);
        QCOMPARE(rig.reader.lastErrorString(), kGeneral);
        QCOMPARE(rig.workSchema(), schema);
        // The function is there and would count when called outside a schema.
        QCOMPARE(rig.workValue(QStringLiteral("SELECT untrusted(1)")).toInt(), 1);
        QCOMPARE(g_untrustedCalls, 1);
        sqlite3_create_function(handle, "untrusted", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr, nullptr, nullptr);
    }
}

namespace {

// Group rows (id, parent, name) below the file's root (id 1 at parent 0).
bool addGroups(ProjectFileBuilder &file, const QList<std::tuple<int, int, QString>> &rows)
{
    if (!file.exec(QStringLiteral("INSERT INTO Groups (Id, Name, ParentId, Type, Flags) VALUES (1, 'File root', 0, 0, 0)")))
        return false;
    for (const auto &[id, parent, name] : rows)
        if (!file.exec(QStringLiteral("INSERT INTO Groups (Id, Name, ParentId, Type, Flags) VALUES (?, ?, ?, 0, 0)"),
                       { id, name, parent }))
            return false;
    return true;
}

QString groupName(ReaderRig &rig, quint64 id)
{
    CGroupRecord r(0x1000);
    r.setUniqueId(QVariant::fromValue(id));
    return rig.fixture.controller->getRecord(&r) ? r.displayName() : QStringLiteral("<none>");
}

quint64 groupParent(ReaderRig &rig, quint64 id)
{
    CGroupRecord r(VM_ParentId);
    r.setUniqueId(QVariant::fromValue(id));
    return rig.fixture.controller->getRecord(&r) ? r.parentId() : quint64(-1);
}

// The child run of deepGroupChain: opens the file under the stack limit its parent set;
// prints the outcome.
int deepChainChild(int argc, char **argv)
{
    QApplication app(argc, argv);
    ControllerFixture::usePrivateHome();
    ReaderRig rig;
    const QString path = QString::fromLocal8Bit(argv[2]);
    // The whole open, as the project manager runs it.
    const bool loaded = rig.reader.openTeskPFile(path) == 0;
    if (!loaded)
        printf("error=%s\n", qPrintable(rig.reader.lastErrorString()));
    // Parents first, ids kept: the deepest node hangs below its own parent.
    const int depth = QString::fromLocal8Bit(argv[3]).toInt();
    const bool chain = groupParent(rig, quint64(depth + 1)) == quint64(depth) && groupParent(rig, 2) == 1;
    printf("loaded=%d chain=%d\n", int(loaded), int(chain));
    fflush(stdout);
    return loaded && chain ? 0 : 1;
}

// A child process started with a stack of at most 512 KB.
class SmallStackProcess : public QProcess
{
protected:
    void setupChildProcess() override
    {
        struct rlimit limit;
        limit.rlim_cur = 512 * 1024;
        limit.rlim_max = 512 * 1024;
        setrlimit(RLIMIT_STACK, &limit);
    }
};

} // namespace

namespace ProjectFileReaderTests {

bool addKelos(ProjectFileBuilder &file)
{
    return file.exec(QStringLiteral("INSERT INTO Devices (Id, Name, Model, SubnetId, DeviceId, InputMode, OutputMode) VALUES "
                                    "(5, 'Amp A', 'Kelo', 1, 3, 6, 0), (9, 'Amp B', 'Kelo', 1, 4, 2, 0)"))
           && file.exec(QStringLiteral("INSERT INTO DeviceChannels (DeviceChannel, DeviceId, SpeakerSetup, Name) VALUES "
                                       "(1, 5, 7, 'Left'), (2, 5, 25, 'Right'), (1, 9, 7, 'Fill'), (2, 9, 25, 'Fill 2')"));
}

} // namespace ProjectFileReaderTests

namespace {

QString channelName(ReaderRig &rig, quint16 device, int channel)
{
    CDeviceChannelRecord r(CDeviceChannelRecord::M_ChannelName);
    r.setDeviceChannelId(quorvel::CoreLib::DataTypes::CDeviceChannelKey(device, channel));
    return rig.fixture.controller->getRecord(&r) ? r.channelName() : QStringLiteral("<none>");
}

} // namespace

void TestProjectFileReader::devices_data()
{
    QTest::addColumn<QString>("db");
    QTest::newRow("1.x keys channels by device id") << "1.18";
    QTest::newRow("0.2 keys channels by remote id") << "0.2";
}

void TestProjectFileReader::devices()
{
    QFETCH(QString, db);
    ProjectFileBuilder file;
    QVERIFY(file.create({ db, QStringLiteral("2.20.2"), QString() }));
    QVERIFY(addKelos(file));
    file.close();
    const auto before = file.state();
    ReaderRig rig(true);
    QCOMPARE(rig.open(file), 0);
    QVERIFY(rig.reader.checkDatabaseVersion());
    QList<int> progress;
    QVERIFY(rig.fixture.controller->progressHandler()->progressStart());
    connect(rig.fixture.gui.get(), &AGuiInterface::progressUpdate, &rig.reader,
            [&] {
                CProgressInformation info;
                rig.fixture.controller->progressHandler()->progressInformation(info);
                progress << info.currentValue();
            });
    QVERIFY2(rig.reader.loadDevices(), qPrintable(rig.reader.lastErrorString()));
    QVERIFY2(rig.reader.loadDeviceChannels(), qPrintable(rig.reader.lastErrorString()));
    // The rows read in one pass keep the window painting.
    QVERIFY(!progress.isEmpty());
    progress.clear();
    {
        // The file's table took the working one's place with the working index kept.
        QSqlQuery index(QSqlDatabase::database(rig.fixture.controller->currentProject()->connectionName()));
        QVERIFY(index.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'DeviceChannels'")));
        QVERIFY(index.next());
        QCOMPARE(index.value(0).toString(), QStringLiteral("DeviceChannelsByChannel"));
    }
    QCOMPARE(rig.reader.lastNotificationStrings(),
             QStringList{ P7742Text::inputModeChangedNotification().arg(QStringLiteral("1.03")) });
    // Every redraw while the devices are added: the notices the windows heard by then and the
    // working rows of the devices and channels as they stood.
    int notices = 0;
    const auto heard = [&notices] { ++notices; };
    AGuiInterface *gui = rig.fixture.gui.get();
    connect(gui, &AGuiInterface::dataAdded, &rig.reader, heard);
    connect(gui, &AGuiInterface::dataAddedList, &rig.reader, heard);
    connect(gui, &AGuiInterface::dataChanged, &rig.reader, heard);
    connect(gui, &AGuiInterface::dataChangedList, &rig.reader, heard);
    const QString working = rig.fixture.controller->currentProject()->connectionName();
    const auto workingRows = [&working] {
        QStringList rows;
        for (const QString &table : { QStringLiteral("Devices"), QStringLiteral("DeviceChannels") }) {
            QSqlQuery query(QSqlDatabase::database(working));
            if (!query.exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table)))
                return QStringList{ query.lastError().text() };
            while (query.next()) {
                QStringList row;
                for (int column = 0; column < query.record().count(); ++column)
                    row << query.value(column).toString();
                rows << row.join(QLatin1Char('|'));
            }
        }
        return rows;
    };
    QList<int> noticesAtRedraw;
    QList<QStringList> rowsAtRedraw;
    QList<int> asksAtRedraw;
    connect(gui, &AGuiInterface::progressUpdate, &rig.reader, [&] {
        noticesAtRedraw << notices;
        rowsAtRedraw << workingRows();
        CProgressInformation info;
        rig.fixture.controller->progressHandler()->progressInformation(info);
        asksAtRedraw << info.turnsAsked();
    });
    QVERIFY2(rig.reader.addDevicesAndChannels(), qPrintable(rig.reader.lastErrorString()));
    // The windows paint after hearing the last devices, before the rows are written, and
    // again once they are.
    QVERIFY(notices > 0);
    QCOMPARE(noticesAtRedraw.size(), 4);
    QCOMPARE(noticesAtRedraw.at(2), notices);
    QVERIFY(rowsAtRedraw.at(2) != workingRows());
    QCOMPARE(rowsAtRedraw.at(3), workingRows());
    // Both of those ask the loop to turn at once, whatever the dialog's share of a turn left
    // since the last devices' redraw; the devices' own redraws ask nothing.
    QCOMPARE(asksAtRedraw, QList<int>({ 0, 0, 1, 2 }));
    CDeviceManager *devices = rig.fixture.controller->deviceManager();
    const quint16 a = devices->deviceId(quorvel::CoreLib::DataTypes::CRemId(1, 3));
    const quint16 b = devices->deviceId(quorvel::CoreLib::DataTypes::CRemId(1, 4));
    QVERIFY(a != 0 && b != 0 && a != b);
    // The channels were found under the key their file gave them.
    QCOMPARE(channelName(rig, a, 1), QStringLiteral("Left"));
    QCOMPARE(channelName(rig, a, 2), QStringLiteral("Right"));
    QCOMPARE(channelName(rig, b, 1), QStringLiteral("Fill"));
    QCOMPARE(progress, QList<int>({ 50, 53, 53, 53 }));
    rig.reader.closeDatabaseAndFile(kOpen);
    QVERIFY(file.state() == before);
}

void TestProjectFileReader::deviceFailures_data()
{
    QTest::addColumn<QString>("extra");
    QTest::addColumn<int>("failingStep"); // 0 devices, 1 channels, 2 adding
    QTest::addColumn<QString>("text");
    QTest::newRow("channel of an unknown device")
        << "INSERT INTO DeviceChannels (DeviceChannel, DeviceId, SpeakerSetup, Name) VALUES (1, 77, 7, 'x')" << 1
        << "Failed to load device channel data.";
    // 65536 + 5 would alias the device of row 5.
    QTest::newRow("device id beyond 16 bits")
        << "INSERT INTO Devices (Id, Name, Model, SubnetId, DeviceId, InputMode, OutputMode) VALUES "
           "(65541, 'Alias', 'Kelo', 1, 8, 1, 0)"
        << 0 << "Failed to load device data.";
    // A table whose key columns cannot be listed is a general error, not a row's failure.
    QTest::newRow("devices without their model column") << "ALTER TABLE Devices DROP COLUMN Model" << 0
                                                        << "General error parsing project data.";
    QTest::newRow("channels without their device column")
        << "ALTER TABLE DeviceChannels DROP COLUMN DeviceId" << 1 << "General error parsing project data.";
    QTest::newRow("unknown model")
        << "INSERT INTO Devices (Id, Name, Model, SubnetId, DeviceId, InputMode, OutputMode) VALUES "
           "(12, 'Odd', 'Nonesuch', 1, 7, 0, 0)"
        << 2 << "Unknown device 1.07 is not supported. Please try updating your version of Tesk V2.";
}

void TestProjectFileReader::deviceFailures()
{
    QFETCH(QString, extra);
    QFETCH(int, failingStep);
    QFETCH(QString, text);
    ProjectFileBuilder file;
    QVERIFY(file.create({}));
    QVERIFY(addKelos(file));
    QVERIFY(file.exec(extra));
    file.close();
    ReaderRig rig(true);
    QCOMPARE(rig.open(file), 0);
    QVERIFY(rig.reader.checkDatabaseVersion());
    QCOMPARE(rig.reader.loadDevices(), failingStep > 0);
    if (failingStep > 0)
        QCOMPARE(rig.reader.loadDeviceChannels(), failingStep > 1);
    if (failingStep < 2) {
        QCOMPARE(rig.reader.lastErrorString(), text);
        return;
    }
    QVERIFY(!rig.reader.addDevicesAndChannels());
    QCOMPARE(rig.reader.lastErrorString(), text);
    // The devices before it stay, for the caller to reset.
    CDeviceManager *devices = rig.fixture.controller->deviceManager();
    QVERIFY(devices->deviceId(quorvel::CoreLib::DataTypes::CRemId(1, 3)) != 0);
    QCOMPARE(devices->deviceId(quorvel::CoreLib::DataTypes::CRemId(1, 7)), quint16(0));
}

void TestProjectFileReader::views_data()
{
    QTest::addColumn<QString>("app");
    QTest::addColumn<bool>("repaired");
    // Final navigation indexes of the views 1 (home), 2, 10 and 11 after the view manager's
    // renumbering of each write.
    QTest::addColumn<QList<int>>("navi");
    QTest::newRow("2.15.0") << "2.15.0" << false << QList<int>({ 3, 0, 1, 2 });
    QTest::newRow("2.14.9 moves used views on") << "2.14.9" << true << QList<int>({ 0, 1, 3, 2 });
}

void TestProjectFileReader::views()
{
    QFETCH(QString, app);
    QFETCH(bool, repaired);
    QFETCH(QList<int>, navi);
    ProjectFileBuilder file;
    QVERIFY(file.create({ QStringLiteral("1.18"), app, QString() }));
    QVERIFY(file.exec(QStringLiteral(
        "INSERT INTO Views (Id, Type, Name, Flags, HomeViewIndex, NaviBarIndex, HRes, VRes, ZoomLevel) VALUES "
        "(1, 1, 'Home', 2, 0, 5, 0, 0, 100), (2, 2, 'Devices', 2, 1, 1, 0, 0, 100), "
        "(10, 1000, 'User A', 2, 0, 3, 800, 600, 100), (11, 1000, 'User B', 2, 1, 3, 800, 600, 100), "
        "(12, 1000, 'Unused', 0, 2, 7, 800, 600, 100)")));
    file.close();
    ReaderRig rig;
    // The project's own home and devices views, as a reset project has them.
    for (ViewType type : { VT_HomeView, ViewType(2) }) {
        CViewPropertiesRecord system;
        system.setUniqueId(QVariant::fromValue(quint64(type)));
        system.setViewType(type);
        system.setDisplayName(QStringLiteral("Own %1").arg(int(type)));
        system.setInUse(false);
        QCOMPARE(rig.fixture.controller->viewManager()->addView(&system), quint64(type));
    }
    QCOMPARE(rig.open(file), 0);
    QVERIFY(rig.reader.checkDatabaseVersion() && rig.reader.checkAppVersion());
    rig.fixture.gui->log.clear();
    QVERIFY2(rig.reader.loadViews(), qPrintable(rig.reader.lastErrorString()));
    const QStringList notices = rig.fixture.gui->lines("gui:data").filter(QRegularExpression(QStringLiteral("^gui:data\\w+ 8 ")));
    QVERIFY(!notices.isEmpty());
    QVERIFY2(notices.first().startsWith(QStringLiteral("gui:dataChanged 8 1 ")), qPrintable(notices.first()));
    auto view = [&](quint64 id) {
        CViewPropertiesRecord r(VM_Status | CViewPropertiesRecord::VM_NaviBarIndex | VM_Name);
        r.setUniqueId(QVariant::fromValue(id));
        return rig.fixture.controller->getRecord(&r) ? r : CViewPropertiesRecord();
    };
    QCOMPARE(view(10).displayName(), QStringLiteral("User A"));
    QVERIFY(!view(12).isInUse());
    QVERIFY(view(1).isInUse());
    // Written smallest index first, the higher id first on a tie (10 and 11 share 3, or 4
    // once repaired); the home view moved to 0 in files before 2.15.0.
    QList<int> got;
    for (quint64 id : { 1, 2, 10, 11 })
        got << view(id).naviBarIndex();
    QCOMPARE(got, navi);
    QCOMPARE(got.at(0) == 0, repaired);
}

namespace ProjectFileReaderTests {

QString arrayTables(ReaderRig &rig)
{
    QStringList rows;
    for (const char *sql : { "SELECT Id, Name, RemarkableChangeDate FROM SourceGroups ORDER BY Id",
                             "SELECT Id, SourceGroupId, Slot, Name FROM TarvexSlots ORDER BY Id",
                             "SELECT Id, TarvexSlotId, hex(Data) FROM TarvexData ORDER BY Id" }) {
        QSqlQuery q(rig.work());
        q.exec(QLatin1String(sql));
        while (q.next())
            rows << QStringLiteral("%1|%2|%3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
        rows << QStringLiteral("--");
    }
    return rows.join(QLatin1Char('\n'));
}

quint64 projectGroup(quint64 id, qint64 date)
{
    CSourceGroupRecord r;
    r.setUniqueId(QVariant::fromValue(id));
    r.setName(QStringLiteral("Project %1").arg(id));
    r.setRemarkableChangeDateUTC(QDateTime::fromMSecsSinceEpoch(date, Qt::UTC));
    return CSourceManager::getInstance()->addSourceGroup(r);
}

bool fileArrayData(ProjectFileBuilder &file, qint64 date)
{
    return file.exec(QStringLiteral("INSERT INTO SourceGroups (Id, Type, Name, RemarkableChangeDate) VALUES (7, 0, 'File', ?), "
                                    "(8, 0, 'Undated', 0)"),
                     { date })
           && file.exec(QStringLiteral("INSERT INTO TarvexSlots (Id, SourceGroupId, Slot, Name) VALUES "
                                       "(40, 7, 1, 'File one'), (41, 7, 2, 'File two'), (42, 8, 1, 'Undated one')"))
           && file.exec(QStringLiteral("INSERT INTO TarvexData (Id, TarvexSlotId, Data, CabinetId) VALUES "
                                       "(90, 41, x'0102', 0), (91, 40, x'0304', 0), (92, 42, x'0506', 0)"));
}

} // namespace ProjectFileReaderTests

namespace {

quint64 projectSlot(quint64 id, quint64 group, int number)
{
    CTarvexSlotRecord r;
    r.setUniqueId(QVariant::fromValue(id));
    r.setSourceGroupId(group);
    r.setSlotNumber(number);
    r.setName(QStringLiteral("Slot %1").arg(id));
    return CTarvexManager::getInstance()->addTarvexSlot(r);
}

} // namespace

void TestProjectFileReader::arrayListsOfMissingFile()
{
    ReaderRig rig;
    const QString missing = QDir::tempPath() + QStringLiteral("/no-such-project.plx2");
    QList<CSourceGroupRecord> groups;
    QList<CTarvexSlotRecord> slotList;
    QList<CTarvexDataRecord> data;
    const QString text = QStringLiteral("The selected file is not available or cannot be read.");
    QCOMPARE(rig.reader.listSourceGroupsOfFile(missing, groups), -9);
    QCOMPARE(rig.reader.lastErrorString(), text);
    QCOMPARE(rig.reader.listTarvexSlotsOfFile(missing, slotList), -9);
    QCOMPARE(rig.reader.lastErrorString(), text);
    QCOMPARE(rig.reader.listTarvexDataOfFile(missing, data), -9);
    QCOMPARE(rig.reader.lastErrorString(), text);
    QCOMPARE(rig.reader.importTarvexFromFile(missing), -9);
}

void TestProjectFileReader::arraySlotsWithoutSlots()
{
    ProjectFileBuilder file;
    QVERIFY(file.create({}));
    QVERIFY(file.exec(QStringLiteral("INSERT INTO TarvexData (Id, TarvexSlotId, Data) VALUES (90, 41, x'01')")));
    file.close();
    ReaderRig rig;
    QList<CTarvexSlotRecord> slotList;
    QList<CTarvexDataRecord> data;
    QCOMPARE(rig.reader.listTarvexSlotsOfFile(file.path(), slotList), 0);
    QCOMPARE(rig.reader.listTarvexDataOfFile(file.path(), data), 0);
    QVERIFY(slotList.isEmpty() && data.isEmpty());
    QVERIFY(rig.reader.lastErrorString().isEmpty());
    QVERIFY(!QSqlDatabase::contains(QStringLiteral("listTVSlot")) && !QSqlDatabase::contains(QStringLiteral("listTVData")));
}

void TestProjectFileReader::arrayImportWithoutMatch()
{
    ProjectFileBuilder file;
    QVERIFY(file.create({}));
    QVERIFY(fileArrayData(file, kDateB));
    file.close();
    const auto before = file.state();
    ReaderRig rig;
    // The undated file group would match the project's undated group: it does not count.
    QCOMPARE(projectGroup(5, kDateA), quint64(5));
    QCOMPARE(projectGroup(6, 0), quint64(6));
    QCOMPARE(projectSlot(40, 5, 1), quint64(40));
    const QString tables = arrayTables(rig);
    QCOMPARE(rig.reader.importTarvexFromFile(file.path()), -3);
    QCOMPARE(arrayTables(rig), tables);
    QVERIFY(file.state() == before);
}

void TestProjectFileReader::arrayImportMerges()
{
    ProjectFileBuilder file;
    QVERIFY(file.create({}));
    QVERIFY(fileArrayData(file, kDateA));
    file.close();
    const auto before = file.state();
    ReaderRig rig;
    QCOMPARE(projectGroup(5, kDateA), quint64(5));
    QCOMPARE(projectGroup(6, kDateB), quint64(6));
    QCOMPARE(projectSlot(40, 5, 1), quint64(40)); // reused by number
    QCOMPARE(projectSlot(41, 6, 1), quint64(41)); // the file's slot 41 needs a new id
    QCOMPARE(projectSlot(43, 5, 3), quint64(43)); // left over: removed
    QCOMPARE(rig.reader.importTarvexFromFile(file.path()), 0);
    // Group 5 takes the file group's members, group 6 (unmatched) goes with its slot; slot 1
    // is reused, the file's slot 41 lands under a new id, the left-over slot 43 goes; every
    // slot's data comes from the file. The project has no undated group for the file's.
    QCOMPARE(arrayTables(rig), QStringLiteral("5|File|1600000000000\n--\n40|5|1\n44|5|2\n--\n90|44|0102\n91|40|0304\n--"));
    QVERIFY(file.state() == before);

    // An undated project group matched by the file's undated one stays, takes its members
    // and its slot (number 1 reused) with the data, once a dated group counted.
    QCOMPARE(projectGroup(9, 0), quint64(9));
    QCOMPARE(projectSlot(46, 9, 1), quint64(46));
    QCOMPARE(rig.reader.importTarvexFromFile(file.path()), 0);
    QCOMPARE(arrayTables(rig), QStringLiteral("5|File|1600000000000\n9|Undated|0\n--\n40|5|1\n44|5|2\n46|9|1\n--\n"
                                              "90|44|0102\n91|40|0304\n92|46|0506\n--"));
}

void TestProjectFileReader::activateFirstRemoteView_data()
{
    QTest::addColumn<int>("startMode");
    QTest::addColumn<QList<int>>("naviIndexes"); // of three user views; -1: not in use
    QTest::addColumn<int>("active");             // index into the three; -1: none
    QTest::newRow("show, smallest index") << 2 << QList<int>({ 4, 2, 3 }) << 1;
    QTest::newRow("show locked, tie: first listed") << 3 << QList<int>({ 2, 2, -1 }) << 0;
    QTest::newRow("show, none in use") << 2 << QList<int>({ -1, -1, -1 }) << -1;
    QTest::newRow("tuning leaves the views") << 1 << QList<int>({ 4, 2, 3 }) << -1;
}

void TestProjectFileReader::activateFirstRemoteView()
{
    QFETCH(int, startMode);
    QFETCH(QList<int>, naviIndexes);
    QFETCH(int, active);
    ReaderRig rig;
    AController &c = *rig.fixture.controller;
    QList<quint64> ids;
    for (int i = 0; i < naviIndexes.size(); ++i) {
        CRemoteViewPropertiesRecord view;
        view.setViewType(VT_RemoteView);
        view.setDisplayName(QStringLiteral("V%1").arg(i));
        view.setInUse(naviIndexes.at(i) >= 0);
        const quint64 id = c.viewManager()->addView(&view);
        QVERIFY(id != 0);
        ids << id;
    }
    // The file's positions, written as the view loader does.
    for (int i = 0; i < naviIndexes.size(); ++i) {
        if (naviIndexes.at(i) < 0)
            continue;
        CViewPropertiesRecord position(0);
        position.setUniqueId(QVariant::fromValue(ids.at(i)));
        position.setNaviBarIndex(naviIndexes.at(i));
        c.setRecord(QVariant::fromValue(ids.at(i)), &position, nullptr, nullptr, true);
    }
    CProjectSettingsRecord settings(0);
    settings.setStartMode(CProjectSettingsRecord::StartMode(startMode));
    c.setRecord(QVariant(), &settings, nullptr, nullptr, true);
    rig.reader.onActivateFirstRemoteView();
    for (int i = 0; i < ids.size(); ++i) {
        CViewPropertiesRecord view(VM_Status);
        view.setUniqueId(QVariant::fromValue(ids.at(i)));
        QVERIFY(c.getRecord(&view));
        QCOMPARE(view.isActive(), i == active);
    }
}

void TestProjectFileReader::groupsTree_data()
{
    // The children are read in one pass where that matches the query per parent, and by that
    // query otherwise (an index it could follow, a parent id that is no integer): same tree.
    QTest::addColumn<QString>("extra");
    QTest::addColumn<QList<quint64>>("rootChildren");
    QTest::newRow("as the application stores it") << QString() << QList<quint64>({ 2, 4, 6 });
    QTest::newRow("with an index on the table")
        << QStringLiteral("CREATE INDEX GroupsByName ON Groups(ParentId, Name DESC)") << QList<quint64>({ 6, 4, 2 });
    QTest::newRow("a parent id stored as text")
        << QStringLiteral("INSERT INTO Groups (Id, Name, ParentId, Type, Flags) VALUES (10, 'Text parent', 'one', 0, 0)")
        << QList<quint64>({ 2, 4, 6 });
}

void TestProjectFileReader::groupsTree()
{
    QFETCH(QString, extra);
    QFETCH(QList<quint64>, rootChildren);
    ProjectFileBuilder file;
    QVERIFY(file.create({}));
    // Siblings in query order, children after their parent; 9 hangs below a missing node.
    QVERIFY(addGroups(file, { { 2, 1, "A" }, { 3, 2, "A1" }, { 4, 1, "B" }, { 5, 3, "A1a" }, { 9, 8, "Orphan" },
                              { 6, 1, "C" } }));
    if (!extra.isEmpty())
        QVERIFY(file.exec(extra));
    const int rows = extra.startsWith(QLatin1String("INSERT")) ? 8 : 7;
    file.close();
    const auto before = file.state();
    ReaderRig rig;
    CGroupManager *groups = rig.fixture.controller->groupManager();
    QVERIFY(groups);
    QCOMPARE(groups->rootGroupTreeId(), quint64(1));
    QCOMPARE(rig.open(file), 0);
    QVERIFY(rig.reader.checkDatabaseVersion());
    QVERIFY2(rig.reader.loadGroups(), qPrintable(rig.reader.lastErrorString()));
    // The root is renamed only; the rest keeps its ids and parents.
    QCOMPARE(groupName(rig, 1), QStringLiteral("File root"));
    QCOMPARE(groupParent(rig, 5), quint64(3));
    QCOMPARE(groupParent(rig, 4), quint64(1));
    QCOMPARE(groupName(rig, 9), QStringLiteral("<none>"));
    QCOMPARE(groupName(rig, 10), QStringLiteral("<none>"));
    QCOMPARE(groups->listGroupTreeChildNodes(1, false), rootChildren);
    QCOMPARE(groups->listGroupTreeChildNodes(1, true).size(), 5);
    CProgressInformation progress;
    rig.fixture.controller->progressHandler()->progressInformation(progress);
    QCOMPARE(progress.currentValue(), qRound(56 + 5 * 2.0 / rows)); // at the last group
    rig.reader.closeDatabaseAndFile(kOpen);
    QVERIFY(file.state() == before);
}

void TestProjectFileReader::groupHeldAlready()
{
    ProjectFileBuilder file;
    QVERIFY(file.create({}));
    QVERIFY(addGroups(file, { { 2, 1, "A" }, { 3, 2, "B" } }));
    file.close();
    ReaderRig rig;
    // The project holds node 2 already: the file's node 2 is refused by the group manager.
    CGroupRecord held(0xC9041 & ~0x1ull);
    held.setDisplayName(QStringLiteral("Held"));
    held.setParentId(1);
    held.setGroupType(GT_Group);
    QCOMPARE(rig.fixture.controller->groupManager()->addGroupTreeNode(held), quint64(2));
    QCOMPARE(rig.open(file), 0);
    QVERIFY(rig.reader.checkDatabaseVersion());
    QVERIFY(!rig.reader.loadGroups());
    QCOMPARE(rig.reader.lastErrorString(), QStringLiteral("Failed to load group data."));
    QCOMPARE(groupName(rig, 2), QStringLiteral("Held"));
    QCOMPARE(groupName(rig, 3), QStringLiteral("<none>"));
}

void TestProjectFileReader::deepGroupChain()
{
    constexpr int kDepth = 2000;
    ProjectFileBuilder file;
    QVERIFY(file.create({}));
    QVERIFY(file.exec(QStringLiteral("INSERT INTO Groups (Id, Name, ParentId, Type, Flags) VALUES (1, 'Root', 0, 0, 0)")));
    QVERIFY(file.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                     "INSERT INTO Groups (Id, Name, ParentId, Type, Flags) SELECT i, 'G' || i, i - 1, 0, 0 FROM n"),
                      { kDepth + 1 }));
    file.close();
    SmallStackProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                { QStringLiteral("--deep-chain-child"), file.path(), QString::number(kDepth) });
    QVERIFY(child.waitForFinished(60000));
    const QByteArray output = child.readAll();
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.right(2000).constData());
    QVERIFY2(output.contains("loaded=1 chain=1"), output.right(2000).constData());
}

void TestProjectFileReader::groupRootReachedTwice()
{
    // The file's own layout keeps no unique id: the root is its own child as well.
    ProjectFileBuilder file;
    QVERIFY(file.create({}));
    QVERIFY(file.exec(QStringLiteral("CREATE TABLE Loose AS SELECT * FROM Groups"))); // the columns, no key
    QVERIFY(file.exec(QStringLiteral("DROP TABLE Groups")));
    QVERIFY(file.exec(QStringLiteral("ALTER TABLE Loose RENAME TO Groups")));
    QVERIFY(file.exec(QStringLiteral("INSERT INTO Groups (Id, Name, ParentId, Type, Flags) VALUES "
                                     "(1, 'Root', 0, 0, 0), (1, 'Again', 1, 0, 0)")));
    file.close();
    // In a child: an endless walk is killed at the bound instead of hanging the suite.
    SmallStackProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--deep-chain-child"), file.path(), QStringLiteral("0") });
    const bool finished = child.waitForFinished(30000);
    if (!finished) {
        child.kill();
        child.waitForFinished(5000);
    }
    const QByteArray output = child.readAll();
    QVERIFY2(finished, "the open did not end");
    QVERIFY2(output.contains("error=Failed to load group data.\nloaded=0"), output.right(2000).constData());
}

void TestProjectFileReader::picturesAndSnapshots()
{
    ProjectFileBuilder file;
    QVERIFY(file.create({}));
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray png; // the stored form: a streamed pixmap
    {
        QDataStream stream(&png, QIODevice::WriteOnly);
        stream << QPixmap::fromImage(image);
    }
    QVERIFY(file.exec(QStringLiteral("INSERT INTO Pictures (Id, Name, Comment, PictureData) VALUES (4, 'p4', 'c', ?)"), { png }));
    QVERIFY(file.exec(QStringLiteral("INSERT INTO Snapshots (Id, Name, Comment, Type, CreatedOn) VALUES "
                                     "(6, 'Six', '', 0, '2020-01-01T00:00:00'), (8, 'Eight', '', 1, '2020-01-02T00:00:00')")));
    file.close();
    ReaderRig rig;
    QCOMPARE(rig.open(file), 0);
    QVERIFY(rig.reader.checkDatabaseVersion());
    QVERIFY2(rig.reader.loadPictures(), qPrintable(rig.reader.lastErrorString()));
    CPictureRecord picture(0x1023 & ~0x1ull);
    picture.setUniqueId(QVariant::fromValue(quint64(4)));
    QVERIFY(rig.fixture.controller->getRecord(&picture));
    QCOMPARE(picture.name(), QStringLiteral("p4"));
    QVERIFY(!picture.picture().isNull());
    // The working row is the file's, once, and its data as stored.
    QCOMPARE(rig.workValue(QStringLiteral("SELECT count(*) FROM Pictures")).toInt(), 1);
    QCOMPARE(rig.workValue(QStringLiteral("SELECT PictureData FROM Pictures WHERE Id = 4")).toByteArray(), png);
    QCOMPARE(rig.workValue(QStringLiteral("SELECT Comment FROM Pictures WHERE Id = 4")).toString(), QStringLiteral("c"));
    QVERIFY2(rig.reader.loadSnapshots(), qPrintable(rig.reader.lastErrorString()));
    for (quint64 id : { 6, 8 }) {
        CSnapshotRecord snapshot(0x10);
        snapshot.setUniqueId(QVariant::fromValue(id));
        QVERIFY(rig.fixture.controller->getRecord(&snapshot));
    }
    // Never copied whole: the working table has only what the snapshot manager wrote.
    QCOMPARE(rig.workValue(QStringLiteral("SELECT count(*) FROM Snapshots")).toInt(), 2);
    // A second load of the same pictures is refused: the resource manager keeps them already.
    QVERIFY(!rig.reader.loadPictures());
    QCOMPARE(rig.reader.lastErrorString(), QStringLiteral("Failed to load pictures data."));
}

void TestProjectFileReader::pictureThatDoesNotDecode()
{
    // Pictures 1 and 2 decode, 3 does not: the load fails with the pictures' text and keeps
    // those before it, as when each picture was added right after its read.
    ProjectFileBuilder file;
    QVERIFY(file.create({}));
    QImage image(3, 3, QImage::Format_ARGB32);
    image.fill(Qt::green);
    QByteArray good;
    {
        QDataStream stream(&good, QIODevice::WriteOnly);
        stream << QPixmap::fromImage(image);
    }
    const QByteArray broken = good.left(good.size() / 2);
    QVERIFY(file.exec(QStringLiteral("INSERT INTO Pictures (Id, Name, Comment, PictureData) VALUES "
                                     "(1, 'p1', '', ?), (2, 'p2', '', ?), (3, 'p3', '', ?), (4, 'p4', '', ?)"),
                      { good, good, broken, good }));
    file.close();
    ReaderRig rig;
    QCOMPARE(rig.open(file), 0);
    QVERIFY(rig.reader.checkDatabaseVersion());
    QVERIFY(!rig.reader.loadPictures());
    QCOMPARE(rig.reader.lastErrorString(), QStringLiteral("Failed to load pictures data."));
    QList<quint64> ids;
    QVERIFY(rig.fixture.controller->listValueRecordIdentifiers(DG_Picture, ids));
    QCOMPARE(ids, QList<quint64>({ 1, 2 }));
    CPictureRecord second(0x1023 & ~0x1ull);
    second.setUniqueId(QVariant::fromValue(quint64(2)));
    QVERIFY(rig.fixture.controller->getRecord(&second));
    QCOMPARE(second.picture().toImage().pixelColor(1, 1), QColor(Qt::green));
}

void TestProjectFileReader::projectInformationAndSettings_data()
{
    QTest::addColumn<QString>("db");
    QTest::addColumn<bool>("settingsTable");
    QTest::addColumn<bool>("loaded");
    QTest::newRow("1.17 from ProjectInformation") << "1.17" << false << true;
    QTest::newRow("1.18 with ProjectSettings") << "1.18" << true << true;
    QTest::newRow("1.18 without ProjectSettings") << "1.18" << false << false;
}

void TestProjectFileReader::projectInformationAndSettings()
{
    QFETCH(QString, db);
    QFETCH(bool, settingsTable);
    QFETCH(bool, loaded);
    ProjectFileBuilder file;
    QVERIFY(file.create({ db, QStringLiteral("2.21.0"), QString() }));
    QVERIFY(file.exec(QStringLiteral("UPDATE ProjectInformation SET AuthorName = 'Author', Comment = 'Note'")));
    if (!settingsTable)
        QVERIFY(file.exec(QStringLiteral("DROP TABLE ProjectSettings")));
    if (db == QLatin1String("1.17"))
        for (const char *column : { "UnitWeight", "UnitLength", "UnitDelay", "UnitTemp", "StartMode", "DetailView" })
            QVERIFY(file.exec(QStringLiteral("ALTER TABLE ProjectInformation ADD COLUMN %1 INTEGER DEFAULT 1").arg(QLatin1String(column))));
    file.close();
    ReaderRig rig;
    QCOMPARE(rig.open(file), 0);
    QVERIFY(rig.reader.checkDatabaseVersion());
    CProjectInfoRecord info;
    QVERIFY2(rig.reader.loadProjectInformation(kOpen, info), qPrintable(rig.reader.lastErrorString()));
    QCOMPARE(info.authorName(), QStringLiteral("Author"));
    QCOMPARE(info.path(), file.path());
    QVERIFY(!(info.validMembers() & (CProjectInfoRecord::M_AppVersion | CProjectInfoRecord::M_DbVersion)));
    CProjectSettingsRecord settings;
    QCOMPARE(rig.reader.loadProjectSettings(kOpen, settings), loaded);
    QCOMPARE(rig.reader.lastErrorString(), loaded ? QString() : QStringLiteral("Failed to load project settings data."));
    if (db == QLatin1String("1.17"))
        QCOMPARE(int(settings.startMode()), 1);
}

void TestProjectFileReader::loudspeakerTables()
{
    const QString cabinets = QStringLiteral("CREATE TABLE Cabinets(Id INTEGER PRIMARY KEY ASC AUTOINCREMENT, SourceGroupId INTEGER)");
    ReaderRig rig;
    QList<CLoudspeakerRecord> list;
    {
        ProjectFileBuilder none;
        QVERIFY(none.create({}));
        none.close();
        QCOMPARE(rig.open(none), 0);
        QVERIFY(rig.reader.loadLoudspeakers(kOpen, list, true));
        rig.reader.closeDatabaseAndFile(kOpen);
    }
    ProjectFileBuilder half;
    QVERIFY(half.create({}));
    QVERIFY(half.exec(cabinets));
    half.close();
    rig.reader.clearMembers();
    QCOMPARE(rig.open(half), 0);
    QVERIFY(!rig.reader.loadLoudspeakers(kOpen, list, true));
    QCOMPARE(rig.reader.lastErrorString(), QString());
    QVERIFY(list.isEmpty());
}

void TestProjectFileReader::additionalTables_data()
{
    QTest::addColumn<QString>("db");
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("copied");
    QTest::newRow("later version's table") << "1.18" << "LaterFeature" << true;
    QTest::newRow("0.2 file") << "0.2" << "LaterFeature" << false;
    QTest::newRow("hostile name") << "1.18" << "a b" << false;
}

void TestProjectFileReader::additionalTables()
{
    QFETCH(QString, db);
    QFETCH(QString, table);
    QFETCH(bool, copied);
    ProjectFileBuilder file;
    QVERIFY(file.create({ db, QStringLiteral("2.20.2"), QString() }));
    QVERIFY(file.exec(QStringLiteral("CREATE TABLE %1(Id INTEGER, Value TEXT)").arg(CFileManagerTeskP::quotedIdentifier(table))));
    QVERIFY(file.exec(QStringLiteral("INSERT INTO %1 VALUES (1, 'x')").arg(CFileManagerTeskP::quotedIdentifier(table))));
    QVERIFY(file.setTableVersion(table, 1, 0));
    // A table with a layout the copy refuses is skipped too.
    QVERIFY(file.exec(QStringLiteral("CREATE TABLE Odd(Id INTEGER)")));
    QVERIFY(file.setTableVersion(QStringLiteral("Odd"), 1, 0));
    QVERIFY(file.setStoredSchema(QStringLiteral("Odd"), QStringLiteral("CREATE TABLE Odd(Id INTEGER); DROP TABLE Devices")));
    const auto before = file.state();
    ReaderRig rig;
    QCOMPARE(rig.open(file), 0);
    QVERIFY(rig.reader.checkDatabaseVersion());
    const QStringList schema = rig.workSchema();
    MessageCapture capture;
    QVERIFY(rig.reader.loadAdditionalTables());
    QVERIFY(rig.reader.lastErrorString().isEmpty());
    QCOMPARE(rig.work().tables().contains(table), copied);
    QVERIFY(!rig.work().tables().contains(QStringLiteral("Odd")));
    QVERIFY(rig.work().tables().contains(QStringLiteral("Devices")));
    if (copied)
        QCOMPARE(rig.workValue(QStringLiteral("SELECT Value FROM %1").arg(table)).toString(), QStringLiteral("x"));
    else if (db == QLatin1String("0.2"))
        QCOMPARE(rig.workSchema(), schema);
    if (db != QLatin1String("0.2"))
        QVERIFY(capture.allText().contains(QStringLiteral("\"Odd\" skipped")));
    // The user is told which tables stay behind (a name that is no plain name is not shown).
    if (db == QLatin1String("0.2")) {
        QCOMPARE(rig.reader.lastNotificationStrings(), QStringList());
    } else {
        const QString names = copied ? QStringLiteral("Odd") : QStringLiteral("a table with an invalid name, Odd");
        QCOMPARE(rig.reader.lastNotificationStrings(),
                 QStringList{ QStringLiteral("The project file holds data this version cannot read (%1). It is not part "
                                             "of the opened project and will be missing from the file when the project "
                                             "is saved.").arg(names) });
    }
    rig.reader.closeDatabaseAndFile(kOpen);
    QVERIFY(file.state() == before);
}

int main(int argc, char **argv)
{
    if (argc >= 4 && qstrcmp(argv[1], "--deep-chain-child") == 0)
        return deepChainChild(argc, argv);
    // The second run: under the application started with "-NoJoin" (its environment names it).
    if (qEnvironmentVariableIsSet("TESK_TEST_NO_JOIN_OPTION"))
        return runUnderApplication(argc, argv, "-NoJoin", [&] {
            TestProjectFileReader test;
            return QTest::qExec(&test, argc, argv);
        });
    QApplication app(argc, argv);
    TestProjectFileReader test;
    return QTest::qExec(&test, argc, argv);
}
#include "moc_tst_projectfilereader.cpp"
