// The project's working database: where it is made, its layout and first rows, reset,
// the refusals and removal.
#include "DataModel/commonData.h"
#include "DataModel/project.h"
#include "DataModel/projectSchema.h"
#include "DataModel/snapshot.h"
#include "DataModelTestEnvironment.h"
#include "MessageCapture.h"
#include "ProjectDbFixture.h"

#include "CApplicationContext.h"
#include "remoteControl/ARemoteControl.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <memory>

using namespace P7742::DataModel;

namespace {
// A project whose initialisation fails on request, after the constructor.
class FailingInitProject : public CProject
{
public:
    bool failInit = false;
    int initNewDatabase(const QString &connectionName) override
    {
        return failInit ? R_InfoNotWritten : CProject::initNewDatabase(connectionName);
    }
};

QStringList column(const QString &connection, const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(connection));
    QStringList values;
    if (!q.exec(sql))
        return {QStringLiteral("query failed: ") + sql};
    while (q.next())
        values << q.value(0).toString();
    return values;
}

// The working databases; each must have its lock beside it.
QStringList projectFilesNow()
{
    QStringList files = CProject::tempProjectsPath().entryList(QDir::Files);
    QStringList databases;
    for (const QString &name : files) {
        if (name.endsWith(QLatin1String(".lock")))
            continue;
        if (!files.contains(name + QLatin1String(".lock")))
            return { QStringLiteral("unlocked: ") + name };
        databases << name;
    }
    return databases;
}

// The working databases in the folder of temporary projects, or the first file there without
// its lock. A project's worker finds the next free path by making a file there for a moment
// (then takes that path's lock): a file without a lock is looked at again until it is gone or
// a second has passed.
QStringList projectFiles()
{
    QElapsedTimer waited;
    waited.start();
    QStringList files = projectFilesNow();
    while (files.value(0).startsWith(QLatin1String("unlocked: ")) && waited.elapsed() < 1000) {
        QThread::msleep(2);
        files = projectFilesNow();
    }
    return files;
}

// The locks held for a path that has no database yet: the places taken ahead.
QStringList spareLocks()
{
    const QDir folder = CProject::tempProjectsPath();
    QStringList spares;
    for (const QString &name : folder.entryList(QDir::Files)) {
        if (name.endsWith(QLatin1String(".lock")) && !folder.exists(name.chopped(5)))
            spares << name.chopped(5);
    }
    return spares;
}
} // namespace

class TestProject : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;

private slots:
    void initTestCase()
    {
        initDataModelTestEnvironment();
        // The data location follows the home folder in test mode: one of this program's own.
        qputenv("HOME", m_home.path().toUtf8());
        QCoreApplication::setApplicationVersion(QStringLiteral("2.20.2"));
    }

    void cleanup() { QDir(CProject::tempProjectsPath()).removeRecursively(); }

    void newProjectDatabase()
    {
        quorvel::Gui::ARemoteControl::m_nextUniqueId = 77;
        CSnapshot::initNextSnapshotUniqueId(40);
        CProject project;
        QVERIFY(project.isValid());
        const QFileInfo file(project.databasePath());
        QVERIFY(file.exists());
        QCOMPARE(file.absolutePath(), QDir(P7742::Controller::CApplicationContext::dataLocationPath()).absolutePath()
                                          + QStringLiteral("/autoSaveProjects"));
        QVERIFY(file.fileName().startsWith(QStringLiteral("tempProject")));
        QCOMPARE(project.connectionName(), file.fileName());
        QCOMPARE(project.dataSet().dbConnectionName(), project.connectionName());
        const QString c = project.connectionName();

        // The tables exactly as every project file has them, plus SQLite's own bookkeeping.
        QStringList tables = column(c, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table'"));
        QVERIFY(tables.removeOne(QStringLiteral("CREATE TABLE sqlite_sequence(name,seq)")));
        QStringList expected;
        for (const char *create : ProjectSchema::createTables)
            expected << QString::fromLatin1(create);
        QCOMPARE(tables, expected);
        QVERIFY(tables.contains(QStringLiteral(
            "CREATE TABLE Pictures(Id INTEGER PRIMARY KEY AUTOINCREMENT, Name VARCHAR, Comment VARCHAR, PictureData BLOB)")));
        QVERIFY(tables.contains(QStringLiteral("CREATE TABLE Devices(Id INTEGER PRIMARY KEY ASC AUTOINCREMENT, Name "
                                               "VARCHAR, Model VARCHAR, SubnetId INTEGER, DeviceId INTEGER, InputMode "
                                               "INTEGER, OutputMode INTEGER )")));

        // A channel's row is found through the working index, not by a scan of the whole table
        // at every write of a channel.
        QCOMPARE(column(c, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'DeviceChannels'")),
                 QStringList{QStringLiteral("DeviceChannelsByChannel")});

        const auto count = [&](const char *table) {
            return column(c, QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).value(0).toInt();
        };
        QCOMPARE(count("ViewTypes"), 17);
        QCOMPARE(count("ControlTypes"), 17);
        QCOMPARE(count("TargetTypes"), 6);
        QCOMPARE(column(c, QStringLiteral("SELECT Type FROM TargetTypes WHERE Description = 'Unused'")),
                 QStringList{QStringLiteral("-1")});
        QCOMPARE(column(c, QStringLiteral("SELECT Type FROM ViewTypes WHERE Type > 14 ORDER BY Type")),
                 (QStringList{QStringLiteral("1000"), QStringLiteral("1002")}));

        QCOMPARE(column(c, QStringLiteral("SELECT Name || ' ' || VersionMajor || '.' || VersionMinor FROM TableVersions "
                                          "ORDER BY Id")),
                 (QStringList{"TarvexData 1.0", "TarvexSlots 4.0", "Controls 3.0", "DeviceChannels 1.0", "Devices 1.1",
                              "Groups 1.1", "Pictures 1.1", "ProjectInformation 2.0", "ProjectSettings 1.0",
                              "Snapshots 1.0", "SnapshotValues 1.0", "SourceGroups 2.3", "Views 1.1"}));

        QCOMPARE(column(c, QStringLiteral("SELECT Id || '|' || AuthorName || '|' || AppVersion || '|' || DbVersion || "
                                          "'|' || length(Password) FROM ProjectInformation")),
                 QStringList{QStringLiteral("1|tester|2.20.2|1.26|43")});
        QCOMPARE(count("ProjectSettings"), 6);

        QCOMPARE(quorvel::Gui::ARemoteControl::m_nextUniqueId, quint64(1));
        QCOMPARE(CSnapshot::nextSnapshotUniqueId(), quint64(1));
        QCOMPARE(CSnapshot::nextSnapshotEntryUniqueId(), quint64(1));

        CProject second;
        QVERIFY(second.isValid());
        QVERIFY(second.databasePath() != project.databasePath());
        QVERIFY(second.connectionName().startsWith(QStringLiteral("tempProject")));
    }

    void resetSwapsTheDatabase()
    {
        FailingInitProject project;
        const QString oldPath = project.databasePath();
        const QString oldConnection = project.connectionName();

        project.failInit = true;
        QCOMPARE(project.reset(), int(CProject::R_OpenFailed));
        QCOMPARE(project.databasePath(), oldPath);
        QCOMPARE(project.dataSet().dbConnectionName(), oldConnection);
        QCOMPARE(projectFiles(), QStringList{QFileInfo(oldPath).fileName()});
        QVERIFY(QSqlDatabase::database(oldConnection, false).isOpen());

        project.failInit = false;
        QCOMPARE(project.reset(), 0);
        QVERIFY(project.databasePath() != oldPath);
        QVERIFY(!QFile::exists(oldPath));
        QVERIFY(!QSqlDatabase::contains(oldConnection));
        QCOMPARE(projectFiles(), QStringList{QFileInfo(project.databasePath()).fileName()});
        QCOMPARE(project.dataSet().dbConnectionName(), project.connectionName());
    }

    // A renewal prepared ahead: the fresh file waits beside the old one, which stops
    // overwriting freed content only while a renewal is ready; every failure keeps the old
    // database whole, with its secure delete back on.
    void preparedResetKeepsTheOldDatabaseOnFailure_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("none") << QString();
        QTest::newRow("init fails") << QStringLiteral("init");
        QTest::newRow("fresh file cannot be made") << QStringLiteral("create");
        QTest::newRow("destroyed while prepared") << QStringLiteral("destroy");
    }
    void preparedResetKeepsTheOldDatabaseOnFailure()
    {
        QFETCH(QString, failure);
        auto secureDelete = [](const QString &connection) {
            return column(connection, QStringLiteral("PRAGMA secure_delete"));
        };
        auto project = std::make_unique<FailingInitProject>();
        const QString oldPath = project->databasePath();
        const QString oldConnection = project->connectionName();
        QCOMPARE(secureDelete(oldConnection), QStringList{QStringLiteral("1")});
        const QString taken = CProject::tempProjectsPath().absoluteFilePath(QStringLiteral("taken"));
        if (failure == QLatin1String("create")) {
            QFile file(taken);
            QVERIFY(file.open(QIODevice::WriteOnly));
            CProject::forceNextTempDatabasePath(taken);
            QCOMPARE(project->prepareReset(), int(CProject::R_FileExists));
        } else {
            QCOMPARE(project->prepareReset(), 0);
            QCOMPARE(projectFiles().size(), 2);
            QCOMPARE(secureDelete(oldConnection), QStringList{QStringLiteral("0")});
        }
        if (failure == QLatin1String("destroy")) {
            project.reset();
            QVERIFY(projectFiles().isEmpty());
            return;
        }
        project->failInit = failure == QLatin1String("init");
        const int result = project->reset();
        if (failure.isEmpty()) {
            QCOMPARE(result, 0);
            QVERIFY(!QFile::exists(oldPath));
            QCOMPARE(projectFiles(), QStringList{QFileInfo(project->databasePath()).fileName()});
            QCOMPARE(secureDelete(project->connectionName()), QStringList{QStringLiteral("1")});
            return;
        }
        QCOMPARE(result, int(failure == QLatin1String("init") ? CProject::R_OpenFailed : CProject::R_FileExists));
        QCOMPARE(project->databasePath(), oldPath);
        QCOMPARE(project->dataSet().dbConnectionName(), oldConnection);
        QCOMPARE(secureDelete(oldConnection), QStringList{QStringLiteral("1")});
        QFile::remove(taken);
        QCOMPARE(projectFiles(), QStringList{QFileInfo(oldPath).fileName()});
        // The next renewal, unprepared, works as before.
        project->failInit = false;
        QCOMPARE(project->reset(), 0);
        QVERIFY(!QFile::exists(oldPath));
    }

    // The next working database's place is taken ahead of a renewal: a renewal takes exactly
    // it, the one after gets a new one, and the project's going gives the unused one back.
    void renewalTakesThePlaceTakenAhead()
    {
        const QDir folder = CProject::tempProjectsPath();
        {
            CProject project;
            QVERIFY(project.isValid());
            QTRY_COMPARE_WITH_TIMEOUT(spareLocks().size(), 1, 10000);
            const QString first = spareLocks().constFirst();
            QCOMPARE(project.prepareReset(), 0);
            QVERIFY(folder.exists(first)); // the fresh database is there
            QTRY_COMPARE_WITH_TIMEOUT(spareLocks().size(), 1, 10000);
            const QString second = spareLocks().constFirst();
            QVERIFY(second != first);
            // Another instance cannot take the place held ahead.
            CProject::forceNextTempDatabasePath(folder.absoluteFilePath(second));
            CProject racing;
            QCOMPARE(racing.lastError(), int(CProject::R_NoPath));
            QCOMPARE(spareLocks(), QStringList{second});

            QCOMPARE(project.reset(), 0);
            QCOMPARE(project.databasePath(), folder.absoluteFilePath(first));
            QCOMPARE(projectFiles(), QStringList{first});
            // An unprepared renewal takes the place held ahead too.
            QCOMPARE(project.reset(), 0);
            QCOMPARE(project.databasePath(), folder.absoluteFilePath(second));
            QTRY_COMPARE_WITH_TIMEOUT(spareLocks().size(), 1, 10000);
        }
        QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden), QStringList());
        // A project destroyed while its place is still being taken leaves nothing either.
        delete new CProject;
        QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // A project-information row that cannot be written is reported, not lost in silence.
    void initReportsAnUnwrittenInformationRow()
    {
        ProjectDbFixture db;
        QVERIFY(db.exec(QStringLiteral("DROP TABLE ProjectInformation")));
        CProject project;
        MessageCapture log;
        QCOMPARE(project.initNewDatabase(db.connection()), int(CProject::R_InfoNotWritten));
        QCOMPARE(project.initNewDatabase(QString()), int(CProject::R_OpenFailed));
        QCOMPARE(project.dataSet().dbConnectionName(), db.connection());
    }

    // An existing file is left as it was, and no connection stays registered.
    void existingPathRefused()
    {
        CProject project;
        const QString path = CProject::tempProjectsPath().absoluteFilePath(QStringLiteral("occupied"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a database");
        file.close();
        QCOMPARE(project.createNewDatabase(path, QStringLiteral("occupied")), int(CProject::R_FileExists));
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("occupied")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("not a database"));
        // The project's own connection is untouched by a refusal under its name.
        QCOMPARE(project.createNewDatabase(project.databasePath(), project.connectionName()),
                 int(CProject::R_FileExists));
        QVERIFY(QSqlDatabase::database(project.connectionName(), false).isOpen());
    }

    // A file where the folder of temporary projects belongs: the project tells.
    void folderBlockedByFile()
    {
        const QString blocked = CProject::tempProjectsPath().absolutePath();
        QVERIFY(QDir().mkpath(QFileInfo(blocked).absolutePath()));
        {
            QFile file(blocked);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        {
            CProject project;
            QVERIFY(!project.isValid());
            QCOMPARE(project.lastError(), int(CProject::R_NoPath));
            QVERIFY(project.dataSet().dbConnectionName().isEmpty());
        }
        QVERIFY(QFile::remove(blocked));
    }

    // A name race: the path given is another instance's (locked) or holds a file this one
    // did not make. The refused project fails and its destruction leaves those files alone.
    void nameRaceLeavesOtherFilesAlone_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::newRow("locked by another instance") << true;
        QTest::newRow("file without lock") << false;
    }
    void nameRaceLeavesOtherFilesAlone()
    {
        QFETCH(bool, locked);
        CProject other;
        QVERIFY(other.isValid());
        QString path = other.databasePath();
        if (!locked) {
            path = CProject::tempProjectsPath().absoluteFilePath(QStringLiteral("leftOver"));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("an earlier instance's database");
        }
        const QByteArray before = QFile::exists(path) ? QByteArray("exists") : QByteArray();
        {
            CProject::forceNextTempDatabasePath(path);
            CProject racing;
            QVERIFY(!racing.isValid());
            QCOMPARE(racing.lastError(), int(locked ? CProject::R_NoPath : CProject::R_FileExists));
            QVERIFY(racing.databasePath().isEmpty());
        }
        QCOMPARE(QFile::exists(path) ? QByteArray("exists") : QByteArray(), before);
        if (locked) {
            QVERIFY(QFile::exists(CProject::databaseLockPath(path)));
            QVERIFY(QSqlDatabase::database(other.connectionName(), false).isOpen());
            QCOMPARE(column(other.connectionName(), QStringLiteral("SELECT count(*) FROM ProjectInformation")),
                     QStringList{QStringLiteral("1")});
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("an earlier instance's database"));
            QVERIFY(!QFile::exists(CProject::databaseLockPath(path)));
        }
    }

    void destructionDeletesTheDatabase()
    {
        QString path;
        QString connection;
        {
            CProject project;
            path = project.databasePath();
            connection = project.connectionName();
            QVERIFY(QFile::exists(path));
        }
        QVERIFY(!QFile::exists(path));
        QVERIFY(!QSqlDatabase::contains(connection));
        QCOMPARE(CProject::closeAndRemoveDatabase(QString(), connection), -1);
    }
};

QTEST_GUILESS_MAIN(TestProject)
#include "tst_project.moc"
