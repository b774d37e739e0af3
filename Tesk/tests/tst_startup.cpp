// The application as a process (single instance, signals, a missing driver database) and
// the application object and GUI facade in this process.
#include "BoundedWait.h"
#include "Controller/CApplication.h"
#include "CQuorvelStyle.h"
#include "Gui/CGuiInterface.h"
#include "TestNetNamespace.h"

#include <QDir>
#include <QFile>
#include <QFileOpenEvent>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

using P7742::CApplication;

namespace {

// One run of the program with a private home shared by the runs of one case.
class AppProcess
{
public:
    AppProcess(const QString &program, const QString &home, const QStringList &arguments)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(program, arguments);
    }
    ~AppProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    bool waitStarted() { return m_process.waitForStarted(5000); }
    bool running() const { return m_process.state() == QProcess::Running; }
    void terminate() { ::kill(pid_t(m_process.processId()), SIGTERM); }
    bool waitFinished(int ms)
    {
        return waitUntil([this] { return m_process.state() == QProcess::NotRunning; }, ms);
    }
    int exitCode() const { return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1000; }
    QString errors()
    {
        m_errors += QString::fromLocal8Bit(m_process.readAllStandardError());
        return m_errors;
    }

private:
    QProcess m_process;
    QString m_errors;
};

QString program()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../Tesk");
}

// The working projects the runs made in the home: one per running instance.
int workingProjects(const QString &home)
{
    QDir dir(home + QStringLiteral("/data/Quorvel GmbH/Tesk V2/autoSaveProjects"));
    return dir.entryList(QDir::Files).size();
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void commandLine_data();
    void commandLine();
    void forceFileNameExtension_data();
    void forceFileNameExtension();
    void defaultDirectory();

    void fileOpenThroughMainWindow();
    void interfaceScanDialogHeadless();
    void unknownTypeDialogRules();
    void colourMode();

    void singleInstanceAndSignals();
    void missingDriverDatabase();

private:
    bool m_privateNetwork = false;
    QString m_why;
};

void TestStartup::initTestCase()
{
    m_privateNetwork = TestNetNamespace::enter(&m_why);
}

void TestStartup::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("warnings");
    auto row = [](const char *name, QStringList args, int flags, const char *file, int warnings) {
        QTest::newRow(name) << args << flags << QString::fromLatin1(file) << warnings;
    };
    row("two options and a file", { "-NoLock", "-NoJoin", "a.teskp" }, 3, "a.teskp", 0);
    row("letter case counts", { "-nolock" }, 0, "", 1);
    row("every option",
        { "-NoLock", "-NoJoin", "-MultiInstance", "-LogArrayVerification", "-NoDesktopSettingsAware", "-NoNagScreens" },
        63, "", 0);
    row("first file wins", { "a.teskp", "-NoNagScreens", "b.varo" }, 32, "a.teskp", 1);
    row("unknown option", { "-Verbose", "x" }, 0, "x", 1);
    row("nothing", {}, 0, "", 0);
}

void TestStartup::commandLine()
{
    QFETCH(QStringList, arguments);
    const CApplication::CommandLine line = CApplication::parseCommandLine(arguments);
    QTEST(line.flags, "flags");
    QTEST(line.file, "file");
    QTEST(int(line.warnings.size()), "warnings");
}

void TestStartup::forceFileNameExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<QString>("expected");
    QTest::newRow("has it") << "a.teskp" << true << "a.teskp";
    QTest::newRow("other case, sensitive") << "a.TESKP" << true << "a.teskp";
    QTest::newRow("other case, insensitive") << "a.TESKP" << false << "a.TESKP";
    QTest::newRow("none") << "a" << true << "a.teskp";
    QTest::newRow("another") << "a.varo" << false << "a.varo.teskp";
}

void TestStartup::forceFileNameExtension()
{
    QFETCH(QString, name);
    QFETCH(bool, caseSensitive);
    CApplication::forceFileNameExtension(name, QStringLiteral(".teskp"), caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
    QTEST(name, "expected");
}

void TestStartup::defaultDirectory()
{
    CApplication::ClearDefaultDirectories();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QCOMPARE(CApplication::GetDefaultDirectory(QString()), documents);
    QCOMPARE(CApplication::GetDefaultDirectory(QStringLiteral("teskp")), documents + QStringLiteral("/Untitled.teskp"));
    CApplication::SetDefaultDirectory(QStringLiteral("varo"), QStringLiteral("/srv/files/x.varo"));
    QCOMPARE(CApplication::GetDefaultDirectory(QStringLiteral("varo")), QStringLiteral("/srv/files/Untitled.varo"));
    CApplication::SetDefaultDirectory(QStringLiteral("varo"), QString());
    QCOMPARE(CApplication::GetDefaultDirectory(QStringLiteral("varo")), documents + QStringLiteral("/Untitled.varo"));
}

namespace {
// What the main window offers the application object for opening files.
class FakeMainWindow : public QWidget
{
    Q_OBJECT
public:
    QStringList opened;
    Q_INVOKABLE void fileOpen(const QString &path) { opened.append(QStringLiteral("project ") + path); }
    Q_INVOKABLE void fileAmpPropertiesOpen(const QString &path) { opened.append(QStringLiteral("settings ") + path); }
};
} // namespace

void TestStartup::fileOpenThroughMainWindow()
{
    CApplication *app = CApplication::instance();
    QFileOpenEvent project(QStringLiteral("/srv/a.teskp"));
    QCoreApplication::sendEvent(app, &project); // no main window: nothing
    FakeMainWindow window;
    app->setMainWindow(&window);
    QCoreApplication::sendEvent(app, &project);
    QFileOpenEvent settings(QStringLiteral("/srv/b.VARO"));
    QCoreApplication::sendEvent(app, &settings);
    app->setMainWindow(nullptr);
    QCOMPARE(window.opened, QStringList({ "project /srv/a.teskp", "settings /srv/b.VARO" }));
}

void TestStartup::interfaceScanDialogHeadless()
{
    P7742::GUI::CGuiInterface gui;
    QSignalSpy scans(&gui, &P7742::Controller::AGuiInterface::scanInterfaces);
    // Headless: nothing to wait in, the caller stays Offline.
    QCOMPARE(gui.showIntefaceScanDialog(true), false);
    QCOMPARE(scans.count(), 1);

    // A second request while the dialog runs answers true at once.
    struct Nested : P7742::GUI::CHeadlessDialogRunner
    {
        P7742::GUI::CGuiInterface *gui = nullptr;
        bool inner = false;
        bool runInterfaceScanDialog() override
        {
            inner = gui->showIntefaceScanDialog(true);
            return true;
        }
    };
    auto nested = std::make_unique<Nested>();
    Nested *runner = nested.get();
    runner->gui = &gui;
    gui.setDialogRunner(std::move(nested));
    QCOMPARE(gui.showIntefaceScanDialog(true), true);
    QCOMPARE(runner->inner, true);
    QCOMPARE(scans.count(), 2);
}

void TestStartup::colourMode()
{
    P7742::GUI::CGuiInterface gui;
    QCOMPARE(gui.colorMode(), 0); // not the application's style
    gui.setColorMode(2);
    QCOMPARE(gui.colorMode(), 0);
    QApplication::setStyle(new quorvel::Gui::CQuorvelStyle(quorvel::Gui::CQuorvelStyle::CM_Night));
    QCOMPARE(gui.colorMode(), 1);
    gui.setColorMode(5); // ignored
    QCOMPARE(gui.colorMode(), 1);
    gui.setColorMode(2);
    QCOMPARE(gui.colorMode(), 2);
    QVERIFY(qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style()));
}

void TestStartup::unknownTypeDialogRules()
{
    // This process runs with "-NoNagScreens" (see main): kinds 0 and 1 are not shown.
    QVERIFY(CApplication::instance()->hasOption(CApplication::O_NoNagScreens));
    P7742::GUI::CGuiInterface gui;
    auto runner = std::make_unique<P7742::GUI::CHeadlessDialogRunner>();
    P7742::GUI::CHeadlessDialogRunner *shown = runner.get();
    gui.setDialogRunner(std::move(runner));
    for (int type = 0; type < 4; ++type)
        gui.showUnknownTypeDialog(7, type);
    QCOMPARE(shown->shown, QStringList({ "unknownType 7 2", "unknownType 7 3" }));

    QSignalSpy closed(&gui, &P7742::GUI::CGuiInterface::deviceConflictDialogClosed);
    gui.showDeviceConflictDialog();
    QCOMPARE(shown->shown.last(), QStringLiteral("deviceConflict"));
    QCOMPARE(closed.count(), 1);
}

void TestStartup::singleInstanceAndSignals()
{
    if (!m_privateNetwork)
        QSKIP(qPrintable(m_why));
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QFile::setPermissions(home.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    AppProcess first(program(), home.path(), {});
    QVERIFY(first.waitStarted());
    QVERIFY2(waitUntil([&] { return workingProjects(home.path()) == 1; }, 10000), qPrintable(first.errors()));

    // A second start activates the first and ends.
    AppProcess second(program(), home.path(), {});
    QVERIFY(second.waitStarted());
    QVERIFY2(second.waitFinished(5000), qPrintable(second.errors()));
    QCOMPARE(second.exitCode(), 0);
    QVERIFY(waitUntil([&] { return first.errors().contains(QLatin1String("Activation request")); }, 5000));
    QCOMPARE(first.errors().count(QLatin1String("Activation request from another instance")), 1);

    // With "-MultiInstance" a further one keeps running beside it.
    AppProcess third(program(), home.path(), { QStringLiteral("-MultiInstance") });
    QVERIFY(third.waitStarted());
    QVERIFY2(waitUntil([&] { return workingProjects(home.path()) == 2; }, 10000), qPrintable(third.errors()));
    QVERIFY(third.running());

    for (AppProcess *p : { &first, &third }) {
        p->terminate();
        QVERIFY2(p->waitFinished(10000), qPrintable(p->errors()));
        QCOMPARE(p->exitCode(), 0);
    }
}

void TestStartup::missingDriverDatabase()
{
    if (!m_privateNetwork)
        QSKIP(qPrintable(m_why));
    QTemporaryDir home;
    QTemporaryDir copy;
    QVERIFY(home.isValid() && copy.isValid());
    const QString copied = copy.filePath(QStringLiteral("Tesk"));
    QVERIFY(QFile::copy(program(), copied));
    AppProcess app(copied, home.path(), {});
    QVERIFY(app.waitStarted());
    QVERIFY2(app.waitFinished(10000), qPrintable(app.errors()));
    QCOMPARE(app.exitCode(), 255);
    QVERIFY2(app.errors().contains(QLatin1String("CRIT: Driver file not found.")), qPrintable(app.errors()));
}

int main(int argc, char **argv)
{
    // The application object of these cases, started with one option.
    QByteArray name("tst_startup"), option("-NoNagScreens");
    char *appArgs[] = { name.data(), option.data(), nullptr };
    int appArgc = 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Nothing of the user's own settings or folders.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8() + "/config");
    qputenv("XDG_DATA_HOME", home.path().toUtf8() + "/data");
    CApplication app(appArgc, appArgs);
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
