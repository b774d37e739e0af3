// The project's state while it is opened or saved, and what a refused open leaves alone.
#include "tst_projectmanager.h"
#include "projectmanager_support.h"

#include "ControllerFixture.h"
#include "MessageCapture.h"
#include "ProjectFileBuilder.h"
#include "RecordingGui.h"

#include "Controller/CController.h"
#include "Controller/CProgressHandler.h"
#include "Controller/CProjectFileSystem.h"
#include "Controller/CProjectManager.h"
#include "Controller/P7742Globals.h"
#include "DataModel/group.h"
#include "DataModel/project.h"
#include "DataModel/projectInfo.h"
#include "DataModel/projectSettings.h"
#include "DataModel/userPreferences.h"
#include "DataModel/view.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <functional>
#include <cerrno>

using namespace P7742;
using namespace P7742::Controller;
using namespace P7742::DataModel;
using Buttons = P7742::GUI::CMessageBoxButtons;

namespace {

int operationsTestState(AController *controller)
{
    CProjectInfoRecord info(CProjectInfoRecord::M_ProjectState);
    return controller->getRecord(&info) ? int(info.GetProjectState()) : -1;
}

// The ids of the views whose records say they are active.
QList<quint64> operationsTestActiveViews(AController *controller)
{
    QList<quint64> ids;
    QList<quint64> active;
    controller->listValueRecordIdentifiers(DG_View, ids);
    for (quint64 id : qAsConst(ids)) {
        CViewPropertiesRecord view(VM_Status);
        view.setUniqueId(QVariant::fromValue(id));
        if (controller->getRecord(&view) && view.isActive())
            active << id;
    }
    return active;
}

void operationsTestSetState(AController *controller, CProjectInfoRecord::ProjectState state)
{
    CProjectInfoRecord info;
    info.SetProjectState(state);
    controller->setRecord(QVariant(0), &info, nullptr, nullptr, true);
}

// The save's seam notes the project's state when the temporary file is made, and fails there
// on request.
class StateNotingFileSystem : public CProjectFileSystem
{
public:
    explicit StateNotingFileSystem(AController *controller, bool fail) : m_controller(controller), m_fail(fail) {}
    QList<int> seen;
    int createTemporary(const QString &target, QString &name) override
    {
        seen << operationsTestState(m_controller);
        if (m_fail) {
            errno = EACCES;
            return -1;
        }
        return CProjectFileSystem::createTemporary(target, name);
    }

private:
    AController *m_controller;
    bool m_fail;
};

// A slow sync that the main thread lets go from its event loop: a sync run on that thread waits
// in vain and fails. Still busy for a moment after it was let go, then fails on request.
class HeldSyncFileSystem : public CProjectFileSystem
{
public:
    bool fail = false;
    std::atomic<bool> entered { false };
    std::atomic<bool> returned { false };
    QSemaphore letGo;

    bool sync(int fd) override
    {
        entered = true;
        const bool released = letGo.tryAcquire(1, 10000);
        QThread::msleep(150);
        const bool ok = released && !fail && CProjectFileSystem::sync(fd);
        returned = true;
        return ok;
    }
};

} // namespace

// Saving shows state 4 while it runs, opening 3 (seen at the reader's progress steps); the state
// found before comes back on success and failure alike (a failed open resets the project). The
// last redraw while opening asks the loop for a turn: the window's showing of the project when
// the state goes comes in a turn of its own.
void TestProjectManager::projectStateDuringOperations()
{
    ControllerFixture f;
    CProjectManager *projects = f.controller->projectManager();
    QTemporaryDir dir;

    for (const bool fail : { false, true }) {
        const QString row = fail ? QStringLiteral("failing save") : QStringLiteral("save");
        operationsTestSetState(f.controller.get(), CProjectInfoRecord::PS_Idle);
        auto seam = std::make_unique<StateNotingFileSystem>(f.controller.get(), fail);
        StateNotingFileSystem *noted = seam.get();
        projects->setFileSystem(std::move(seam));
        const int result = projects->saveProject(dir.filePath(QStringLiteral("saved.teskp")));
        QVERIFY2(fail ? result == int(CProjectManager::R_FileSystem) : result == int(CProjectManager::R_Ok), qPrintable(row));
        QCOMPARE(noted->seen, QList<int>{ int(CProjectInfoRecord::PS_Saving) });
        QCOMPARE(operationsTestState(f.controller.get()), int(CProjectInfoRecord::PS_Idle));
    }
    projects->setFileSystem(nullptr);

    // Open: a good file, and one whose load fails after its first steps (no pictures table).
    ProjectFileBuilder good(QStringLiteral("good.teskp"));
    QVERIFY2(good.create(ProjectFileBuilder::Versions{}), qPrintable(good.lastError()));
    good.close();
    ProjectFileBuilder failing(QStringLiteral("failing.teskp"));
    QVERIFY2(failing.create(ProjectFileBuilder::Versions{}), qPrintable(failing.lastError()));
    QVERIFY(failing.exec(QStringLiteral("DROP TABLE Pictures")));
    failing.close();
    QList<int> seen;
    QList<int> asked;
    connect(f.controller->gui(), &AGuiInterface::progressUpdate, this,
            [&] {
                seen << operationsTestState(f.controller.get());
                CProgressInformation info;
                f.controller->progressHandler()->progressInformation(info);
                asked << info.turnsAsked();
            },
            Qt::DirectConnection);
    for (const ProjectFileBuilder *file : { &good, &failing }) {
        seen.clear();
        asked.clear();
        f.gui->messages.clear();
        const int result = projects->openProject(file->path());
        QCOMPARE(result == int(CProjectManager::R_Ok), file == &good);
        QVERIFY2(seen.contains(int(CProjectInfoRecord::PS_Opening)), qPrintable(file->path()));
        const int lastOpening = int(seen.lastIndexOf(int(CProjectInfoRecord::PS_Opening)));
        QVERIFY2(lastOpening > 0 && asked.at(lastOpening) > asked.at(lastOpening - 1), qPrintable(file->path()));
        // Back from the final progress step on (the state a reset project has).
        QVERIFY2(seen.last() != int(CProjectInfoRecord::PS_Opening), qPrintable(file->path()));
        QCOMPARE(operationsTestState(f.controller.get()), seen.last());
    }
    QVERIFY(f.gui->messages.value(0).startsWith(QLatin1String("Error opening file|")));
    disconnect(f.controller->gui(), &AGuiInterface::progressUpdate, this, nullptr);
}

// An unknown suffix is refused before anything is reset: the open project, its file name and
// lock stay.
void TestProjectManager::refusedSuffixKeepsTheProject()
{
    ControllerFixture f;
    CProjectManager *projects = f.controller->projectManager();
    ProjectFileBuilder good(QStringLiteral("kept.teskp"));
    QVERIFY2(good.create(ProjectFileBuilder::Versions{}), qPrintable(good.lastError()));
    good.close();
    QCOMPARE(projects->openProject(good.path()), int(CProjectManager::R_Ok));
    CProjectInfoRecord name(CProjectInfoRecord::M_ProjectName);
    name.setProjectName(QStringLiteral("unsaved work"));
    f.controller->setRecord(name.uniqueId(), &name, nullptr, nullptr, true);
    const QString database = projects->currentProject()->databasePath();

    QTemporaryDir dir;
    QCOMPARE(projects->openProject(dir.filePath(QStringLiteral("x.txt"))), int(CProjectManager::R_Unsupported));
    QCOMPARE(projects->currentFileName(), good.path());
    QVERIFY(projects->isProjectFileLocked());
    QCOMPARE(projects->currentProject()->databasePath(), database);
    CProjectInfoRecord after(CProjectInfoRecord::M_ProjectName);
    QVERIFY(f.controller->getRecord(&after));
    QCOMPARE(after.projectName(), QStringLiteral("unsaved work"));
}

// A project in start mode Show activates its first user view 20 ms after the open, not in it.
void TestProjectManager::showModeActivatesTheFirstViewLater()
{
    // The reader refuses files of versions before 2: the new project's information gets one.
    const ProjectManagerTestVersion version;
    ControllerFixture f;
    CProjectManager *projects = f.controller->projectManager();
    QCOMPARE(projects->newFile(), 0);
    const auto activeUserViews = [&f] {
        QList<quint64> ids;
        QList<quint64> active;
        f.controller->listValueRecordIdentifiers(DG_View, ids);
        for (quint64 id : qAsConst(ids)) {
            CViewPropertiesRecord view(VM_Type | VM_Status);
            view.setUniqueId(QVariant::fromValue(id));
            if (f.controller->getRecord(&view) && CViewPropertiesRecord::isUserView(view.viewType()) && view.isActive())
                active << id;
        }
        return active;
    };
    QList<quint64> ids;
    QVERIFY(f.controller->listValueRecordIdentifiers(DG_View, ids));
    int userViews = 0;
    for (quint64 id : qAsConst(ids)) {
        CViewPropertiesRecord view(VM_Type | VM_Status);
        view.setUniqueId(QVariant::fromValue(id));
        if (!f.controller->getRecord(&view) || !CViewPropertiesRecord::isUserView(view.viewType()))
            continue;
        ++userViews;
        view.setActive(false);
        f.controller->setRecord(view.uniqueId(), &view);
    }
    QVERIFY(userViews > 0);
    CProjectSettingsRecord settings(CProjectSettingsRecord::M_StartMode);
    settings.setStartMode(CProjectSettingsRecord::SM_Show);
    f.controller->setRecord(settings.uniqueId(), &settings);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("show.teskp"));
    QCOMPARE(projects->saveProject(path), 0);
    QCOMPARE(activeUserViews(), QList<quint64>());

    f.gui->messageAnswers = { unsigned(Buttons::No), unsigned(Buttons::No) };
    QCOMPARE(projects->openProject(path), 0);
    QCOMPARE(activeUserViews(), QList<quint64>());
    QTRY_COMPARE_WITH_TIMEOUT(activeUserViews().size(), 1, 5000);
}

// A program that opens a project before anything else has no system views yet: the file's
// states land on views made for them, without the warning about a blocked view.
void TestProjectManager::firstOpenRestoresTheActiveSystemView()
{
    const ProjectManagerTestVersion version;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("devices.teskp"));
    const auto active = operationsTestActiveViews;
    QList<quint64> saved;
    {
        ControllerFixture f;
        QCOMPARE(f.controller->projectManager()->newFile(), 0);
        CViewPropertiesRecord devices(0);
        devices.setUniqueId(QVariant::fromValue(quint64(VT_DeviceManagerView)));
        devices.setActive(true);
        f.controller->setRecord(devices.uniqueId(), &devices);
        saved = active(f.controller.get());
        QVERIFY(saved.contains(quint64(VT_DeviceManagerView)));
        QCOMPARE(f.controller->projectManager()->saveProject(path), 0);
    }
    ControllerFixture f;
    QList<quint64> before;
    f.controller->listValueRecordIdentifiers(DG_View, before);
    QVERIFY(before.isEmpty());
    QCOMPARE(f.controller->projectManager()->openProject(path), 0);
    QCOMPARE(f.gui->messages, QStringList());
    QCOMPARE(active(f.controller.get()), saved);
}

void TestProjectManager::emptyProjectShowsTheStartView_data()
{
    QTest::addColumn<int>("startView");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("how"); // 0 the start's project, 1 File > New, 2 a failed open
    const struct
    {
        const char *name;
        int startView;
        int mode;
        int shown;
    } rows[] = {
        { "Home", VT_HomeView, AOM_Edit, VT_HomeView },
        { "Service", VT_ServiceView, AOM_Edit, VT_ServiceView },
        { "Service blocked in the mode", VT_ServiceView, AOM_Rehearse, VT_HomeView },
    };
    for (const auto &row : rows) {
        for (const int how : { 0, 1, 2 }) {
            static const char *const ways[] = { "at start", "File > New", "failed open" };
            QTest::addRow("%s, %s", row.name, ways[how]) << row.startView << row.mode << row.shown << how;
        }
    }
}

// Every empty project shows the preferences' start view alone, not modified; the start's own
// project is made once, and never over a project that shows its views.
void TestProjectManager::emptyProjectShowsTheStartView()
{
    QFETCH(int, startView);
    QFETCH(int, mode);
    QFETCH(int, shown);
    QFETCH(int, how);
    const ProjectManagerTestVersion version;
    ControllerFixture f;
    const ApplicationOperationMode before = appOpMode;
    appOpMode = ApplicationOperationMode(mode);
    const auto restore = qScopeGuard([before] { appOpMode = before; });
    f.controller->userPreferences()->setStartView(quint64(startView));
    CProjectManager *projects = f.controller->projectManager();
    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("broken.teskp"));
    QVERIFY(projectManagerTestWrite(broken, "not a database"));
    switch (how) {
    case 0:
        QVERIFY(projects->newStartProject());
        break;
    case 1:
        QCOMPARE(projects->newFile(), 0);
        break;
    default:
        // Refused before anything is closed: the project that shows no views yet stays so, and
        // the start's own project follows.
        QVERIFY(projects->openProject(broken) != 0);
        QCOMPARE(operationsTestActiveViews(f.controller.get()), QList<quint64>());
        QVERIFY(projects->newStartProject());
        break;
    }
    QCOMPARE(operationsTestActiveViews(f.controller.get()), QList<quint64>({ quint64(shown) }));
    QCOMPARE(f.gui->messages.size(), how == 2 ? 1 : 0); // only the failed open's error
    QList<quint64> views;
    f.controller->listValueRecordIdentifiers(DG_View, views);
    QCOMPARE(views.size(), 8);
    QVERIFY(!f.controller->isProjectModified());
    QTRY_VERIFY_WITH_TIMEOUT(!f.controller->isProjectModified(), 100);

    // The project shows its views now: a further start project changes nothing.
    CViewPropertiesRecord devices(VM_Status);
    devices.setUniqueId(QVariant::fromValue(quint64(VT_DeviceManagerView)));
    devices.setActive(true);
    f.controller->setRecord(devices.uniqueId(), &devices);
    const QList<quint64> active = operationsTestActiveViews(f.controller.get());
    QVERIFY(!projects->newStartProject());
    QCOMPARE(operationsTestActiveViews(f.controller.get()), active);
    QList<quint64> after;
    f.controller->listValueRecordIdentifiers(DG_View, after);
    QCOMPARE(after, views);
}

// In a program that opened its project from the file, the active view moved to the remote
// view and back (as the view bar does it: the new one active, the old one not) is what the
// next save stores and the next open restores.
void TestProjectManager::activeViewMovedAfterAnOpenIsSaved()
{
    const ProjectManagerTestVersion version;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("moved.teskp"));
    const quint64 devices = quint64(VT_DeviceManagerView);
    const auto active = operationsTestActiveViews;
    const auto setActive = [](AController *controller, quint64 id, bool on) {
        CViewPropertiesRecord view(VM_Status);
        view.setUniqueId(QVariant::fromValue(id));
        QVERIFY(controller->getRecord(&view));
        view.setActive(on);
        controller->setRecord(view.uniqueId(), &view, nullptr, nullptr, true);
    };
    const auto moveTo = [&](AController *controller, quint64 to) {
        const QList<quint64> from = active(controller);
        setActive(controller, to, true);
        for (quint64 id : from) {
            if (id != to)
                setActive(controller, id, false);
        }
        QCOMPARE(active(controller), QList<quint64>({ to }));
    };
    quint64 remote = 0;
    {
        ControllerFixture f;
        QCOMPARE(f.controller->projectManager()->newFile(), 0);
        QList<quint64> ids;
        f.controller->listValueRecordIdentifiers(DG_View, ids);
        for (quint64 id : qAsConst(ids)) {
            CViewPropertiesRecord view(VM_Type);
            view.setUniqueId(QVariant::fromValue(id));
            if (f.controller->getRecord(&view) && CViewPropertiesRecord::isUserView(view.viewType()))
                remote = id;
        }
        QVERIFY(remote != 0);
        moveTo(f.controller.get(), devices);
        QCOMPARE(f.controller->projectManager()->saveProject(path), 0);
    }
    {
        // The program's own new project first, as a started program has one.
        ControllerFixture f;
        QCOMPARE(f.controller->projectManager()->newFile(), 0);
        QCOMPARE(f.controller->projectManager()->openProject(path), 0);
        QCOMPARE(active(f.controller.get()), QList<quint64>({ devices }));
        moveTo(f.controller.get(), remote);
        moveTo(f.controller.get(), devices);
        QCOMPARE(f.controller->projectManager()->saveProject(path), 0);
    }
    ControllerFixture f;
    QCOMPARE(f.controller->projectManager()->openProject(path), 0);
    QCOMPARE(f.gui->messages, QStringList());
    QCOMPARE(active(f.controller.get()), QList<quint64>({ devices }));
}

void TestProjectManager::saveSyncsWhileTheEventLoopRuns_data()
{
    QTest::addColumn<QString>("action"); // what the event loop does while the file is synced
    QTest::addColumn<bool>("fail");
    QTest::newRow("nothing") << "" << false;
    QTest::newRow("failing sync") << "" << true;
    QTest::newRow("quit") << "quit" << false;
    QTest::newRow("second save") << "save" << false;
    QTest::newRow("open") << "open" << false;
    QTest::newRow("project changed") << "change" << false;
}

// The file is synced off the main thread, whose event loop runs meanwhile; the save returns only
// when it is over (also when the loop is told to quit), keeps the old file on failure, refuses
// another save or an open while it runs, and leaves a project changed after its copy modified.
void TestProjectManager::saveSyncsWhileTheEventLoopRuns()
{
    QFETCH(QString, action);
    QFETCH(bool, fail);

    ControllerFixture f;
    CProjectManager *projects = f.controller->projectManager();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.teskp"));
    QVERIFY(projectManagerTestWrite(path, "the previous project"));
    projects->lockProjectFile(true, path);
    auto owned = std::make_unique<HeldSyncFileSystem>();
    HeldSyncFileSystem *seam = owned.get();
    seam->fail = fail;
    projects->setFileSystem(std::move(owned));
    f.controller->setProjectModified(true);
    f.gui->messages.clear();

    bool acted = false;
    int otherResult = 0;
    QTimer poll;
    poll.setInterval(1);
    connect(&poll, &QTimer::timeout, this, [&] {
        if (acted || !seam->entered)
            return;
        acted = true;
        if (action == QLatin1String("quit")) {
            QCoreApplication::quit();
        } else if (action == QLatin1String("save")) {
            otherResult = projects->saveProject(path);
        } else if (action == QLatin1String("open")) {
            otherResult = projects->openProject(path);
        } else if (action == QLatin1String("change")) {
            CProjectInfoRecord name;
            name.setProjectName(QStringLiteral("renamed while saving"));
            f.controller->setRecord(name.uniqueId(), &name);
        }
        seam->letGo.release();
    });
    poll.start();
    const int result = projects->saveProject(path);
    const bool syncDone = seam->returned;
    poll.stop();
    if (action == QLatin1String("quit")) {
        // A quit stays pending for every later loop until an application loop has ended.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
    }

    QVERIFY(acted);
    QVERIFY(syncDone);
    QCOMPARE(result, fail ? int(CProjectManager::R_FileSystem) : int(CProjectManager::R_Ok));
    QCOMPARE(projectManagerTestRead(path) == "the previous project", fail);
    QVERIFY(projectManagerTestOthers(dir.path(), QStringLiteral("old.teskp")).isEmpty());
    QVERIFY(projects->isProjectFileLocked());
    QCOMPARE(projects->currentFileName(), path);
    QCOMPARE(f.controller->isProjectModified(), fail || action == QLatin1String("change"));
    QStringList messages;
    if (fail)
        messages << QStringLiteral("Save project|Failed to save project.\nError creating temporary file ") + path;
    if (action == QLatin1String("save") || action == QLatin1String("open")) {
        QCOMPARE(otherResult, int(CProjectManager::R_NotDone));
        messages << QStringLiteral("Save project|The project is being saved. Try again when the save has finished.");
    }
    QCOMPARE(f.gui->messages, messages);
}

// A file whose layout checks its texts with SQLite's own functions opens with every row, a
// table this version does not know included, and that table is in the next save.
void TestProjectManager::layoutChecksSurviveOpenAndSave()
{
    const ProjectManagerTestVersion version;
    ProjectFileBuilder file(QStringLiteral("checked.teskp"));
    QVERIFY2(file.create(ProjectFileBuilder::Versions{}), qPrintable(file.lastError()));
    QVERIFY(file.exec(QStringLiteral("DROP TABLE Views")));
    QVERIFY(file.exec(QStringLiteral("CREATE TABLE Views(Id INTEGER PRIMARY KEY ASC AUTOINCREMENT, Type INTEGER, "
                                     "Name VARCHAR CHECK (length(Name) < 100), Icon BINARY, Flags INTEGER, "
                                     "HomeViewIndex INTEGER, NaviBarIndex INTEGER, HRes INTEGER, VRes INTEGER, "
                                     "ZoomLevel INTEGER)")));
    QVERIFY(file.exec(QStringLiteral("INSERT INTO Views (Id, Type, Name, Flags, HomeViewIndex, NaviBarIndex, HRes, VRes, "
                                     "ZoomLevel) VALUES (10, 1000, 'Checked view', 2, 0, 1, 800, 600, 100)")));
    QVERIFY(file.exec(QStringLiteral("CREATE TABLE LaterFeature(Id INTEGER, N TEXT CHECK (length(N) < 100))")));
    QVERIFY(file.exec(QStringLiteral("INSERT INTO LaterFeature VALUES (1, 'one'), (2, 'two')")));
    QVERIFY(file.setTableVersion(QStringLiteral("LaterFeature"), 1, 0));
    file.close();

    ControllerFixture f;
    CProjectManager *projects = f.controller->projectManager();
    QCOMPARE(projects->openProject(file.path()), int(CProjectManager::R_Ok));
    QCOMPARE(f.gui->messages, QStringList());
    QList<quint64> ids;
    QVERIFY(f.controller->listValueRecordIdentifiers(DG_View, ids));
    QStringList names;
    for (quint64 id : qAsConst(ids)) {
        CViewPropertiesRecord view(VM_Name);
        view.setUniqueId(QVariant::fromValue(id));
        if (f.controller->getRecord(&view))
            names << view.displayName();
    }
    QVERIFY2(names.contains(QStringLiteral("Checked view")), qPrintable(names.join(QLatin1Char(','))));

    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("saved.teskp"));
    QCOMPARE(projects->saveProject(saved), int(CProjectManager::R_Ok));
    const QString connection = QStringLiteral("layoutChecksSaved");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(saved);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QVERIFY(db.open());
        QSqlQuery rows(db);
        QVERIFY(rows.exec(QStringLiteral("SELECT group_concat(N, ',') FROM (SELECT N FROM LaterFeature ORDER BY Id)")));
        QVERIFY(rows.next());
        QCOMPARE(rows.value(0).toString(), QStringLiteral("one,two"));
        QSqlQuery views(db);
        QVERIFY(views.exec(QStringLiteral("SELECT count(*) FROM Views WHERE Name = 'Checked view'")));
        QVERIFY(views.next());
        QCOMPARE(views.value(0).toInt(), 1);
    }
    QSqlDatabase::removeDatabase(connection);
}

void TestProjectManager::costlyLayoutIsNamedAtOnce_data()
{
    QTest::addColumn<QString>("check"); // the extra table's CHECK, on its column N
    QTest::addColumn<int>("rows");
    QTest::addColumn<QVariant>("value"); // each row's N
    QTest::addColumn<int>("boundMs"); // above the open of the same file with a plain CHECK
    QString hex = QStringLiteral("N");
    for (int i = 0; i < 19; ++i)
        hex = QStringLiteral("hex(%1)").arg(hex);
    QTest::newRow("nested hex") << QStringLiteral("length(%1) > 0").arg(hex) << 5 << QVariant(QByteArray(1000, 'x')) << 1000;
    QString quote = QStringLiteral("N");
    for (int i = 0; i < 19; ++i)
        quote = QStringLiteral("quote(%1)").arg(quote);
    // Of a text of quotes each quote() doubles every one.
    QTest::newRow("nested quote") << QStringLiteral("length(%1) > 0").arg(quote) << 5
                                  << QVariant(QString(1000, QLatin1Char('\''))) << 1000;
    // 8,192 times the value in one expression: 80 MB of work for each row (about 15 s for the
    // table); the copy's time budget ends it.
    std::function<QString(int)> tree = [&tree](int depth) {
        return depth == 0 ? QStringLiteral("N") : QStringLiteral("(%1||%2)").arg(tree(depth - 1), tree(depth - 1));
    };
    QTest::newRow("concatenation tree") << QStringLiteral("length(%1) > 0").arg(tree(13)) << 300
                                        << QVariant(QByteArray(10000, 'x')) << 4000;
}

// A table of a foreign layout whose checks make much work of every row costs the open a
// bounded time: the table is named to the user as other tables this version cannot read, the
// known tables come whole.
void TestProjectManager::costlyLayoutIsNamedAtOnce()
{
    QFETCH(QString, check);
    QFETCH(int, rows);
    QFETCH(QVariant, value);
    QFETCH(int, boundMs);
    const ProjectManagerTestVersion version;
    const auto openTook = [&](const QString &name, const QString &layoutCheck, QStringList *messages,
                              QStringList *views) -> qint64 {
        ProjectFileBuilder file(name);
        if (!file.create(ProjectFileBuilder::Versions{})
            || !file.exec(QStringLiteral("INSERT INTO Views (Id, Type, Name, Flags, HomeViewIndex, NaviBarIndex, HRes, "
                                         "VRes, ZoomLevel) VALUES (10, 1000, 'Known view', 2, 0, 1, 800, 600, 100)"))
            || !file.exec(QStringLiteral("CREATE TABLE Later(Id INTEGER, N BLOB)")))
            return -1;
        for (int i = 0; i < rows; ++i)
            if (!file.exec(QStringLiteral("INSERT INTO Later VALUES (?, ?)"), { i, value }))
                return -1;
        if (!file.setTableVersion(QStringLiteral("Later"), 1, 0)
            || !file.setStoredSchema(QStringLiteral("Later"),
                                     QStringLiteral("CREATE TABLE Later(Id INTEGER, N BLOB, CHECK (%1))").arg(layoutCheck)))
            return -1;
        file.close();
        ControllerFixture f;
        QElapsedTimer timer;
        timer.start();
        if (f.controller->projectManager()->openProject(file.path()) != int(CProjectManager::R_Ok))
            return -1;
        const qint64 took = timer.elapsed();
        *messages = f.gui->messages;
        QList<quint64> ids;
        f.controller->listValueRecordIdentifiers(DG_View, ids);
        for (quint64 id : qAsConst(ids)) {
            CViewPropertiesRecord view(VM_Name);
            view.setUniqueId(QVariant::fromValue(id));
            if (f.controller->getRecord(&view))
                views->append(view.displayName());
        }
        return took;
    };
    QStringList messages;
    QStringList views;
    const qint64 plain = openTook(QStringLiteral("plain.teskp"), QStringLiteral("length(N) > 0"), &messages, &views);
    QVERIFY(plain >= 0);
    QCOMPARE(messages, QStringList());
    messages.clear();
    views.clear();
    const qint64 costly = openTook(QStringLiteral("costly.teskp"), check, &messages, &views);
    QVERIFY(costly >= 0);
    QVERIFY2(costly < plain + boundMs, qPrintable(QStringLiteral("%1 ms, plain %2 ms").arg(costly).arg(plain)));
    QVERIFY2(views.contains(QStringLiteral("Known view")), qPrintable(views.join(QLatin1Char(','))));
    QCOMPARE(messages, QStringList({ QStringLiteral("Notification|The project file holds data this version cannot read "
                                                    "(Later). It is not part of the opened project and will be missing "
                                                    "from the file when the project is saved.") }));
}

namespace {

// The display names of the root group's children.
QStringList operationsTestGroups(AController *controller)
{
    QStringList names;
    CProjectDataSet &data = controller->currentProject()->dataSet();
    for (const quint64 id : data.listGroupTreeChildNodes(data.rootGroupTreeId(), false)) {
        CGroupRecord group(VM_Name);
        group.setUniqueId(QVariant::fromValue(id));
        if (controller->getRecord(&group))
            names << group.displayName();
    }
    return names;
}

} // namespace

void TestProjectManager::failedOpenKeepsTheEarlierProject_data()
{
    QTest::addColumn<QString>("damage"); // what the file to open is
    QTest::addColumn<bool>("modified"); // the earlier project has unsaved changes
    QTest::addColumn<bool>("closes"); // the file passes the checks and fails only in its load
    QTest::newRow("text file") << "text" << false << false;
    QTest::newRow("truncated project") << "truncated" << false << false;
    QTest::newRow("text file, earlier project changed") << "text" << true << false;
    QTest::newRow("truncated project, earlier project changed") << "truncated" << true << false;
    QTest::newRow("no pictures table") << "pictures" << false << true;
    QTest::newRow("no pictures table, earlier project changed") << "pictures" << true << true;
}

// An open that fails leaves the project that was open as it was, unsaved changes included:
// its rows, name, file, lock and modified flag, the recent list unchanged, one message and no
// critical line. A file the checks refuse is refused before the project is closed; one that
// fails only in its load (after the close) brings the project back from its copy.
void TestProjectManager::failedOpenKeepsTheEarlierProject()
{
    QFETCH(QString, damage);
    QFETCH(bool, modified);
    QFETCH(bool, closes);
    const ProjectManagerTestVersion version;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("earlier.teskp"));
    ControllerFixture f;
    CProjectManager *projects = f.controller->projectManager();
    QCOMPARE(projects->newFile(), 0);
    CProjectInfoRecord named;
    named.setProjectName(QStringLiteral("Earlier"));
    f.controller->setRecord(named.uniqueId(), &named);
    auto addGroup = [&f](const char *name) {
        CGroupRecord group;
        group.setParentId(f.controller->currentProject()->dataSet().rootGroupTreeId());
        group.setDisplayName(QLatin1String(name));
        group.setGroupType(GT_Group);
        return f.controller->currentProject()->dataSet().addGroupTreeNode(&group) != 0;
    };
    QVERIFY(addGroup("Stage left"));
    QCOMPARE(projects->saveProject(path), 0);
    QStringList groups{ QStringLiteral("Stage left") };
    if (modified) {
        QVERIFY(addGroup("Stage right"));
        groups << QStringLiteral("Stage right");
        f.controller->setProjectModified(true);
    }
    QCOMPARE(operationsTestGroups(f.controller.get()), groups);

    const QString broken = dir.filePath(QStringLiteral("broken.teskp"));
    const QByteArray saved = projectManagerTestRead(path);
    QVERIFY(saved.size() > 4096);
    if (damage == QLatin1String("pictures")) {
        ProjectFileBuilder failing(QStringLiteral("broken.teskp"));
        QVERIFY2(failing.create(ProjectFileBuilder::Versions{}), qPrintable(failing.lastError()));
        QVERIFY(failing.exec(QStringLiteral("DROP TABLE Pictures")));
        failing.close();
        QVERIFY(QFile::copy(failing.path(), broken));
    } else {
        QVERIFY(projectManagerTestWrite(broken, damage == QLatin1String("text") ? QByteArray("a text file\n")
                                                                                  : saved.left(saved.size() / 2)));
    }
    const QStringList recent = projects->mruProjects();
    const QString database = projects->currentProject()->databasePath();
    f.gui->messages.clear();
    MessageCapture capture;
    QVERIFY(projects->openProject(broken) != 0);
    QCOMPARE(f.gui->messages.size(), 1);
    QVERIFY2(f.gui->messages.at(0).startsWith(QStringLiteral("Error opening file|")), qPrintable(f.gui->messages.at(0)));
    // Closed or not: a reset renews the working database.
    QCOMPARE(projects->currentProject()->databasePath() != database, closes);
    // The flag as it was once the open's timers have run (a row that fails before the close
    // starts none).
    bool timersRun = false;
    QTimer::singleShot(20, [&timersRun] { timersRun = true; });
    QTRY_VERIFY_WITH_TIMEOUT(timersRun, 5000);
    QCOMPARE(f.controller->isProjectModified(), modified);
    CProjectInfoRecord info(CProjectInfoRecord::M_ProjectName | CProjectInfoRecord::M_Path);
    QVERIFY(f.controller->getRecord(&info));
    QCOMPARE(info.projectName(), QStringLiteral("Earlier"));
    QCOMPARE(info.path(), path);
    QCOMPARE(projects->currentFileName(), path);
    QVERIFY(projects->isProjectFileLocked());
    QCOMPARE(operationsTestGroups(f.controller.get()), groups);
    QCOMPARE(projects->mruProjects(), recent);
    QCOMPARE(f.gui->messages.size(), 1);
    QCOMPARE(capture.texts(QtCriticalMsg), QStringList());
    // No copy of the project is left beside its working database.
    QCOMPARE(projectManagerTestOthers(QFileInfo(projects->currentProject()->databasePath()).absolutePath(),
                                      QFileInfo(projects->currentProject()->databasePath()).fileName())
                 .filter(QStringLiteral("-earlier")),
             QStringList());
}

// A file saved while a view of Tuning only was active, opened in Configuration: the view stays
// closed without a question, no other view is active but the home view, and the project is
// not modified.
void TestProjectManager::blockedStoredViewOpensQuietly()
{
    const ProjectManagerTestVersion version;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("snapshots.teskp"));
    const ApplicationOperationMode before = appOpMode;
    const auto restore = qScopeGuard([before] { appOpMode = before; });
    {
        ControllerFixture f;
        appOpMode = AOM_Rehearse;
        QCOMPARE(f.controller->projectManager()->newFile(), 0);
        CViewPropertiesRecord snapshots(VM_Status);
        snapshots.setUniqueId(QVariant::fromValue(quint64(VT_SnapshotView)));
        QVERIFY(f.controller->getRecord(&snapshots));
        snapshots.setInUse(true);
        snapshots.setActive(true);
        f.controller->setRecord(snapshots.uniqueId(), &snapshots);
        CViewPropertiesRecord home(VM_Status);
        home.setUniqueId(QVariant::fromValue(quint64(VT_HomeView)));
        QVERIFY(f.controller->getRecord(&home));
        home.setActive(false);
        f.controller->setRecord(home.uniqueId(), &home);
        QCOMPARE(operationsTestActiveViews(f.controller.get()), QList<quint64>{ quint64(VT_SnapshotView) });
        QCOMPARE(f.controller->projectManager()->saveProject(path), 0);
    }
    ControllerFixture f;
    appOpMode = AOM_Edit;
    f.gui->messages.clear();
    QCOMPARE(f.controller->projectManager()->openProject(path), 0);
    QCOMPARE(f.gui->messages, QStringList());
    QTRY_COMPARE_WITH_TIMEOUT(int(appOpMode), int(AOM_Edit), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!f.controller->isProjectModified(), 5000);
    QVERIFY(!operationsTestActiveViews(f.controller.get()).contains(quint64(VT_SnapshotView)));
    QCOMPARE(operationsTestActiveViews(f.controller.get()), QList<quint64>{ quint64(VT_HomeView) });
    QCOMPARE(f.gui->messages, QStringList());
    QVERIFY(!f.controller->isProjectModified());
}
