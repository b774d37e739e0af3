// The project the program shows after its start: the whole start-up as main runs it (the real
// main window, offscreen), each start in a process of its own ("-start-phase", see main), the
// suite inside a network namespace of its own (the start scans the interfaces).
#include "BoundedWait.h"
#include "CStartup.h"
#include "Controller/CApplication.h"
#include "Controller/CController.h"
#include "Controller/CProjectManager.h"
#include "Controller/P7742Globals.h"
#include "DataModel/project.h"
#include "DataModel/projectInfo.h"
#include "DataModel/view.h"
#include "Gui/CCentralWidget.h"
#include "Gui/CGuiInterface.h"
#include "Gui/CMessageBox.h"
#include "Gui/CMiniView.h"
#include "Gui/CProjectInfoWidget.h"
#include "Gui/Views/AViewBase.h"
#include "Gui/mainWindow/CMainWindow.h"
#include "TestNetNamespace.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QProcess>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <functional>
#include <memory>

using P7742::CApplication;
using P7742::Controller::CController;
using P7742::DataModel::CViewPropertiesRecord;

namespace {

const QString kProjectName = QStringLiteral("Opened at start");
constexpr int kWaitMs = 10000;

// --- in the started process ---

QString shownProjectName(QWidget *window)
{
    auto *info = window->findChild<P7742::GUI::CProjectInfoWidget *>();
    auto *grid = info ? qobject_cast<QGridLayout *>(info->layout()) : nullptr;
    QLayoutItem *item = grid ? grid->itemAtPosition(1, 1) : nullptr;
    auto *label = item ? qobject_cast<QLabel *>(item->widget()) : nullptr;
    if (label == nullptr)
        return QStringLiteral("(no project header)");
    return label->toolTip().isEmpty() ? label->text() : label->toolTip();
}

// Every view record of the project in the view bar's order: type, name, in use, active and
// both indexes.
QString viewRecords(CController *c)
{
    QList<quint64> ids;
    c->currentProject()->dataSet().listViewIds(ids, 0);
    QStringList rows;
    for (quint64 id : qAsConst(ids)) {
        CViewPropertiesRecord view(~0ULL);
        view.setUniqueId(id);
        if (!c->getRecord(&view))
            continue;
        rows << QStringLiteral("%1:%2:%3:%4:%5:%6")
                    .arg(int(view.viewType()))
                    .arg(view.displayName())
                    .arg(view.isInUse())
                    .arg(view.isActive())
                    .arg(view.naviBarIndex())
                    .arg(view.homeViewIndex());
    }
    rows.sort();
    return rows.join(QLatin1Char(','));
}

// The tiles the shown view draws, in their order on screen.
QString shownTiles(QWidget *view)
{
    QList<P7742::GUI::CMiniView *> tiles;
    for (auto *tile : view->findChildren<P7742::GUI::CMiniView *>()) {
        if (tile->isVisibleTo(view))
            tiles << tile;
    }
    std::sort(tiles.begin(), tiles.end(), [view](QWidget *a, QWidget *b) {
        const QPoint pa = a->mapTo(view, QPoint());
        const QPoint pb = b->mapTo(view, QPoint());
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    QStringList names;
    for (auto *tile : qAsConst(tiles))
        names << tile->displayName();
    return names.join(QLatin1Char('|'));
}

void say(const QString &key, const QString &value)
{
    std::printf("%s: %s\n", qPrintable(key), qPrintable(value));
    std::fflush(stdout);
}

// What the window and the controller show once the start has settled: the shown view, its
// tiles, the project's name, whether the project counts as modified, its views, and how many
// views the start removed (an empty project made before the command-line one loses its view).
void reportStart(P7742::CStartup &start, int removedViews, const QString &when = QString())
{
    auto *window = qobject_cast<P7742::GUI::CMainWindow *>(start.mainWindow());
    CController *c = start.controller();
    auto *central = window ? window->findChild<P7742::GUI::CCentralWidget *>() : nullptr;
    if (central == nullptr || c == nullptr) {
        say(QStringLiteral("fault"), QStringLiteral("no main window or controller"));
        return;
    }
    // The start's delayed steps (a mode taken from the opened file) have run.
    waitUntil([] { return false; }, 300);
    QWidget *shown = central->activeView();
    say(QStringLiteral("active view") + when, QString::number(central->activeViewId()));
    say(QStringLiteral("tiles") + when, shown && shown->isVisible() ? shownTiles(shown) : QStringLiteral("(nothing shown)"));
    say(QStringLiteral("project") + when, shownProjectName(window));
    say(QStringLiteral("modified") + when, QStringLiteral("%1 %2").arg(window->isWindowModified()).arg(c->isProjectModified()));
    say(QStringLiteral("views") + when, viewRecords(c));
    say(QStringLiteral("removed views") + when, QString::number(removedViews));
}

// The program's main window for a start in this process: every message box it shows is handed
// to seen and closed as by Escape; withFacade, when given, gets the GUI facade first.
void useClosingMainWindow(std::function<void(P7742::GUI::CMessageBox *)> seen,
                          std::function<void(P7742::GUI::CGuiInterface *)> withFacade = {})
{
    P7742::CStartup::useApplicationMainWindow();
    P7742::CStartup::setMainWindowFactory([seen, withFacade]() -> std::unique_ptr<QWidget> {
        CApplication *app = CApplication::instance();
        auto *closer = new QTimer(app);
        QObject::connect(closer, &QTimer::timeout, [seen] {
            if (auto *box = qobject_cast<P7742::GUI::CMessageBox *>(QApplication::activeModalWidget())) {
                seen(box);
                box->reject();
            }
        });
        closer->start(20);
        auto *gui = app ? qobject_cast<P7742::GUI::CGuiInterface *>(app->guiInterface()) : nullptr;
        if (gui && withFacade)
            withFacade(gui);
        return std::make_unique<P7742::GUI::CMainWindow>(gui);
    });
}

// One start as main does it, with the file on the command line when given. "empty" then makes
// File > New's project and reports its views; "make" names the project and saves it to the file.
int runStartPhase(const QString &phase, const QString &file)
{
    static char name[] = "Tesk";
    static char noNag[] = "-NoNagScreens";
    static char multi[] = "-MultiInstance";
    static char noLock[] = "-NoLock";
    const QByteArray fileArgument = QFile::encodeName(file);
    const bool onCommandLine = phase == QLatin1String("open");
    char *argv[] = { name, noNag, multi, noLock, onCommandLine ? const_cast<char *>(fileArgument.constData()) : nullptr,
                     nullptr };
    int argc = onCommandLine ? 5 : 4;

    // The views the start removes, counted from before the main window is made; the titles of
    // the message boxes it shows, each closed as by Escape.
    static int removedViews = 0;
    static QStringList dialogs;
    useClosingMainWindow([](P7742::GUI::CMessageBox *box) { dialogs << box->windowTitle(); },
                         [](P7742::GUI::CGuiInterface *gui) {
                             QObject::connect(gui, &P7742::Controller::AGuiInterface::dataRemoved,
                                              [](P7742::DataType type, QVariant, QVariant) {
                                                  if (type == P7742::DT_View)
                                                      ++removedViews;
                                              });
                         });
    P7742::CStartup start(argc, argv);
    if (start.endedEarly()) {
        say(QStringLiteral("fault"), QStringLiteral("the start ended with %1").arg(start.exitCode()));
        return 1;
    }
    reportStart(start, removedViews);
    say(QStringLiteral("messages"), dialogs.join(QLatin1Char('|')));
    CController *c = start.controller();
    if (phase == QLatin1String("empty")) {
        c->projectManager()->newFile();
        reportStart(start, removedViews, QStringLiteral(" after File > New"));
    } else if (phase == QLatin1String("make")) {
        P7742::DataModel::CProjectInfoRecord info(P7742::DataModel::CProjectInfoRecord::M_ProjectName);
        info.setProjectName(kProjectName);
        c->setRecord(info.uniqueId(), &info);
        say(QStringLiteral("saved"), QString::number(c->projectManager()->saveProject(file)));
    }
    return 0;
}

// A running instance for the hand-over of a file by a later start (no "-MultiInstance": it
// listens). setup: "plain"; "modified" (an edit not saved); "Tuning" (File > Open is off);
// "during start" (a later start hands file over while this start runs). It prints "ready: 1" once set up, then every message box it closes (as by Escape) as
// "box: <title>: <text>" and the project file it opened as "current: <path>", and reports
// when its standard input gives a line.
int runServePhase(const QString &setup, const QString &file)
{
    static char name[] = "Tesk";
    static char noNag[] = "-NoNagScreens";
    static char noLock[] = "-NoLock";
    char *argv[] = { name, noNag, noLock, nullptr };
    int argc = 3;
    useClosingMainWindow(
        [](P7742::GUI::CMessageBox *box) {
            QTextDocument text;
            text.setHtml(box->messageText());
            say(QStringLiteral("box"), box->windowTitle() + QStringLiteral(": ")
                                           + text.toPlainText().replace(QLatin1Char('\n'), QLatin1Char(' ')));
        },
        [setup, file](P7742::GUI::CGuiInterface *) {
            if (setup != QLatin1String("during start"))
                return;
            // A later start while this one is not done yet (the main window still to come).
            QProcess later;
            later.start(QCoreApplication::applicationDirPath() + QStringLiteral("/Tesk"), { file });
            waitUntil([&] { return later.state() == QProcess::NotRunning; }, kWaitMs);
            say(QStringLiteral("later start"), QString::number(later.exitCode()));
        });
    P7742::CStartup start(argc, argv);
    if (start.endedEarly()) {
        say(QStringLiteral("fault"), QStringLiteral("the start ended with %1").arg(start.exitCode()));
        return 1;
    }
    CController *c = start.controller();
    // The start's delayed steps have run.
    waitUntil([] { return false; }, 300);
    if (setup == QLatin1String("modified")) {
        P7742::DataModel::CProjectInfoRecord info(P7742::DataModel::CProjectInfoRecord::M_ProjectName);
        info.setProjectName(QStringLiteral("Unsaved work"));
        c->setRecord(info.uniqueId(), &info);
    } else if (setup == QLatin1String("Tuning")) {
        c->onRequestAppOpModeChange(P7742::AOM_Rehearse);
    }
    const bool modeTaken =
        waitUntil([&] { return setup != QLatin1String("Tuning") || P7742::appOpMode == P7742::AOM_Rehearse; }, kWaitMs);
    if (!modeTaken) {
        say(QStringLiteral("fault"), QStringLiteral("not in the mode %1").arg(setup));
        return 1;
    }
    say(QStringLiteral("ready"), QStringLiteral("1"));
    QString current;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const QString now = c->projectManager()->currentFileName();
        if (now != current)
            say(QStringLiteral("current"), current = now);
    });
    watch.start(20);
    QSocketNotifier input(0, QSocketNotifier::Read);
    bool asked = false;
    QObject::connect(&input, &QSocketNotifier::activated, [&] { asked = true; });
    waitUntil([&] { return asked; }, 4 * kWaitMs);
    waitUntil([] { return false; }, 300);
    auto *window = qobject_cast<P7742::GUI::CMainWindow *>(start.mainWindow());
    say(QStringLiteral("project"), shownProjectName(window));
    say(QStringLiteral("modified"), QStringLiteral("%1 %2").arg(window->isWindowModified()).arg(c->isProjectModified()));
    say(QStringLiteral("views"), viewRecords(c));
    return 0;
}

// --- in the suite ---

// The phase's report as key -> value.
using Report = QMap<QString, QString>;

} // namespace

class TestStartupProject : public QObject
{
    Q_OBJECT

public:
    TestStartupProject(const QString &program, bool privateNetwork, const QString &why)
        : m_program(program)
        , m_privateNetwork(privateNetwork)
        , m_why(why)
    {
    }

private slots:
    void init();
    void emptyProjectAtStart();
    void commandLineProjectAtStart();
    void unreadableCommandLineFile_data();
    void unreadableCommandLineFile();
    void fileFromLaterStart_data();
    void fileFromLaterStart();

private:
    // The environment of every start: this suite's private home and runtime folder.
    QProcessEnvironment environment() const;
    // Starts the program's phase with this suite's private home; its report.
    Report start(const QString &phase, const QString &file = QString());

    QString m_program;
    bool m_privateNetwork;
    QString m_why;
    std::unique_ptr<QTemporaryDir> m_home;
};

void TestStartupProject::init()
{
    if (!m_privateNetwork)
        QSKIP(qPrintable(m_why));
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    // No web search: its schedule question would come first.
    const QString settings = m_home->filePath(QStringLiteral("config/Quorvel GmbH/Tesk V2.conf"));
    QVERIFY(QDir().mkpath(QFileInfo(settings).path()));
    QFile file(settings);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[WebUpdate]\nWebUpdateMode=0\n");
}

QProcessEnvironment TestStartupProject::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString home = m_home->path();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

Report TestStartupProject::start(const QString &phase, const QString &file)
{
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(m_program, { QStringLiteral("-start-phase"), phase, file });
    Report report;
    if (!process.waitForFinished(4 * kWaitMs)) {
        process.kill();
        process.waitForFinished(kWaitMs);
        report.insert(QStringLiteral("fault"), QStringLiteral("the start did not end"));
    }
    for (const QString &line : QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const int colon = line.indexOf(QLatin1String(": "));
        if (colon > 0)
            report.insert(line.left(colon), line.mid(colon + 2));
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        report.insert(QStringLiteral("fault"), QStringLiteral("exit %1: %2")
                                                   .arg(process.exitCode())
                                                   .arg(QString::fromUtf8(process.readAllStandardError()).right(2000)));
    return report;
}

void TestStartupProject::emptyProjectAtStart()
{
    const Report seen = start(QStringLiteral("empty"));
    QVERIFY2(!seen.contains(QStringLiteral("fault")), qPrintable(seen.value(QStringLiteral("fault"))));
    // The Home view shows the tiles of the system views and of the first remote view.
    QCOMPARE(seen.value(QStringLiteral("active view")), QString::number(int(P7742::DataModel::VT_HomeView)));
    const QStringList tiles = seen.value(QStringLiteral("tiles")).split(QLatin1Char('|'));
    QVERIFY2(tiles.size() >= 4 && tiles.contains(QStringLiteral("View 1")), qPrintable(tiles.join(QLatin1Char('|'))));
    QCOMPARE(seen.value(QStringLiteral("modified")), QStringLiteral("0 0"));
    QCOMPARE(seen.value(QStringLiteral("removed views")), QStringLiteral("0"));
    QCOMPARE(seen.value(QStringLiteral("messages")), QString());
    // Just what File > New then shows: the same views with the same names and places, the
    // same view and tiles, the same header, not modified.
    QVERIFY(!seen.value(QStringLiteral("views")).isEmpty());
    for (const char *key : { "active view", "tiles", "project", "modified", "views" })
        QCOMPARE(seen.value(QLatin1String(key)), seen.value(QLatin1String(key) + QStringLiteral(" after File > New")));
}

void TestStartupProject::commandLineProjectAtStart()
{
    const QString path = m_home->filePath(QStringLiteral("start.teskp"));
    const Report made = start(QStringLiteral("make"), path);
    QVERIFY2(!made.contains(QStringLiteral("fault")), qPrintable(made.value(QStringLiteral("fault"))));
    QCOMPARE(made.value(QStringLiteral("saved")), QStringLiteral("0"));

    const Report seen = start(QStringLiteral("open"), path);
    QVERIFY2(!seen.contains(QStringLiteral("fault")), qPrintable(seen.value(QStringLiteral("fault"))));
    QCOMPARE(seen.value(QStringLiteral("project")), kProjectName);
    QCOMPARE(seen.value(QStringLiteral("messages")), QString());
    QCOMPARE(seen.value(QStringLiteral("modified")), QStringLiteral("0 0"));
    QCOMPARE(seen.value(QStringLiteral("views")), made.value(QStringLiteral("views")));
    // Opened into the program's first project: no empty one was made (and dropped) before.
    QCOMPARE(seen.value(QStringLiteral("removed views")), QStringLiteral("0"));
    QCOMPARE(seen.value(QStringLiteral("active view")), QString::number(int(P7742::DataModel::VT_HomeView)));
}

void TestStartupProject::unreadableCommandLineFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown format") << QStringLiteral("notes.txt") << QByteArray("notes") << QStringLiteral("Error");
    QTest::newRow("damaged project") << QStringLiteral("damaged.teskp") << QByteArray("not a database")
                                     << QStringLiteral("Error opening file");
}

// A file on the command line that cannot be opened: its error once, then the empty project
// of a start without a file.
void TestStartupProject::unreadableCommandLineFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    const QString path = m_home->filePath(name);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
    file.close();
    const Report empty = start(QStringLiteral("empty"));
    const Report seen = start(QStringLiteral("open"), path);
    QVERIFY2(!seen.contains(QStringLiteral("fault")), qPrintable(seen.value(QStringLiteral("fault"))));
    QCOMPARE(seen.value(QStringLiteral("messages")), message);
    for (const char *key : { "active view", "tiles", "project", "modified", "views" })
        QCOMPARE(seen.value(QLatin1String(key)), empty.value(QLatin1String(key)));
}

void TestStartupProject::fileFromLaterStart_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("exists"); // else the later start names a file that is not there
    QTest::addColumn<QString>("box"); // what the running instance shows; %1: the file
    QTest::newRow("opened") << "plain" << true << QString();
    QTest::newRow("unsaved changes")
        << "modified" << true
        << QStringLiteral("Save modifications?: The project 'Unsaved work' has been modified. Do you want to save "
                          "the changes?");
    QTest::newRow("Tuning") << "Tuning" << true
                            << QStringLiteral("Load Tesk file: The project %1 cannot be opened in the mode Tuning. "
                                              "Change to the mode Configuration, then open the project again.");
    QTest::newRow("no such file") << "plain" << false << QString();
    QTest::newRow("while the instance starts") << "during start" << true << QString();
}

// A later start with a project file, as a double-click on it starts the program while it
// runs: the running instance opens the file as File > Open does, or says why it cannot.
void TestStartupProject::fileFromLaterStart()
{
    QFETCH(QString, setup);
    QFETCH(bool, exists);
    QFETCH(QString, box);
    const QString saved = m_home->filePath(QStringLiteral("handed over.teskp"));
    const Report made = start(QStringLiteral("make"), saved);
    QVERIFY2(!made.contains(QStringLiteral("fault")), qPrintable(made.value(QStringLiteral("fault"))));
    const QString name = exists ? QFileInfo(saved).fileName() : QStringLiteral("gone.teskp");
    const QString path = m_home->filePath(name);

    QProcess running;
    running.setProcessEnvironment(environment());
    running.start(m_program, { QStringLiteral("-serve-phase"), setup, path });
    QByteArray out;
    const auto shown = [&](const QByteArray &text) {
        return waitUntil([&] {
            out += running.readAllStandardOutput();
            return out.contains(text);
        }, 4 * kWaitMs);
    };
    QVERIFY2(shown("ready: 1\n"), (out + running.readAllStandardError().right(3000)).constData());
    const QByteArray beforeReady = out.left(out.indexOf("ready: 1\n"));
    out = out.mid(out.indexOf("ready: 1\n") + 9);

    // The program as the desktop starts it, with the file's name relative to its folder.
    if (setup != QLatin1String("during start")) {
        QProcess later;
        later.setProcessEnvironment(environment());
        later.setWorkingDirectory(m_home->path());
        later.start(QFileInfo(m_program).absolutePath() + QStringLiteral("/Tesk"), { name });
        QVERIFY(later.waitForFinished(kWaitMs));
        const QString errors = QString::fromLocal8Bit(later.readAllStandardError());
        QCOMPARE(later.exitCode(), exists ? 0 : 1);
        if (exists)
            QVERIFY2(!errors.contains(QLatin1String("did not take")), qPrintable(errors));
        else
            QVERIFY2(errors.contains(QStringLiteral("Tesk V2 runs already and did not take the file %1: there is no "
                                                    "such file, or its path is longer than 4096 bytes.")
                                         .arg(path)),
                     qPrintable(errors));
    }
    if (exists && box.isEmpty())
        QVERIFY2(shown("current: " + QFile::encodeName(path) + '\n'), out.constData());
    else if (!box.isEmpty())
        QVERIFY2(shown("box: "), out.constData());

    running.write("report\n");
    QVERIFY(running.waitForFinished(4 * kWaitMs));
    out += running.readAllStandardOutput();
    QStringList boxes;
    Report seen;
    for (const QString &line : QString::fromUtf8(out).split(QLatin1Char('\n'))) {
        const int colon = line.indexOf(QLatin1String(": "));
        if (colon > 0 && line.left(colon) == QLatin1String("box"))
            boxes << line.mid(colon + 2);
        else if (colon > 0)
            seen.insert(line.left(colon), line.mid(colon + 2));
    }
    QCOMPARE(running.exitCode(), 0);
    QVERIFY2(!seen.contains(QStringLiteral("fault")), qPrintable(seen.value(QStringLiteral("fault"))));
    QCOMPARE(boxes, box.isEmpty() ? QStringList() : QStringList { QString(box).replace(QLatin1String("%1"), path) });
    if (setup == QLatin1String("during start"))
        QVERIFY2(beforeReady.contains("later start: 0\n"), beforeReady.constData());
    if (exists && box.isEmpty()) {
        // Opened unmodified, with the file's own rows.
        QCOMPARE(seen.value(QStringLiteral("current")), path);
        QCOMPARE(seen.value(QStringLiteral("project")), kProjectName);
        QCOMPARE(seen.value(QStringLiteral("modified")), QStringLiteral("0 0"));
        QCOMPARE(seen.value(QStringLiteral("views")), made.value(QStringLiteral("views")));
        return;
    }
    // Nothing closed: the project the instance had stays, with its changes.
    QVERIFY(!seen.contains(QStringLiteral("current")));
    QCOMPARE(seen.value(QStringLiteral("project")),
             setup == QLatin1String("modified") ? QStringLiteral("Unsaved work") : QStringLiteral("Untitled"));
    QCOMPARE(seen.value(QStringLiteral("modified")),
             setup == QLatin1String("modified") ? QStringLiteral("1 1") : QStringLiteral("0 0"));
}

int main(int argc, char **argv)
{
    // A start: "-start-phase <phase> <file>".
    if (argc == 4 && qstrcmp(argv[1], "-start-phase") == 0)
        return runStartPhase(QString::fromLocal8Bit(argv[2]), QFile::decodeName(argv[3]));
    // A running instance: "-serve-phase <setup> <file>".
    if (argc == 4 && qstrcmp(argv[1], "-serve-phase") == 0)
        return runServePhase(QString::fromLocal8Bit(argv[2]), QFile::decodeName(argv[3]));
    QString why;
    const bool privateNetwork = TestNetNamespace::enter(&why);
    QCoreApplication app(argc, argv);
    TestStartupProject test(QCoreApplication::applicationFilePath(), privateNetwork, why);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startupproject.moc"
