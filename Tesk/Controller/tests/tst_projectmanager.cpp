// The project manager: the atomic save through its file-system seam, with every message the
// seam can provoke, and opening files through the project-file reader.
#include "tst_projectmanager.h"
#include "projectmanager_support.h"

#include "ControllerFixture.h"
#include "DeviceRoadSupport.h"
#include "ProjectFileBuilder.h"
#include "RecordingGui.h"

#include "Controller/CController.h"
#include "Controller/CProgressHandler.h"
#include "Controller/CProgressInformation.h"
#include "Controller/CProjectFileSystem.h"
#include "Controller/FileManager/CFileManagerVaro.h"
#include "Controller/CProjectFileWatcher.h"
#include "Controller/CProjectManager.h"
#include "Controller/P7742Globals.h"
#include "DataModel/interface.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"
#include "DataModel/projectInfo.h"
#include "DataModel/sourceGroup.h"
#include "DataModel/tarvex.h"
#include "DataModel/view.h"

#include "Controller/CApplication.h"

#include <QBuffer>
#include <QDir>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QLockFile>
#include <QMutex>
#include <QScopeGuard>
#include <QSettings>
#include <QThread>
#include <QDataStream>
#include <QPixmap>
#include <QPointer>
#include <QProcess>
#include <QSaveFile>
#include <QEventLoop>
#include <QTimer>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QSysInfo>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include <unistd.h>

#include <sys/stat.h>

using namespace P7742;
using namespace P7742::Controller;
using namespace P7742::DataModel;
using Buttons = P7742::GUI::CMessageBoxButtons;

namespace {

// The seam's test form: logs its calls and makes the named one fail.
class ScriptedFileSystem : public CProjectFileSystem
{
public:
    QStringList log;
    QString failing;        // "create", "folder", "file", "write", "sync", "rename"
    int renameError = EXDEV;

    int createTemporary(const QString &target, QString &name) override
    {
        log << QStringLiteral("create");
        if (failing == QLatin1String("create")) {
            errno = EACCES;
            return -1;
        }
        return CProjectFileSystem::createTemporary(target, name);
    }
    bool write(int fd, const char *data, qint64 size) override
    {
        if (failing == QLatin1String("write"))
            return false;
        return CProjectFileSystem::write(fd, data, size);
    }
    bool sync(int fd) override
    {
        log << QStringLiteral("sync");
        return failing != QLatin1String("sync") && CProjectFileSystem::sync(fd);
    }
    int rename(const QString &from, const QString &to) override
    {
        log << QStringLiteral("rename");
        if (failing == QLatin1String("rename"))
            return renameError;
        return CProjectFileSystem::rename(from, to);
    }
    bool syncFolder(const QString &folder) override
    {
        log << QStringLiteral("syncFolder");
        return CProjectFileSystem::syncFolder(folder);
    }
    bool isWritable(const QString &path) override
    {
        const bool folder = QFileInfo(path).isDir();
        if ((folder && failing == QLatin1String("folder")) || (!folder && failing == QLatin1String("file")))
            return false;
        return CProjectFileSystem::isWritable(path);
    }
};

QString projectManagerTestProject(const QTemporaryDir &dir, const QString &name);

} // namespace

QByteArray projectManagerTestRead(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool projectManagerTestWrite(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QStringList projectManagerTestOthers(const QString &folder, const QString &name)
{
    QStringList others = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    others.removeAll(name);
    return others;
}


void TestProjectManager::saveFailuresKeepTheOldFile_data()
{
    QTest::addColumn<QString>("failing");
    QTest::addColumn<int>("renameError");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("temporaryKept");
    const QString folderText = QStringLiteral("No permission to write to directory %1.");
    QTest::newRow("temporary not created") << "create" << 0 << folderText << false;
    QTest::newRow("folder not writable") << "folder" << 0 << folderText << false;
    QTest::newRow("file not writable") << "file" << 0 << "No permission to replace the file %2." << false;
    QTest::newRow("copy fails") << "write" << 0 << "Error creating temporary file %2" << false;
    QTest::newRow("fsync fails") << "sync" << 0 << "Error creating temporary file %2" << false;
    QTest::newRow("target in the way") << "rename" << int(EISDIR) << "Error removing existing file." << false;
    QTest::newRow("rename fails") << "rename" << int(EXDEV) << "Error creating file %2." << true;
}

void TestProjectManager::saveFailuresKeepTheOldFile()
{
    QFETCH(QString, failing);
    QFETCH(int, renameError);
    QFETCH(QString, message);
    QFETCH(bool, temporaryKept);

    ControllerFixture f;
    CProjectManager *projects = f.controller->projectManager();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.teskp"));
    QVERIFY(projectManagerTestWrite(path, "the previous project"));
    projects->lockProjectFile(true, path);

    auto seam = std::make_unique<ScriptedFileSystem>();
    seam->failing = failing;
    seam->renameError = renameError;
    projects->setFileSystem(std::move(seam));
    f.gui->messages.clear();

    QCOMPARE(projects->saveProject(path), int(CProjectManager::R_FileSystem));
    const QString text = message.contains(QLatin1String("%1")) ? message.arg(QDir(dir.path()).absolutePath())
                                                               : message.replace(QLatin1String("%2"), path);
    QCOMPARE(f.gui->messages, QStringList{ QStringLiteral("Save project|Failed to save project.\n") + text });
    QCOMPARE(projectManagerTestRead(path), QByteArray("the previous project"));
    const QStringList others = projectManagerTestOthers(dir.path(), QStringLiteral("old.teskp"));
    QCOMPARE(others.size(), temporaryKept ? 1 : 0);
    for (const QString &other : others)
        QVERIFY2(!other.endsWith(QLatin1String(".teskp"), Qt::CaseInsensitive), qPrintable(other));
    // The lock is on the old file again whatever failed.
    QVERIFY(projects->isProjectFileLocked());
    QCOMPARE(projects->currentFileName(), path);
    // The unnamed project did not take the name of the file it was not saved as.
    CProjectInfoRecord info(CProjectInfoRecord::M_ProjectName);
    QVERIFY(f.controller->getRecord(&info));
    QCOMPARE(info.projectName(), QStringLiteral("Untitled"));
}

void TestProjectManager::saveReplacesAtomically()
{
    ControllerFixture f;
    CProjectManager *projects = f.controller->projectManager();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kept.teskp"));
    QVERIFY(projectManagerTestWrite(path, "old"));
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    projects->lockProjectFile(true, path);
    auto owned = std::make_unique<ScriptedFileSystem>();
    ScriptedFileSystem *seam = owned.get();
    projects->setFileSystem(std::move(owned));
    f.controller->setProjectModified(true);

    QCOMPARE(projects->saveProject(QString()), int(CProjectManager::R_Ok));
    QCOMPARE(seam->log, (QStringList{ "create", "sync", "rename", "syncFolder" }));
    QVERIFY(f.gui->messages.isEmpty());
    const QByteArray saved = projectManagerTestRead(path);
    QCOMPARE(saved, projectManagerTestRead(projects->currentProject()->databasePath()));
    QVERIFY(saved.startsWith("SQLite format 3"));
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
    QCOMPARE(int(st.st_mode & 0777), 0640);
    QVERIFY(projectManagerTestOthers(dir.path(), QStringLiteral("kept.teskp")).isEmpty());
    QCOMPARE(projects->currentFileName(), path);
    QVERIFY(projects->isProjectFileLocked());
    QVERIFY(!f.controller->isProjectModified());
    CProjectInfoRecord info(CProjectInfoRecord::M_Path | CProjectInfoRecord::M_AuthorDateTime | CProjectInfoRecord::M_ProjectState);
    QVERIFY(f.controller->getRecord(&info));
    QCOMPARE(info.path(), path);
    QVERIFY(info.authorDateTimeUTC().isValid());
    QCOMPARE(info.GetProjectState(), CProjectInfoRecord::PS_None); // restored after the save
}

void TestProjectManager::saveAsksForANameAndLocksTheNewFile()
{
    ControllerFixture f;
    CProjectManager *projects = f.controller->projectManager();
    QTemporaryDir dir;
    const QString chosen = dir.filePath(QStringLiteral("New.TESKP"));
    QStringList asked;
    QString answer; // first cancelled, then the chosen name
    QObject::connect(f.gui.get(), &AGuiInterface::displaySaveAsRequest,
                     [&](QString &p, QString type, QString) { asked << p + QLatin1Char('|') + type; p = answer; });

    QCOMPARE(projects->saveProject(QString()), int(CProjectManager::R_NotDone));
    answer = chosen;
    f.controller->setProjectModified(true);
    QCOMPARE(projects->saveProject(dir.filePath(QStringLiteral("wrong.plx2"))), int(CProjectManager::R_Ok));
    QVERIFY(!f.controller->isProjectModified()); // the new path written is no change of the project
    QCOMPARE(asked, (QStringList{ QStringLiteral("|teskp"), dir.filePath(QStringLiteral("wrong.plx2|teskp")) }));
    QVERIFY(QFileInfo::exists(chosen));
    QCOMPARE(projects->currentFileName(), chosen);
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(chosen).constData(), &st), 0);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    QCOMPARE(int(st.st_mode & 0777), int(0666 & ~mask));
}

void TestProjectManager::openByResult()
{
    // The working project's copy, read back after a failed load, holds this version.
    const ProjectManagerTestVersion version;
    ControllerFixture f;
    CProjectManager *projects = f.controller->projectManager();
    QTemporaryDir dir;

    // A refusal leaves the project as it is, its unsaved changes too: once the timers an open
    // starts would have run, it is still modified.
    auto stillModifiedLater = [&f] {
        bool later = false;
        QTimer::singleShot(20, [&later] { later = true; });
        return QTest::qWaitFor([&later] { return later; }, 5000) && f.controller->isProjectModified();
    };
    // Unknown suffix: refused, nothing reset.
    const QString other = dir.filePath(QStringLiteral("x.txt"));
    f.controller->setProjectModified(true);
    QCOMPARE(projects->openProject(other), int(CProjectManager::R_Unsupported));
    QCOMPARE(f.gui->messages.value(0),
             QStringLiteral("Error|Failed to open project %1.\nThe file format is not supported.").arg(other));
    QVERIFY(stillModifiedLater());

    // A file the reader refuses: the error text after the fixed lead-in, the project as it was.
    const QString broken = dir.filePath(QStringLiteral("broken.teskp"));
    QVERIFY(projectManagerTestWrite(broken, "not a database"));
    f.gui->messages.clear();
    const int code = projects->openProject(broken);
    QVERIFY(code != 0 && code != int(CProjectManager::R_Unsupported));
    QCOMPARE(f.gui->messages,
             QStringList{ QStringLiteral("Error opening file|<p>An error occurred when opening project file: </p>%1 "
                                         "is not a project file or is damaged.")
                              .arg(broken) });
    QVERIFY(!projects->isProjectFileLocked());
    QVERIFY(stillModifiedLater());
    f.controller->setProjectModified(false);

    // A good file in upper-case suffix opens and is locked.
    ProjectFileBuilder builder(QStringLiteral("x.TESKP"));
    QVERIFY2(builder.create(ProjectFileBuilder::Versions{}), qPrintable(builder.lastError()));
    builder.close();
    f.gui->messages.clear();
    QCOMPARE(projects->openProject(builder.path()), int(CProjectManager::R_Ok));
    QVERIFY2(f.gui->messages.isEmpty() || f.gui->messages.at(0).startsWith(QLatin1String("Notification|")),
             qPrintable(f.gui->messages.join(QLatin1Char('\n'))));
    QCOMPARE(projects->currentFileName(), builder.path());
    QTRY_VERIFY_WITH_TIMEOUT(!f.controller->isProjectModified(), 5000);
    CProjectInfoRecord info(CProjectInfoRecord::M_ProjectState);
    QVERIFY(f.controller->getRecord(&info));
    QVERIFY(info.GetProjectState() != CProjectInfoRecord::PS_Opening);

    // A file that fails only in its load brings that project back from its copy, and says
    // so: whoever shows the project's name (the header) hears of it.
    ProjectFileBuilder failing(QStringLiteral("failing.teskp"));
    QVERIFY2(failing.create(ProjectFileBuilder::Versions{}), qPrintable(failing.lastError()));
    QVERIFY(failing.exec(QStringLiteral("DROP TABLE Pictures")));
    failing.close();
    f.gui->log.clear();
    QVERIFY(projects->openProject(failing.path()) != int(CProjectManager::R_Ok));
    QCOMPARE(projects->currentFileName(), builder.path());
    bool named = false;
    for (const QString &line : f.gui->lines(QStringLiteral("gui:dataChanged 10 ")))
        named = named || (line.section(QLatin1String(" 0x"), 1).toULongLong(nullptr, 16) & CProjectInfoRecord::M_ProjectName);
    QVERIFY2(named, qPrintable(f.gui->log.join(QLatin1Char('\n'))));
}

// Id to Flags of every "Views" row of a project file.
QMap<quint64, int> projectManagerTestFileViews(const QString &path)
{
    QMap<quint64, int> views;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("views"));
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QSqlQuery query(db);
        if (db.open() && query.exec(QStringLiteral("SELECT Id, Flags FROM Views"))) {
            while (query.next())
                views.insert(query.value(0).toULongLong(), query.value(1).toInt());
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("views"));
    return views;
}

// Id to states of every view the project shows.
QMap<quint64, int> projectManagerTestShownViews(CController &controller)
{
    QMap<quint64, int> views;
    QList<quint64> ids;
    controller.listValueRecordIdentifiers(DG_View, ids);
    for (const quint64 id : qAsConst(ids)) {
        CViewPropertiesRecord view(VM_Status);
        view.setUniqueId(QVariant::fromValue(id));
        if (controller.getRecord(&view))
            views.insert(id, view.states());
    }
    return views;
}

void TestProjectManager::savedFileHoldsEveryView_data()
{
    QTest::addColumn<bool>("failedOpen");
    QTest::newRow("after New") << false;
    QTest::newRow("after a failed open") << true;
}

// The project after New or after a failed open is saved with a row for every view it shows,
// system views included, and opens again with the same views in the same states.
void TestProjectManager::savedFileHoldsEveryView()
{
    QFETCH(bool, failedOpen);
    // The application's version goes into the new project's information; the reader
    // refuses files of versions before 2.
    const ProjectManagerTestVersion version;
    ControllerFixture f;
    CProjectManager *projects = f.controller->projectManager();
    QTemporaryDir dir;
    // A project is shown (its system views too) before the New or the open.
    QCOMPARE(projects->newFile(), 0);
    if (failedOpen) {
        const QString broken = dir.filePath(QStringLiteral("broken.teskp"));
        QVERIFY(projectManagerTestWrite(broken, "not a database"));
        QVERIFY(projects->openProject(broken) != 0);
    } else {
        QCOMPARE(projects->newFile(), 0);
    }
    const QMap<quint64, int> shown = projectManagerTestShownViews(*f.controller);
    for (const quint64 system : { 1, 2, 3, 4, 12, 13, 14 })
        QVERIFY2(shown.contains(system), qPrintable(QString::number(system)));

    const QString path = dir.filePath(QStringLiteral("saved.teskp"));
    QCOMPARE(projects->saveProject(path), 0);
    const QMap<quint64, int> stored = projectManagerTestFileViews(path);
    QCOMPARE(stored.keys(), shown.keys());

    // A state changed after the save is the file's again once it is opened.
    CViewPropertiesRecord hidden(VM_Status);
    hidden.setUniqueId(QVariant::fromValue(quint64(2)));
    hidden.setStates(shown.value(2) ^ CViewPropertiesRecord::VS_InUse);
    f.controller->setRecord(hidden.uniqueId(), &hidden);
    f.gui->messages.clear();
    QVERIFY2(projects->openProject(path) == 0, qPrintable(f.gui->messages.join(QLatin1Char('\n'))));
    QCOMPARE(projectManagerTestShownViews(*f.controller), shown);
}

void TestProjectManager::plx2OpensWithoutAFileName()
{
    ControllerFixture f;
    CProjectManager *projects = f.controller->projectManager();
    ProjectFileBuilder builder(QStringLiteral("array.plx2"));
    QVERIFY2(builder.create(ProjectFileBuilder::Versions{}), qPrintable(builder.lastError()));
    builder.close();
    QCOMPARE(projects->openProject(builder.path()), int(CProjectManager::R_Ok));
    QVERIFY(!projects->isProjectFileLocked());
    QVERIFY(projects->currentFileName().isEmpty());
    // The next save asks for a name, in the project format.
    QStringList asked;
    QObject::connect(f.gui.get(), &AGuiInterface::displaySaveAsRequest,
                     [&](QString &p, QString type, QString) { asked << type; p.clear(); });
    QCOMPARE(projects->saveProject(QString()), int(CProjectManager::R_NotDone));
    QCOMPARE(asked, QStringList{ QStringLiteral("teskp") });
    QVERIFY(!projects->mruProjects().isEmpty());
}

void TestProjectManager::startModeSetsTheOperationMode_data()
{
    QTest::addColumn<int>("startMode");
    QTest::addColumn<QString>("password"); // "" unprotected; "-" protected, the prompt cancelled;
                                           // otherwise what the user types
    QTest::addColumn<QList<unsigned int>>("answers");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("opMode"); // -1: the mode stays
    QTest::addColumn<bool>("asked");
    const QList<unsigned int> none;
    const QList<unsigned int> online{ Buttons::Ok }; // "Changing to Show mode will activate Online mode."
    QTest::newRow("configuration") << 0 << "" << none << 0 << int(AOM_Edit) << false;
    QTest::newRow("tuning") << 1 << "" << none << 0 << int(AOM_Rehearse) << false;
    QTest::newRow("show") << 2 << "" << online << 0 << int(AOM_Show) << false;
    QTest::newRow("show locked") << 3 << "" << online << 0 << int(AOM_ShowNLock) << false;
    QTest::newRow("unknown mode is show") << 7 << "" << online << 0 << int(AOM_Show) << false;
    QTest::newRow("protected, right password") << 1 << "secret" << none << 0 << int(AOM_Rehearse) << true;
    QTest::newRow("protected, wrong password") << 0 << "guess" << none << -1 << -1 << true;
    QTest::newRow("protected, prompt cancelled") << 0 << "-" << none << -1 << -1 << true;
    QTest::newRow("protected unknown mode asks") << 7 << "guess" << none << -1 << -1 << true;
    QTest::newRow("protected show opens") << 2 << "guess" << online << 0 << int(AOM_Show) << false;
    QTest::newRow("protected show locked opens") << 3 << "guess" << online << 0 << int(AOM_ShowNLock) << false;
    // Show declined: the project is let in only with its password, in the mode it found.
    const QList<unsigned int> declined{ Buttons::Abort };
    QTest::newRow("protected show declined, prompt cancelled") << 2 << "-" << declined << -1 << -1 << true;
    QTest::newRow("protected show locked declined, wrong password") << 3 << "guess" << declined << -1 << -1 << true;
    QTest::newRow("protected show declined, right password") << 2 << "secret" << declined << 0 << -1 << true;
}

// The file's start mode becomes the operation mode after the open (1 ms: modified cleared; 10 ms:
// the mode change; 20 ms: the first remote view); a protected file asks for the password unless it
// starts in Show.
void TestProjectManager::startModeSetsTheOperationMode()
{
    QFETCH(int, startMode);
    QFETCH(QString, password);
    QFETCH(QList<unsigned int>, answers);
    QFETCH(int, result);
    QFETCH(int, opMode);
    QFETCH(bool, asked);
    ControllerFixture f;
    CProjectManager *projects = f.controller->projectManager();
    ProjectFileBuilder builder(QStringLiteral("modes.teskp"));
    QVERIFY2(builder.create(ProjectFileBuilder::Versions{}), qPrintable(builder.lastError()));
    QVERIFY2(builder.exec(QStringLiteral("INSERT INTO ProjectSettings (Name, Value) VALUES ('StartMode', ?)"),
                          { startMode }),
             qPrintable(builder.lastError()));
    if (!password.isEmpty()) {
        // The stored digest of "secret" for this file's name, no author and no dates.
        const QByteArray digest =
            QCryptographicHash::hash("Built" + QByteArray("secret"), QCryptographicHash::Sha1).toHex() + "2.0";
        QVERIFY2(builder.exec(QStringLiteral("UPDATE ProjectInformation SET Password = ?"), { digest }),
                 qPrintable(builder.lastError()));
    }
    builder.close();
    const bool cancelled = password == QLatin1String("-");
    f.gui->onPasswordRequest = [&] {
        if (!cancelled)
            f.controller->unlockPassword(password);
    };
    f.gui->messageAnswers = answers;
    f.gui->log.clear();
    const ApplicationOperationMode before = appOpMode;

    QCOMPARE(projects->openProject(builder.path()), result);
    // Timers of equal length fire in the order they were started: this one after the open's last.
    // The timer goes with the row (a row that ends early leaves none behind).
    bool afterOpen = false;
    QObject rowScope;
    QTimer::singleShot(20, &rowScope, [&afterOpen] { afterOpen = true; });
    // Asked once at most: the password is not asked again however the open ends.
    QCOMPARE(f.gui->log.count(QStringLiteral("gui:displayPasswordRequest")), asked ? 1 : 0);
    if (result == 0) {
        // Loading leaves changes behind: the mode change must come after they are cleared, or
        // the Show modes would first ask to save.
        f.controller->setProjectModified(true);
        QTRY_VERIFY_WITH_TIMEOUT(!f.controller->isProjectModified(), 5000);
        QVERIFY(projects->isProjectFileLocked());
        QTRY_COMPARE_WITH_TIMEOUT(int(appOpMode), opMode < 0 ? int(before) : opMode, 5000);
        QVERIFY(f.gui->messageAnswers.isEmpty()); // the online question came, nothing else
        QCOMPARE(f.gui->messages.size(), answers.size());
        // The mode change and what follows it (the first remote view at 20 ms; Show's own
        // Online, which finds no interface here) change nothing the file keeps.
        if (opMode >= int(AOM_Show))
            QTRY_VERIFY_WITH_TIMEOUT(!f.gui->lines(QStringLiteral("gui:showIntefaceScanDialog")).isEmpty(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(afterOpen, 5000);
        QVERIFY(!f.controller->isProjectModified());
        // The lock shows the protection as it is: locked in Show until the password is typed.
        const QStringList lock = f.gui->lines(QStringLiteral("gui:passwordStateChanged"));
        const QString unprotected = QStringLiteral("gui:passwordStateChanged 0 0");
        const QString expected = password.isEmpty() ? unprotected
            : opMode >= int(AOM_Show)               ? QStringLiteral("gui:passwordStateChanged 1 0")
                                                    : QStringLiteral("gui:passwordStateChanged 1 1");
        QCOMPARE(lock.isEmpty() ? unprotected : lock.last(), expected);
        if (!password.isEmpty() && opMode >= int(AOM_Show)) {
            // Told when the project opened, not only once a password was refused later.
            const int locked = f.gui->log.indexOf(QStringLiteral("gui:passwordStateChanged 1 0"));
            const int online = f.gui->log.indexOf(QRegularExpression(QStringLiteral("gui:showIntefaceScanDialog.*")));
            QVERIFY2(locked >= 0 && locked < online, qPrintable(f.gui->log.join(QLatin1Char('\n'))));
        }
    } else if (cancelled) {
        QCOMPARE(f.gui->messages.mid(answers.size()), QStringList{ QStringLiteral("Open project|The project %1 was not opened.\nIt is "
                                                              "protected by a password, and none was entered.")
                                                   .arg(builder.path()) });
        QVERIFY(!projects->isProjectFileLocked());
        QCOMPARE(appOpMode, before);
        // The project that was open, as it was.
        QTRY_VERIFY_WITH_TIMEOUT(afterOpen, 5000);
        QVERIFY(!f.controller->isProjectModified());
        QVERIFY(!f.controller->isPasswordProtectionActive(false, QVariant()));
    } else {
        QCOMPARE(f.gui->messages.mid(answers.size()), QStringList{ QStringLiteral("Error opening file|<p>An error occurred when "
                                                              "opening project file: </p><p>Your password is "
                                                              "invalid.</p>") });
        QVERIFY(!projects->isProjectFileLocked());
        QCOMPARE(appOpMode, before);
        QTRY_VERIFY_WITH_TIMEOUT(afterOpen, 5000);
        QVERIFY(!f.controller->isProjectModified());
        QVERIFY(!f.controller->isPasswordProtectionActive(false, QVariant()));
    }
}

// Every notice of the reader gets a box of its own, titled "Notification", after the open.
void TestProjectManager::noticesShowABoxEach()
{
    ControllerFixture f;
    CProjectManager *projects = f.controller->projectManager();
    ProjectFileBuilder builder(QStringLiteral("later.teskp"));
    QVERIFY2(builder.create({ QStringLiteral("1.18"), QStringLiteral("2.21.0"), QString() }),
             qPrintable(builder.lastError()));
    builder.close();
    f.gui->messages.clear();
    f.gui->log.clear();
    QCOMPARE(projects->openProject(builder.path()), int(CProjectManager::R_Ok));
    QCOMPARE(f.gui->messages.size(), 1);
    QVERIFY2(f.gui->messages.at(0).startsWith(QStringLiteral(
                 "Notification|The project file was created using a later version of Tesk V2")),
             qPrintable(f.gui->messages.at(0)));
    // The box comes after the progress closed, and the view icons are refreshed after it.
    const int box = f.gui->log.indexOf(QRegularExpression(QStringLiteral("gui:displayMessage Notification.*")));
    QVERIFY(box >= 0);
    QVERIFY(f.gui->log.lastIndexOf(QStringLiteral("gui:refreshViewIcons")) > box);
}

void TestProjectManager::fileListsGoToTheReader()
{
    ControllerFixture f;
    CProjectManager *projects = f.controller->projectManager();
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.teskp"));
    QList<CSourceGroupRecord> groups;
    QList<CTarvexSlotRecord> tarvexSlots;
    QCOMPARE(projects->listSourceGroupsOfFile(missing, groups), -9);
    QCOMPARE(projects->listTarvexSlotsOfFile(missing, tarvexSlots), -9);
    QCOMPARE(projects->importTarvexFromFile(missing), -9);
    const QString good = projectManagerTestProject(dir, QStringLiteral("good.teskp"));
    QVERIFY(!good.isEmpty());
    QCOMPARE(projects->listSourceGroupsOfFile(good, groups), 0);
    QVERIFY(groups.isEmpty());
}

void TestProjectManager::cleanUpSparesRunningInstances()
{
    ControllerFixture f;
    CProjectManager *projects = f.controller->projectManager();
    const QDir folder = CProject::tempProjectsPath();
    const QString current = QFileInfo(projects->currentProject()->databasePath()).fileName();
    QVERIFY(QFileInfo::exists(folder.filePath(current + QStringLiteral(".lock"))));
    // The place the project holds ahead for its next working database: a live lock alone.
    const auto locks = [&] { return folder.entryList({ QStringLiteral("*.lock") }, QDir::Files | QDir::Hidden); };
    QTRY_COMPARE_WITH_TIMEOUT(locks().size(), 2, 10000);
    QStringList spare = locks();
    spare.removeOne(current + QStringLiteral(".lock"));
    QCOMPARE(spare.size(), 1);
    auto touch = [&](const QString &name, const QByteArray &bytes = "x") {
        return projectManagerTestWrite(folder.filePath(name), bytes);
    };
    // Another running instance: its lock is held (here by this process, which is alive).
    QVERIFY(touch(QStringLiteral("tempProjectLive")) && touch(QStringLiteral("tempProjectLive-journal")));
    QLockFile live(folder.filePath(QStringLiteral("tempProjectLive.lock")));
    live.setStaleLockTime(0);
    QVERIFY(live.tryLock(0));
    // An instance that was killed: its lock names a process that is gone.
    QVERIFY(touch(QStringLiteral("tempProjectDead")) && touch(QStringLiteral("tempProjectDead-wal")));
    QVERIFY(touch(QStringLiteral("tempProjectDead.lock"),
                  "4194303\ntesk\n" + QSysInfo::machineHostName().toUtf8() + "\n"));
    // An earlier version's database without a lock.
    QVERIFY(touch(QStringLiteral("tempProjectOld")) && touch(QStringLiteral("tempProjectOld-shm")));
    // A place a killed instance held ahead, without a database: a stale lock like any other.
    QVERIFY(touch(QStringLiteral("tempProjectAhead.lock"),
                  "4194303\ntesk\n" + QSysInfo::machineHostName().toUtf8() + "\n"));

    projects->cleanUpAutoSaveProjects();
    QStringList left = folder.entryList(QDir::Files | QDir::Hidden);
    left.sort();
    QStringList expected{ current, current + QStringLiteral(".lock"), QStringLiteral("tempProjectLive"),
                          QStringLiteral("tempProjectLive-journal"), QStringLiteral("tempProjectLive.lock"),
                          spare.constFirst() };
    expected.sort();
    QCOMPARE(left, expected);

    // Once the other instance is gone its group goes with the next clean-up.
    live.unlock();
    QVERIFY(touch(QStringLiteral("tempProjectLive.lock"),
                  "4194303\ntesk\n" + QSysInfo::machineHostName().toUtf8() + "\n"));
    projects->cleanUpAutoSaveProjects();
    left = folder.entryList(QDir::Files | QDir::Hidden);
    left.sort();
    expected = QStringList{ current, current + QStringLiteral(".lock"), spare.constFirst() };
    expected.sort();
    QCOMPARE(left, expected);
    QVERIFY(projects->currentProject()->isValid());
}

namespace {

// Copies of one readable project file, named as asked, in dir.
QString projectManagerTestProject(const QTemporaryDir &dir, const QString &name)
{
    static ProjectFileBuilder builder;
    static const bool made = builder.create(ProjectFileBuilder::Versions{}) && (builder.close(), true);
    const QString path = dir.filePath(name);
    return made && QFile::copy(builder.path(), path) ? path : QString();
}

void projectManagerTestClearRecent()
{
    ControllerFixture::landSettings();
    QSettings settings;
    settings.remove(QStringLiteral("ProjectFile"));
    settings.remove(QStringLiteral("ServiceFile"));
}

// The list in the settings file, once the writer has put it there.
QStringList projectManagerTestStored()
{
    if (!ControllerFixture::landSettings())
        return { QStringLiteral("the settings writer did not finish") };
    QSettings settings;
    QStringList paths;
    const int size = settings.beginReadArray(QStringLiteral("ProjectFile"));
    for (int i = 0; i < size; ++i) {
        settings.setArrayIndex(i);
        paths << settings.value(QStringLiteral("Path")).toString();
    }
    settings.endArray();
    return paths;
}

} // namespace

void TestProjectManager::recentFilesFollowOpenSaveAndDisk()
{
    projectManagerTestClearRecent();
    ProjectFileWatcher::CProjectFileWatcher::setInvestigationInterval(20);
    ControllerFixture f;
    CProjectManager *projects = f.controller->projectManager();
    QSignalSpy added(f.controller.get(), &AController::mruProjectAdded);
    QSignalSpy removed(f.controller.get(), &AController::mruProjectRemoved);
    QTemporaryDir dir;
    QStringList paths;
    for (int i = 1; i <= 6; ++i) {
        paths << projectManagerTestProject(dir, QStringLiteral("p%1.teskp").arg(i));
        QVERIFY(!paths.last().isEmpty());
    }
    // Five opens fill the list, the sixth drops the oldest; the store holds 5.
    for (const QString &path : qAsConst(paths))
        QCOMPARE(projects->openProject(path), int(CProjectManager::R_Ok));
    const QStringList newestFirst{ paths[5], paths[4], paths[3], paths[2], paths[1] };
    QCOMPARE(f.controller->mruProjects(), newestFirst);
    QCOMPARE(projectManagerTestStored(), newestFirst);
    QCOMPARE(added.size(), 6);
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed.at(0).at(0).toString(), paths[0]);

    // The project information of a listed file; a path not listed leaves the record as it was.
    CProjectInfoRecord listed(CProjectInfoRecord::M_Path);
    listed.setPath(paths[5]);
    f.controller->MRUProjectInfoRecord(&listed);
    QVERIFY(projects->mruProjectInfo(CProjectManager::determineCleanPath(paths[5])) != nullptr);
    CProjectInfoRecord unlisted(CProjectInfoRecord::M_Path);
    unlisted.setPath(paths[0]);
    unlisted.setProjectName(QStringLiteral("untouched"));
    f.controller->MRUProjectInfoRecord(&unlisted);
    QCOMPARE(unlisted.projectName(), QStringLiteral("untouched"));
    QVERIFY(projects->mruProjectInfo(CProjectManager::determineCleanPath(paths[0])) == nullptr);

    // Saving elsewhere puts the new file in front and keeps the old entry.
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere.teskp"));
    QCOMPARE(projects->saveProject(elsewhere), int(CProjectManager::R_Ok));
    QCOMPARE(f.controller->mruProjects().value(0), elsewhere);
    QVERIFY(f.controller->mruProjects().contains(paths[5]));
    QCOMPARE(projectManagerTestStored().value(0), elsewhere);

    // A listed file deleted on disk leaves the list with its stored path.
    removed.clear();
    QVERIFY(QFile::remove(paths[3]));
    QTRY_VERIFY_WITH_TIMEOUT(!f.controller->mruProjects().contains(paths[3]), 5000);
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed.at(0).at(0).toString(), paths[3]);

    // Letter case: one entry on a file system that ignores it, two where it counts.
    const QString upper = dir.filePath(QStringLiteral("CASE.teskp"));
    const QString lower = dir.filePath(QStringLiteral("case.teskp"));
    QVERIFY(QFile::copy(paths[5], upper) && QFile::copy(paths[5], lower));
    projects->addToMRUProjects(upper);
    projects->addToMRUProjects(lower);
    const QStringList now = f.controller->mruProjects();
    if (CApplication::useCaseSensitiveFileNames()) {
        QCOMPARE(now.mid(0, 2), (QStringList{ lower, upper }));
    } else {
        QCOMPARE(now.value(0), upper);
        QVERIFY(!now.contains(lower));
    }
    QVERIFY(now.size() <= CProjectManager::kMaxRecentProjects);

    // The recent device-settings file, stored absolute.
    projects->setMRUDeviceProperties(dir.filePath(QStringLiteral("amps.varo")));
    projects->saveMRUDeviceProperties();
    projects->setMRUDeviceProperties(QString());
    QVERIFY(projects->loadMRUDeviceProperties());
    QCOMPARE(projects->mruDeviceProperties(), QFileInfo(dir.filePath(QStringLiteral("amps.varo"))).absoluteFilePath());
    ProjectFileWatcher::CProjectFileWatcher::setInvestigationInterval(0);
}

// A name given in the project settings of a new project goes into its file, and the recent
// list shows it; a new name saved again under the same file replaces it there.
void TestProjectManager::aNameGivenBeforeSavingIsSaved()
{
    projectManagerTestClearRecent();
    ControllerFixture f;
    CProjectManager *projects = f.controller->projectManager();
    QTemporaryDir dir;
    const QStringList names{ QStringLiteral("Stage left"), QStringLiteral("Stage right") };
    QStringList paths;
    for (const QString &name : names) {
        QCOMPARE(projects->newFile(), int(CProjectManager::R_Ok)); // File > New
        // As the project settings dialog writes it.
        CProjectInfoRecord named;
        named.setProjectName(name);
        f.controller->setRecord(named.uniqueId(), &named, nullptr, nullptr, true);
        paths << dir.filePath(name + QStringLiteral(".teskp"));
        QCOMPARE(projects->saveProject(paths.last()), int(CProjectManager::R_Ok));
    }
    for (int i = 0; i < names.size(); ++i) {
        CProjectInfoRecord listed(CProjectInfoRecord::M_ProjectName);
        listed.setPath(paths.at(i));
        f.controller->MRUProjectInfoRecord(&listed);
        QCOMPARE(listed.projectName(), names.at(i));
    }
    // Renamed and saved again under its file: the listed name follows.
    CProjectInfoRecord renamed;
    renamed.setProjectName(QStringLiteral("Stage centre"));
    f.controller->setRecord(renamed.uniqueId(), &renamed, nullptr, nullptr, true);
    QCOMPARE(projects->saveProject(QString()), int(CProjectManager::R_Ok));
    CProjectInfoRecord listed(CProjectInfoRecord::M_ProjectName);
    listed.setPath(paths.last());
    f.controller->MRUProjectInfoRecord(&listed);
    QCOMPARE(listed.projectName(), QStringLiteral("Stage centre"));
}

// A project without a name of its own takes the name of the file it is saved as: in the file,
// the recent entry, the name the facade hears and the open dialog's proposal; a failed save
// gives it back, and a name the user gave stays whatever the file is called.
void TestProjectManager::saveAsNamesAnUnnamedProject()
{
    projectManagerTestClearRecent();
    ControllerFixture f;
    CProjectManager *projects = f.controller->projectManager();
    QTemporaryDir dir;
    QCOMPARE(projects->newFile(), int(CProjectManager::R_Ok));
    auto name = [&f] {
        CProjectInfoRecord info(CProjectInfoRecord::M_ProjectName);
        f.controller->getRecord(&info);
        return info.projectName();
    };
    auto listedName = [&f](const QString &path) {
        CProjectInfoRecord listed(CProjectInfoRecord::M_ProjectName);
        listed.setPath(path);
        f.controller->MRUProjectInfoRecord(&listed);
        return listed.projectName();
    };
    QCOMPARE(name(), QStringLiteral("Untitled"));
    f.gui->log.clear();
    const QString tour = dir.filePath(QStringLiteral("Tour.teskp"));
    QCOMPARE(projects->saveProject(tour), int(CProjectManager::R_Ok));
    QCOMPARE(name(), QStringLiteral("Tour"));
    QCOMPARE(listedName(tour), QStringLiteral("Tour"));
    // The tool bar's project field hears the new name.
    bool nameHeard = false;
    for (const QString &line : f.gui->lines(QStringLiteral("gui:dataChanged 10 ")))
        nameHeard = nameHeard || (line.section(QStringLiteral("0x"), -1).toULongLong(nullptr, 16) & CProjectInfoRecord::M_ProjectName);
    QVERIFY(nameHeard);
    QVERIFY(!f.controller->isProjectModified());
    CApplication::ClearDefaultDirectories();
    QVERIFY2(CApplication::GetDefaultDirectory(QStringLiteral("teskp")).endsWith(QStringLiteral("/Tour.teskp")),
             qPrintable(CApplication::GetDefaultDirectory(QStringLiteral("teskp"))));

    // Named after its file, it follows the next Save as; a save refused at once keeps the name.
    const QString encore = dir.filePath(QStringLiteral("Encore.teskp"));
    QCOMPARE(projects->saveProject(encore), int(CProjectManager::R_Ok));
    QCOMPARE(name(), QStringLiteral("Encore"));
    f.gui->messageAnswers = { unsigned(Buttons::Ok) };
    QCOMPARE(projects->saveProject(dir.filePath(QStringLiteral("missing/Gone.teskp"))), int(CProjectManager::R_FileSystem));
    QCOMPARE(name(), QStringLiteral("Encore"));

    // A name the user gave stays.
    CProjectInfoRecord named;
    named.setProjectName(QStringLiteral("Main stage"));
    f.controller->setRecord(named.uniqueId(), &named, nullptr, nullptr, true);
    const QString other = dir.filePath(QStringLiteral("Other.teskp"));
    QCOMPARE(projects->saveProject(other), int(CProjectManager::R_Ok));
    QCOMPARE(name(), QStringLiteral("Main stage"));
    QCOMPARE(listedName(other), QStringLiteral("Main stage"));
}

namespace {

// A settings format that records which thread wrote the store and the newest recent file in
// it; its file is a QDataStream of the map.
struct RecentStoreWrite
{
    QThread *thread = nullptr;
    QString newest;
};
QMutex s_recentWritesMutex;
QList<RecentStoreWrite> s_recentWrites;

bool projectManagerTestReadMap(QIODevice &device, QSettings::SettingsMap &map)
{
    QDataStream in(&device);
    in >> map;
    return in.status() == QDataStream::Ok;
}

bool projectManagerTestWriteMap(QIODevice &device, const QSettings::SettingsMap &map)
{
    {
        const QMutexLocker hold(&s_recentWritesMutex);
        s_recentWrites << RecentStoreWrite{ QThread::currentThread(), map.value(QStringLiteral("ProjectFile/1/Path")).toString() };
    }
    QDataStream out(&device);
    out << map;
    return out.status() == QDataStream::Ok;
}

// The thread that first wrote path as the newest recent file; null when none did.
QThread *projectManagerTestFirstWriter(const QString &path)
{
    const QMutexLocker hold(&s_recentWritesMutex);
    for (const RecentStoreWrite &write : qAsConst(s_recentWrites)) {
        if (write.newest == path)
            return write.thread;
    }
    return nullptr;
}

} // namespace

// The settings file's sync to disk can take long on a busy disk: the recent list of an open and
// of a save is written to the file by the settings writer's thread.
void TestProjectManager::recentFilesStoredOffTheMainThread()
{
    const QSettings::Format before = QSettings::defaultFormat();
    const QSettings::Format recording = QSettings::registerFormat(QStringLiteral("recording"), projectManagerTestReadMap,
                                                                  projectManagerTestWriteMap);
    QVERIFY(recording != QSettings::InvalidFormat);
    QSettings::setDefaultFormat(recording);
    const auto restore = qScopeGuard([before] { QSettings::setDefaultFormat(before); });
    projectManagerTestClearRecent();
    ControllerFixture f;
    CProjectManager *projects = f.controller->projectManager();
    QTemporaryDir dir;
    const QString opened = projectManagerTestProject(dir, QStringLiteral("opened.teskp"));
    QVERIFY(!opened.isEmpty());

    QCOMPARE(projects->openProject(opened), int(CProjectManager::R_Ok));
    QCOMPARE(projectManagerTestStored().value(0), opened);
    QThread *writer = projectManagerTestFirstWriter(opened);
    QVERIFY(writer != nullptr);
    QVERIFY(writer != QThread::currentThread());

    const QString saved = dir.filePath(QStringLiteral("saved.teskp"));
    QCOMPARE(projects->saveProject(saved), int(CProjectManager::R_Ok));
    QCOMPARE(projectManagerTestStored().mid(0, 2), QStringList({ saved, opened }));
    writer = projectManagerTestFirstWriter(saved);
    QVERIFY(writer != nullptr);
    QVERIFY(writer != QThread::currentThread());
    projectManagerTestClearRecent();
}

void TestProjectManager::recentFilesLoadTheNewestFive()
{
    projectManagerTestClearRecent();
    QTemporaryDir dir;
    QStringList stored; // most recent first
    for (int i = 0; i < 8; ++i) {
        stored << projectManagerTestProject(dir, QStringLiteral("s%1.teskp").arg(i));
        QVERIFY(!stored.last().isEmpty());
    }
    const QString missing = dir.filePath(QStringLiteral("gone.teskp"));
    stored[2] = missing;
    {
        QSettings settings;
        settings.beginWriteArray(QStringLiteral("ProjectFile"));
        for (int i = 0; i < stored.size(); ++i) {
            settings.setArrayIndex(i);
            settings.setValue(QStringLiteral("Path"), stored.at(i));
        }
        settings.endArray();
    }
    ControllerFixture f;
    CProjectManager *projects = f.controller->projectManager();
    QCOMPARE(projects->loadMRUProjects(), 8);
    // The five newest, less the missing one, in the stored order.
    const QStringList expected{ stored[0], stored[1], stored[3], stored[4] };
    QCOMPARE(projects->mruProjects(), expected);
    QCOMPARE(projects->saveMRUProjects(), 4);
    QCOMPARE(projectManagerTestStored(), expected);
    QVERIFY(projects->mruWatcher() != nullptr);
    for (const QString &path : expected)
        projects->removeFromMRUProjects(path);
    QVERIFY(projects->mruWatcher() == nullptr);
}

namespace {

bool projectManagerTestAppend(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::Append) && file.write(bytes) == bytes.size();
}

using WatcherChanges = quorvel::CoreLib::CFileSystemWatcher::FileWatcherChanges;

} // namespace

void TestProjectManager::watcherReportsAfterTheInvestigation()
{
    using ProjectFileWatcher::CProjectFileWatcher;
    const int interval = 40;
    CProjectFileWatcher::setInvestigationInterval(interval);
    QTemporaryDir dir;
    const QString good = projectManagerTestProject(dir, QStringLiteral("good.teskp"));
    const QString other = projectManagerTestProject(dir, QStringLiteral("other.teskp"));
    const QString bad = dir.filePath(QStringLiteral("bad.teskp"));
    QVERIFY(!good.isEmpty() && !other.isEmpty() && projectManagerTestWrite(bad, "no database"));
    CProjectFileWatcher watcher;
    watcher.SetDutyCycle(interval);
    QVERIFY(watcher.AddPath(good) && watcher.AddPath(other) && watcher.AddPath(bad));
    QList<QPair<QString, int>> reports;
    QElapsedTimer clock;
    qint64 reportedAt = -1;
    QObject::connect(&watcher, &CProjectFileWatcher::FileChanged, [&](const QString &path, WatcherChanges changes) {
        reports.append({ path, int(changes) });
        reportedAt = clock.elapsed();
    });

    // Readable at the first look: one report for several notifications, with 4 and the bits,
    // not before one interval.
    clock.start();
    QVERIFY(projectManagerTestAppend(good, "x"));
    QVERIFY(projectManagerTestAppend(good, "y"));
    QTRY_COMPARE_WITH_TIMEOUT(reports.size(), 1, 5000);
    QVERIFY2(reportedAt >= interval, qPrintable(QString::number(reportedAt)));
    QCOMPARE(reports.at(0).first, good);
    QVERIFY(reports.at(0).second & 0x4);
    QVERIFY(reports.at(0).second & ~0x7); // the size changed
    // The second notification was absorbed by the one investigation.
    QCOMPARE(watcher.pendingInvestigations(), 0);

    // Unreadable: reported anyway after ten looks.
    reports.clear();
    clock.restart();
    QVERIFY(projectManagerTestAppend(bad, "more"));
    QTRY_COMPARE_WITH_TIMEOUT(reports.size(), 1, 10000);
    QCOMPARE(reports.at(0).first, bad);
    QVERIFY(reportedAt >= (CProjectFileWatcher::kMaxTries - 1) * interval);

    // Replaced by a rename, as the save does: reported and watched again.
    reports.clear();
    const QString replacement = projectManagerTestProject(dir, QStringLiteral("good.new"));
    QVERIFY(::rename(QFile::encodeName(replacement).constData(), QFile::encodeName(good).constData()) == 0);
    QTRY_COMPARE_WITH_TIMEOUT(reports.size(), 1, 5000);
    QCOMPARE(reports.at(0).first, good);
    QVERIFY(reports.at(0).second & 0x4);
    QVERIFY(projectManagerTestAppend(good, "again"));
    QTRY_COMPARE_WITH_TIMEOUT(reports.size(), 2, 5000);
    QCOMPARE(reports.at(1).first, good);

    // Two files at once are reported independently; a deleted one gives 2.
    reports.clear();
    QVERIFY(projectManagerTestAppend(other, "z"));
    QVERIFY(QFile::remove(good));
    QTRY_COMPARE_WITH_TIMEOUT(reports.size(), 2, 10000);
    QStringList reported;
    for (const auto &report : qAsConst(reports)) {
        reported << report.first;
        QCOMPARE(report.second == 0x2, report.first == good);
    }
    reported.sort();
    QCOMPARE(reported, (QStringList{ good, other }));
    QCOMPARE(watcher.pendingInvestigations(), 0);
    CProjectFileWatcher::setInvestigationInterval(0);
}

void TestProjectManager::watcherDestroyedMidInvestigation()
{
    using ProjectFileWatcher::CProjectFileWatcher;
    CProjectFileWatcher::setInvestigationInterval(30);
    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("bad.teskp"));
    QVERIFY(projectManagerTestWrite(bad, "no database"));
    auto watcher = std::make_unique<CProjectFileWatcher>();
    QVERIFY(watcher->AddPath(bad));
    QVERIFY(projectManagerTestAppend(bad, "more"));
    QTRY_COMPARE_WITH_TIMEOUT(watcher->pendingInvestigations(), 1, 5000);
    const QList<QTimer *> found = watcher->findChildren<QTimer *>();
    QList<QPointer<QTimer>> timers;
    for (QTimer *timer : found) {
        if (timer->isActive())
            timers << timer;
    }
    QCOMPARE(timers.size(), 1);
    int reports = 0;
    QObject guard;
    QObject::connect(watcher.get(), &CProjectFileWatcher::FileChanged, &guard, [&reports] { ++reports; });
    watcher.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The investigation's timer went with the watcher, and nothing is reported for the time
    // its ten tries would have taken.
    QVERIFY(timers.at(0).isNull());
    bool triesOver = false;
    QTimer::singleShot((CProjectFileWatcher::kMaxTries + 1) * 30, &guard, [&triesOver] { triesOver = true; });
    QTRY_VERIFY_WITH_TIMEOUT(triesOver, 5000);
    QCOMPARE(reports, 0);
    CProjectFileWatcher::setInvestigationInterval(0);
}

namespace {

// The child of cleanUpSparesASecondInstance: a running instance on the parent's data folder. It
// writes its working database's path to the ready file and runs until it is killed (60 s at most).
const char kHoldChildVariable[] = "TESK_TEST_HOLD_CHILD";
const char kSharedDataVariable[] = "TESK_TEST_SHARED_DATA";

int projectManagerTestHoldChild(const QString &readyFile)
{
    ControllerFixture f;
    const QByteArray database = f.controller->projectManager()->currentProject()->databasePath().toUtf8();
    QSaveFile ready(readyFile);
    if (!ready.open(QIODevice::WriteOnly) || ready.write(database) != database.size() || !ready.commit())
        return 3;
    QEventLoop loop;
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    return 6;
}

} // namespace

void TestProjectManager::initTestCase()
{
    ControllerFixture::usePrivateHome();
    if (qEnvironmentVariableIsSet(kSharedDataVariable))
        qputenv("XDG_DATA_HOME", qgetenv(kSharedDataVariable));
    // The children run their part and leave without the test functions.
    int code = -1;
    if (projectManagerTestIsSaveChild())
        code = projectManagerTestRunSaveChild();
    else if (qEnvironmentVariableIsSet(kHoldChildVariable))
        code = projectManagerTestHoldChild(qEnvironmentVariable(kHoldChildVariable));
    if (code >= 0) {
        std::fflush(nullptr);
        ::_exit(code);
    }
}

// Another instance on the same data folder keeps its working database and lock through a
// clean-up; once it is killed, the next clean-up removes both.
void TestProjectManager::cleanUpSparesASecondInstance()
{
    ControllerFixture f;
    CProjectManager *projects = f.controller->projectManager();
    const QString current = projects->currentProject()->databasePath();
    QTemporaryDir dir;
    const QString readyFile = dir.filePath(QStringLiteral("ready"));
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kHoldChildVariable), readyFile);
    environment.insert(QString::fromLatin1(kSharedDataVariable), QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")));
    environment.insert(QStringLiteral("TMPDIR"), dir.path());
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(readyFile) || child.state() == QProcess::NotRunning, 30000);
    QVERIFY2(child.state() == QProcess::Running, child.readAll().constData());
    const QString other = QString::fromUtf8(projectManagerTestRead(readyFile));
    QCOMPARE(QFileInfo(other).absolutePath(), QFileInfo(current).absolutePath());
    QVERIFY(other != current);
    QVERIFY(QFileInfo::exists(other) && QFileInfo::exists(other + QStringLiteral(".lock")));

    projects->cleanUpAutoSaveProjects();
    QVERIFY(QFileInfo::exists(other) && QFileInfo::exists(other + QStringLiteral(".lock")));
    child.kill();
    QVERIFY(child.waitForFinished(30000));
    projects->cleanUpAutoSaveProjects();
    QVERIFY(!QFileInfo::exists(other));
    QVERIFY(!QFileInfo::exists(other + QStringLiteral(".lock")));
    QVERIFY(QFileInfo::exists(current) && QFileInfo::exists(current + QStringLiteral(".lock")));
}

// ---- the device-settings file's frame

namespace {

bool projectManagerTestReadVaro(const QByteArray &text, QList<FileManager::CFileManagerVaro::FileDevice> &devices)
{
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    QDomDocument document;
    QDomNode list;
    if (!FileManager::CFileManagerVaro::parseVaroDocument(buffer, document, list))
        return false;
    devices = FileManager::CFileManagerVaro::readFileDevices(list);
    return true;
}

// The toolkit writes attributes in hash order, which carries no meaning: sorts them per line.
QString projectManagerTestSortedAttributes(const QString &text)
{
    static const QRegularExpression tag(QStringLiteral("^(\\s*<[A-Za-z]+)((?: [A-Za-z]+=\"[^\"]*\")*)(/?>)$"));
    static const QRegularExpression attribute(QStringLiteral(" [A-Za-z]+=\"[^\"]*\""));
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        const QRegularExpressionMatch match = tag.match(line);
        if (!match.hasMatch())
            continue;
        QStringList attributes;
        auto it = attribute.globalMatch(match.captured(2));
        while (it.hasNext())
            attributes << it.next().captured(0);
        attributes.sort();
        line = match.captured(1) + attributes.join(QString()) + match.captured(3);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

void TestProjectManager::varoFrameWritesAndReadsBack()
{
    ControllerFixture f;
    CProjectDataSet &set = f.controller->currentProject()->dataSet();
    struct Amp { quint16 id; quorvel::CoreLib::DeviceType type; int subnet; int number; quint32 guid; };
    const QList<Amp> amps = {
        { 1, quorvel::CoreLib::DeviceType::Mirra, 2, 5, 0x0A010305u },
        { 2, quorvel::CoreLib::DeviceType::Tovan, 0, 16, 0u },
        { 3, quorvel::CoreLib::DeviceType::Kelo, 1, 63, 0xFFFFFFFFu },
    };
    for (const Amp &amp : amps) {
        quorvel::RemLib::CDeviceInfo info(QStringLiteral("amp"), amp.type);
        info.remId = quorvel::CoreLib::DataTypes::CRemId(amp.subnet, amp.number);
        QVERIFY(set.addDevice(amp.id, info, nullptr));
        CDeviceRecord guid(CDeviceRecord::M_Guid);
        guid.setGuid(amp.guid);
        set.setRecord(QVariant(uint(amp.id)), &guid);
    }

    FileManager::CFileManagerVaro varo(f.controller.get());
    QVERIFY(!varo.buildVaroDevice(1)); // no header yet
    QVERIFY(varo.buildVaroHeader());
    QVERIFY(varo.buildVaroDevice(1));
    QVERIFY(!varo.buildVaroDevice(2));  // GUID 0: no element
    QVERIFY(!varo.buildVaroDevice(77)); // no such amplifier
    QVERIFY(varo.buildVaroDevice(3));

    QString text = projectManagerTestSortedAttributes(QString::fromUtf8(varo.documentText()));
    text.replace(QRegularExpression(QStringLiteral("Date=\"[^\"]*\"")), QStringLiteral("Date=\"*\""));
    const QString golden = QStringLiteral(
        "<?xml version=\"1.0\"   encoding=\"UTF-8\" ?>\n"
        "<VAROFILE Date=\"*\" Version=\"1.0\">\n"
        " <DEVICES>\n"
        "  <DEVICE Channels=\"%1\" DeviceId=\"5\" GUID=\"0a010305\" Name=\"Mirra\" Subnet=\"2\">\n"
        "   <OBJECTS/>\n"
        "  </DEVICE>\n"
        "  <DEVICE Channels=\"%2\" DeviceId=\"63\" GUID=\"ffffffff\" Name=\"Kelo\" Subnet=\"1\">\n"
        "   <OBJECTS/>\n"
        "  </DEVICE>\n"
        " </DEVICES>\n"
        "</VAROFILE>\n");
    CDeviceRecord one(CDeviceRecord::M_ChannelCount), three(CDeviceRecord::M_ChannelCount);
    one.setDeviceId(1);
    three.setDeviceId(3);
    QVERIFY(f.controller->getRecord(&one) && f.controller->getRecord(&three));
    QCOMPARE(text, golden.arg(one.channelCount()).arg(three.channelCount()));
    QVERIFY(!text.contains(QLatin1String("\xef\xbb\xbf")));

    QList<FileManager::CFileManagerVaro::FileDevice> devices;
    QVERIFY(projectManagerTestReadVaro(varo.documentText(), devices));
    QCOMPARE(devices.size(), 2);
    QCOMPARE(devices.at(0).device.remId(), quorvel::CoreLib::DataTypes::CRemId(2, 5));
    QCOMPARE(devices.at(0).device.model(), quorvel::CoreLib::DeviceType::Mirra);
    QCOMPARE(quint32(devices.at(0).device.guid()), 0x0A010305u);
    QCOMPARE(devices.at(0).device.name(), QStringLiteral("Unknown device name"));
    QCOMPARE(devices.at(1).device.remId(), quorvel::CoreLib::DataTypes::CRemId(1, 63));
    QCOMPARE(quint32(devices.at(1).device.guid()), 0xFFFFFFFFu);

    varo.clearDocument();
    QVERIFY(varo.documentText().isEmpty());
}

void TestProjectManager::varoFrameReading_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<int>("devices");   // -1: the file is refused
    QTest::addColumn<QString>("objects"); // accepted OBJECTs per accepted DEVICE

    const QString good = QStringLiteral("<DEVICE Subnet=\"1\" DeviceId=\"2\" Name=\"Holma\" Channels=\"4\" GUID=\"1a\">"
                                        "<OBJECTS>%1</OBJECTS></DEVICE>");
    const QString object = QStringLiteral("<OBJECT Name=\"Settings_DeviceId\" DispName=\"Id\" Address=\"1f\" RecNo=\"0\""
                                          " ChannelNo=\"0\" Value=\"%1\" Unit=\"\" Flags=\"0\"/>");
    const QString frame = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><VAROFILE Date=\"any text\">%1</VAROFILE>");

    QTest::newRow("two devices") << frame.arg(QStringLiteral("<DEVICES>%1%2</DEVICES>")
                                                  .arg(good.arg(object.arg(3) + object.arg(QString())),
                                                       good.arg(QString())))
                                 << 2 << QStringLiteral("2,0");
    QTest::newRow("refused device and object skipped")
        << frame.arg(QStringLiteral("<DEVICES><DEVICE Subnet=\"1\" DeviceId=\"2\" Name=\"Nobody\" GUID=\"1a\"/>%1</DEVICES>")
                         .arg(good.arg(object.arg(1) + QStringLiteral("<OBJECT Name=\"X\" RecNo=\"0\" ChannelNo=\"0\"/>"))))
        << 1 << QStringLiteral("1");
    QTest::newRow("first child whatever its name")
        << frame.arg(QStringLiteral("<LIST>%1</LIST><DEVICES/>").arg(good.arg(QString()))) << 1 << QStringLiteral("0");
    QTest::newRow("root in other case") << QStringLiteral("<VaroFile><DEVICES>%1</DEVICES></VaroFile>").arg(good.arg(QString()))
                                        << -1 << QString();
    QTest::newRow("no devices") << frame.arg(QStringLiteral("<DEVICES/>")) << -1 << QString();
    QTest::newRow("not XML") << QStringLiteral("<VAROFILE><DEVICES>") << -1 << QString();
}

void TestProjectManager::varoFrameReading()
{
    QFETCH(QString, xml);
    QFETCH(int, devices);
    QFETCH(QString, objects);
    QList<FileManager::CFileManagerVaro::FileDevice> read;
    const bool accepted = projectManagerTestReadVaro(xml.toUtf8(), read);
    QCOMPARE(accepted, devices >= 0);
    if (!accepted)
        return;
    QCOMPARE(read.size(), devices);
    QStringList counts;
    for (const auto &device : read)
        counts << QString::number(device.properties.size());
    QCOMPARE(counts.join(QLatin1Char(',')), objects);
    if (devices == 2) {
        QCOMPARE(read.at(0).properties.at(0).value().toString(), QStringLiteral("3"));
        QCOMPARE(read.at(0).properties.at(1).value().toString(), QString());
    }
}

// ---- reading a device-settings file as file devices (helpers declared in projectmanager_support.h)

QString projectManagerTestVaroFile(const QString &path, const QList<QPair<int, int>> &remIds, bool withObjects)
{
    QString devices;
    const QStringList models = { QStringLiteral("Mirra"), QStringLiteral("Holma"), QStringLiteral("Kelo") };
    for (int i = 0; i < remIds.size(); ++i) {
        const QString objects = withObjects
            ? QStringLiteral("<OBJECT Name=\"Settings_DeviceId\" DispName=\"Id\" Address=\"1\" RecNo=\"0\" ChannelNo=\"0\""
                             " Value=\"55\" Unit=\"\" Flags=\"0\"/>")
            : QString();
        devices += QStringLiteral("<DEVICE Subnet=\"%1\" DeviceId=\"%2\" Name=\"%3\" Channels=\"2\" GUID=\"a%4\">"
                                  "<OBJECTS>%5</OBJECTS></DEVICE>")
                       .arg(remIds.at(i).first)
                       .arg(remIds.at(i).second)
                       .arg(models.at(i % models.size()))
                       .arg(i + 1, 3, 10, QLatin1Char('0'))
                       .arg(objects);
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><VAROFILE Date=\"x\" Version=\"1.0\">"
                              "<DEVICES>%1</DEVICES></VAROFILE>").arg(devices).toUtf8());
    return path;
}

// Each add of the scripted library gives out the next device id.
void projectManagerTestCountIds(ControllerFixture &f, int first)
{
    answerBoth(f, QStringLiteral("addDevice.id"), first);
    const auto next = [&f] {
        answerBoth(f, QStringLiteral("addDevice.id"), f.oca->answers.value(QStringLiteral("addDevice.id")).toInt() + 1);
    };
    QObject::connect(f.oca, &FakeRemoteModule::deviceAdded, f.oca, next);
    QObject::connect(f.can, &FakeRemoteModule::deviceAdded, f.can, next);
}

bool projectManagerTestInterface(AController *c, const QString &name, CInterfaceRecord &record)
{
    record.setValidMembers(0xFFFFFFFFFFFFULL);
    record.setUniqueId(name);
    return c->getRecord(&record);
}

void TestProjectManager::varoOpenMakesFileDevices()
{
    ControllerFixture f;
    CProjectManager *projects = f.controller->projectManager();
    FileManager::CFileManagerVaro *varo = projects->deviceSettings();
    QVERIFY(varo);
    projectManagerTestCountIds(f, 10);
    QTemporaryDir dir;
    const QString path = projectManagerTestVaroFile(dir.filePath(QStringLiteral("rack.varo")), { { 1, 2 }, { 1, 3 }, { 2, 4 } });

    QList<int> progress;
    connect(f.controller->gui(), &AGuiInterface::progressUpdate, this, [&] {
        CProgressInformation info;
        f.controller->progressHandler()->progressInformation(info);
        if (info.statusText() == QLatin1String("Reading file...") && (progress.isEmpty() || progress.last() != info.currentValue()))
            progress << info.currentValue();
    });
    f.gui->messages.clear();
    QCOMPARE(projects->openDeviceProperties(path), int(CProjectManager::R_Ok));
    QVERIFY2(f.gui->messages.isEmpty(), qPrintable(f.gui->messages.join(QLatin1Char('\n'))));
    QCOMPARE(progress, QList<int>({ 10, 40, 70, 100 }));
    QCOMPARE(projects->mruDeviceProperties(), path);
    QCOMPARE(varo->fileInterfaceId(QStringLiteral("rack.varo")), 1);
    QCOMPARE(varo->fileInterfaceName(1), QStringLiteral("rack.varo"));
    CInterfaceRecord ifc;
    QVERIFY(projectManagerTestInterface(f.controller.get(), QStringLiteral("rack.varo"), ifc));
    QVERIFY(ifc.isMarkedForOpen() && ifc.isOpen() && ifc.isConnected());
    QCOMPARE(ifc.info()->type, QStringLiteral("FILE"));
    QCOMPARE(ifc.info()->portId, QFileInfo(path).absoluteFilePath());

    QList<quint16> ids = varo->fileDevices();
    std::sort(ids.begin(), ids.end());
    QCOMPARE(ids.size(), 3);
    QList<quorvel::CoreLib::DataTypes::CRemId> remIds;
    for (quint16 id : qAsConst(ids)) {
        CDeviceRecord record(CDeviceRecord::M_Flags | CDeviceRecord::M_InterfaceName | CDeviceRecord::M_RemId);
        record.setDeviceId(id);
        QVERIFY(f.controller->getRecord(&record));
        QVERIFY(record.isFileDevice());
        QVERIFY(!record.isEditable());
        QCOMPARE(record.interfaceName(), QStringLiteral("rack.varo"));
        remIds << record.remId();
    }
    QCOMPARE(remIds, QList<quorvel::CoreLib::DataTypes::CRemId>({ { 1, 2 }, { 1, 3 }, { 2, 4 } }));

    // The same file name, also from another folder, is refused.
    QDir(dir.path()).mkdir(QStringLiteral("other"));
    const QString twin = projectManagerTestVaroFile(dir.filePath(QStringLiteral("other/rack.varo")), { { 3, 3 } });
    f.gui->messages.clear();
    QCOMPARE(projects->openDeviceProperties(twin), int(CProjectManager::R_NotDone));
    QCOMPARE(f.gui->messages.size(), 1);
    QVERIFY(f.gui->messages.at(0).startsWith(QLatin1String("File already in use|Cannot open file.\nAn ")));

    // A real amplifier under the first file device's remote id releases it; the message follows.
    f.gui->messages.clear();
    CDeviceRecord found(CDeviceRecord::M_Status);
    found.setDeviceId(ids.at(0));
    QVERIFY(f.controller->getRecord(&found));
    found.setFound(true);
    f.controller->setRecord(QVariant(uint(ids.at(0))), &found);
    CDeviceRecord released(CDeviceRecord::M_Flags);
    released.setDeviceId(ids.at(0));
    QVERIFY(f.controller->getRecord(&released));
    QVERIFY(!released.isFileDevice());
    QVERIFY(released.isEditable());
    QCOMPARE(varo->fileDevices().size(), 2);
    QVERIFY(f.gui->messages.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(f.gui->messages.size(), 1, 5000);
    QVERIFY(f.gui->messages.at(0).startsWith(QLatin1String("File device replaced.|A device is connected")));

    // The last file device going takes the interface with it.
    for (quint16 id : { ids.at(1), ids.at(2) }) {
        CDeviceRecord connected(CDeviceRecord::M_Status);
        connected.setDeviceId(id);
        QVERIFY(f.controller->getRecord(&connected));
        connected.setFound(true);
        f.controller->setRecord(QVariant(uint(id)), &connected);
    }
    QVERIFY(varo->fileDevices().isEmpty());
    QCOMPARE(varo->fileInterfaceId(QStringLiteral("rack.varo")), 0);
    QVERIFY(!projectManagerTestInterface(f.controller.get(), QStringLiteral("rack.varo"), ifc));
}

void TestProjectManager::varoOpenRefusals()
{
    ControllerFixture f;
    CProjectManager *projects = f.controller->projectManager();
    FileManager::CFileManagerVaro *varo = projects->deviceSettings();
    projectManagerTestCountIds(f, 20);
    QTemporaryDir dir;
    const QString upper = projectManagerTestVaroFile(dir.filePath(QStringLiteral("x.VARO")), { { 1, 2 } });
    QCOMPARE(projects->openDeviceProperties(upper), int(CProjectManager::R_Unsupported));

    struct Case { const char *name; QByteArray content; const char *title; };
    const QList<Case> cases = {
        { "missing.varo", QByteArray(), "File not found|Cannot open file.\n\nThe " },
        // A folder of that name cannot be read, also as root.
        { "folder.varo", "/", "File not accessible|Cannot open file.\n\nError might be due to missing file access rights." },
        { "broken.varo", "<VAROFILE><DEVICES>", "File error|Cannot open " },
        { "empty.varo", "<VAROFILE><DEVICES/></VAROFILE>", "File error|Cannot open " },
    };
    for (const Case &c : cases) {
        const QString path = dir.filePath(QLatin1String(c.name));
        if (c.content == "/")
            QVERIFY(QDir().mkpath(path));
        else if (!c.content.isEmpty())
            QVERIFY(projectManagerTestWrite(path, c.content));
        f.gui->messages.clear();
        QCOMPARE(projects->openDeviceProperties(path), int(CProjectManager::R_NotDone));
        QCOMPARE(f.gui->messages.size(), 1);
        QVERIFY2(f.gui->messages.at(0).startsWith(QLatin1String(c.title)), qPrintable(f.gui->messages.at(0)));
    }
    // A file that is no device-settings file keeps its interface until the user closes it.
    CInterfaceRecord ifc;
    QVERIFY(projectManagerTestInterface(f.controller.get(), QStringLiteral("broken.varo"), ifc));
    ifc.setValidMembers(0x20000ULL);
    ifc.setMarkedForOpen(false);
    f.controller->setRecord(QStringLiteral("broken.varo"), &ifc);
    QCOMPARE(varo->fileInterfaceId(QStringLiteral("broken.varo")), 0);
    QVERIFY(!projectManagerTestInterface(f.controller.get(), QStringLiteral("broken.varo"), ifc));

    // No element becomes a file device: true, and no interface stays.
    QVERIFY(projectManagerTestWrite(dir.filePath(QStringLiteral("none.varo")),
                                    "<VAROFILE><DEVICES><DEVICE Subnet=\"1\" DeviceId=\"2\" Name=\"Nobody\" GUID=\"1\"/>"
                                    "</DEVICES></VAROFILE>"));
    f.gui->messages.clear();
    QCOMPARE(projects->openDeviceProperties(dir.filePath(QStringLiteral("none.varo"))), int(CProjectManager::R_Ok));
    QVERIFY(f.gui->messages.isEmpty());
    QCOMPARE(varo->fileInterfaceId(QStringLiteral("none.varo")), 0);
    QVERIFY(!projectManagerTestInterface(f.controller.get(), QStringLiteral("none.varo"), ifc));
}

void TestProjectManager::varoOpenRemIdClash()
{
    ControllerFixture f;
    CProjectManager *projects = f.controller->projectManager();
    FileManager::CFileManagerVaro *varo = projects->deviceSettings();
    QVERIFY(addAmplifier(f, quorvel::CoreLib::DeviceType::Mirra, QStringLiteral("real"), 1, 2, true) != 0);
    QTemporaryDir dir;

    // Ignore skips the element; OK with another remote id adds it under that id.
    int asked = 0;
    Buttons::StandardButtons answer = Buttons::Ignore;
    quorvel::CoreLib::DataTypes::CRemId chosenRemId(1, 2);
    connect(f.controller->gui(), &AGuiInterface::displayRemIdSelectionRequest, this,
            [&](quorvel::CoreLib::DataTypes::CRemId &key, quorvel::CoreLib::DataTypes::CRemId::RemIdMode mode,
                Buttons::StandardButtons &buttons) {
                ++asked;
                QCOMPARE(int(mode), 2);
                QCOMPARE(buttons, Buttons::StandardButtons(Buttons::Ok | Buttons::Ignore));
                key = chosenRemId;
                buttons = answer;
            }, Qt::DirectConnection);

    const QString ignored = projectManagerTestVaroFile(dir.filePath(QStringLiteral("a.varo")), { { 1, 2 } });
    QCOMPARE(projects->openDeviceProperties(ignored), int(CProjectManager::R_Ok));
    QCOMPARE(asked, 1);
    QVERIFY(varo->fileDevices().isEmpty());

    // OK with a remote id still in use each time: three add attempts, then the element is
    // given up (the request also follows the third refusal).
    asked = 0;
    answer = Buttons::Ok;
    const QString refused = projectManagerTestVaroFile(dir.filePath(QStringLiteral("b.varo")), { { 1, 2 } });
    QCOMPARE(projects->openDeviceProperties(refused), int(CProjectManager::R_Ok));
    QCOMPARE(asked, 3);
    QVERIFY(varo->fileDevices().isEmpty());

    // OK with a free remote id: the file device is added under it.
    asked = 0;
    chosenRemId = quorvel::CoreLib::DataTypes::CRemId(1, 7);
    answerBoth(f, QStringLiteral("addDevice.id"), 30);
    const QString chosen = projectManagerTestVaroFile(dir.filePath(QStringLiteral("c.varo")), { { 1, 2 } });
    QCOMPARE(projects->openDeviceProperties(chosen), int(CProjectManager::R_Ok));
    QCOMPARE(asked, 1);
    QCOMPARE(varo->fileDevices().size(), 1);
    CDeviceRecord record(CDeviceRecord::M_RemId | CDeviceRecord::M_Flags);
    record.setDeviceId(varo->fileDevices().first());
    QVERIFY(f.controller->getRecord(&record));
    QCOMPARE(record.remId(), chosenRemId);
    QVERIFY(record.isFileDevice());
}

QTEST_MAIN(TestProjectManager)
#include "moc_tst_projectmanager.cpp"
