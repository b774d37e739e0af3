// A sound engineer's session with the whole application in this process, built by the same
// start-up as the program, against simulated amplifiers: four OCA amplifiers of two models
// announced through the private mDNS daemon of scripts/in-dnssd-ns.sh and four CAN amplifiers
// behind one simulated Ethernet-to-CAN box. Everything is driven through the widgets a person
// uses (menus, the tool bar, the views' tabs), each step waits on what the window shows, and a
// picture of the main window is saved after each major step into the test's output folder.
// Runs on a real X display (xvfb-run): offscreen the application shows no dialogs and stays
// Offline. The saved project is then opened by new processes of this program (a phase on the
// command line, see main), one of them killed right after a save.
#include "E2eDriver.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

namespace {

// One step of the session: its name (the test's data tag) and what it does; empty when it went
// as a person expects, else what it saw.
struct SessionStep
{
    const char *name;
    std::function<QString(e2e::E2eDriver &)> run;
};

// The session in its order, one data row of the test each. A new step goes into this list
// where it belongs in a person's session (a step of E2eDriver, in the support file of its
// concern); a failed step stops the session, the rows after it are skipped naming it.
const std::vector<SessionStep> &sessionSteps()
{
    using e2e::E2eDriver;
    static const std::vector<SessionStep> steps = {
        { "rig", [](E2eDriver &d) { return d.startRig(); } },
        { "application",
          [](E2eDriver &d) {
              const QString seen = d.startApplication();
              d.picture(QStringLiteral("started"));
              return seen;
          } },
        { "new project", [](E2eDriver &d) { return d.newProject(); } },
        { "interfaces", [](E2eDriver &d) { return d.activateInterfaces(); } },
        { "online", [](E2eDriver &d) { return d.goOnline(); } },
        { "amplifiers listed", [](E2eDriver &d) { return d.amplifiersListed(); } },
        { "firmware", [](E2eDriver &d) { return d.firmwareShown(); } },
        { "live value", [](E2eDriver &d) { return d.liveValueShown(); } },
        { "OCA amplifiers added", [](E2eDriver &d) { return d.amplifiersAddedToProject(true); } },
        { "CAN amplifiers added", [](E2eDriver &d) { return d.amplifiersAddedToProject(false); } },
        { "channels", [](E2eDriver &d) { return d.channelsListed(); } },
        { "remote view", [](E2eDriver &d) { return d.remoteViewMade(); } },
        { "OCA fader bound", [](E2eDriver &d) { return d.faderBound(QStringLiteral("1.01")); } },
        { "OCA fader dragged", [](E2eDriver &d) { return d.faderDragged(0, d.ocaRig().front().get(), 1); } },
        { "OCA fader follows", [](E2eDriver &d) { return d.faderFollowsAmplifier(0, d.ocaRig().front().get(), 1); } },
        { "CAN fader bound", [](E2eDriver &d) { return d.faderBound(QStringLiteral("2.01")); } },
        { "CAN fader dragged", [](E2eDriver &d) { return d.faderDragged(1, d.canRig(), 1); } },
        { "CAN fader follows", [](E2eDriver &d) { return d.faderFollowsAmplifier(1, d.canRig(), 1); } },
        { "snapshot",
          [](E2eDriver &d) {
              return d.snapshotStoredAndRecalled({ { 0, d.ocaRig().front().get(), 1 }, { 1, d.canRig(), 1 } });
          } },
        { "fader deleted and undone", [](E2eDriver &d) { return d.faderDeletedAndUndone(0, d.ocaRig().front().get(), 1); } },
        { "arranged faders", [](E2eDriver &d) { return d.arrangedFadersShowAmplifier(0, d.ocaRig().front().get(), 1); } },
        { "OCA details windows", [](E2eDriver &d) { return d.detailsWindowsWrite(0); } },
        { "CAN details windows", [](E2eDriver &d) { return d.detailsWindowsWrite(2); } },
        { "calibration report", [](E2eDriver &d) { return d.calibrationReported({ 0, 2 }); } },
        { "vanish and return", [](E2eDriver &d) { return d.amplifiersVanishAndReturn(); } },
        { "input mode after reopen", [](E2eDriver &d) { return d.inputModeAfterReopen(); } },
        { "refused input mode", [](E2eDriver &d) { return d.refusedInputMode(2); } },
        { "refused at Online", [](E2eDriver &d) { return d.refusedAtOnline(3); } },
        { "fingerprint", [](E2eDriver &d) { return d.recordFingerprint(QStringLiteral("fingerprint-saved.txt")); } },
        { "save as", [](E2eDriver &d) { return d.saveAs(d.projectPath()); } },
        { "protected project declined", [](E2eDriver &d) { return d.protectedProjectDeclined(); } },
        { "quit by SIGTERM", [](E2eDriver &d) { return d.quitBySigterm(); } },
        { "reopen", [](E2eDriver &d) { return d.reopenInNewProcess(); } },
        { "reopen after kill", [](E2eDriver &d) { return d.reopenAfterKill(); } },
    };
    return steps;
}

} // namespace

class TestE2eSession : public QObject
{
    Q_OBJECT

public:
    TestE2eSession(const char *argv0, int &argc, char **argv)
        : m_argv0(argv0)
        , m_argc(argc)
        , m_argv(argv)
    {
    }

private slots:
    void initTestCase();
    void session_data();
    void session();
    void cleanupTestCase();

private:
    const char *m_argv0;
    int &m_argc;
    char **m_argv;
    std::unique_ptr<e2e::E2eDriver> m_driver;
    // The step that failed; the steps after it do not run.
    QString m_failed;
};

void TestE2eSession::initTestCase()
{
    const QString bin = QFileInfo(QFile::decodeName(m_argv0)).absolutePath();
    const QString out = QDir::cleanPath(bin + QStringLiteral("/../test-output/Tesk_tst_e2esession"));
    m_driver = std::make_unique<e2e::E2eDriver>(bin, out, m_argc, m_argv);
    QVERIFY(m_driver->prepareHome());
}

void TestE2eSession::session_data()
{
    QTest::addColumn<int>("step");
    for (int i = 0; i < int(sessionSteps().size()); ++i)
        QTest::newRow(sessionSteps()[i].name) << i;
}

void TestE2eSession::session()
{
    QFETCH(int, step);
    const QString skip = m_driver->skipReason();
    if (!skip.isEmpty())
        QSKIP(qPrintable(skip));
    if (!m_failed.isEmpty())
        QSKIP(qPrintable(QStringLiteral("the session stopped at \"%1\"").arg(m_failed)));
    m_failed = QLatin1String(sessionSteps()[step].name);
    const QString seen = sessionSteps()[step].run(*m_driver);
    QVERIFY2(seen.isEmpty(), qPrintable(seen));
    m_failed.clear();
}

void TestE2eSession::cleanupTestCase()
{
    m_driver.reset();
}

int main(int argc, char **argv)
{
    // The application object comes from the start-up inside the session; QTest's own options
    // stay out of its command line.
    // A later process of the session: "-e2e-phase <phase> <project file> <output folder>".
    if (argc == 5 && qstrcmp(argv[1], "-e2e-phase") == 0)
        return e2e::E2eDriver::runPhase(QFile::decodeName(argv[2]), QFile::decodeName(argv[3]),
                                        QFileInfo(QFile::decodeName(argv[0])).absolutePath(), QFile::decodeName(argv[4]),
                                        e2e::applicationArgc(), e2e::applicationArgv());
    TestE2eSession test(argv[0], e2e::applicationArgc(), e2e::applicationArgv());
    return QTest::qExec(&test, argc, argv);
}

#include "tst_e2esession.moc"
