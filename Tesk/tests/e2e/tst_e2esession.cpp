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

#include <memory>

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
    void session();
    void cleanupTestCase();

private:
    const char *m_argv0;
    int &m_argc;
    char **m_argv;
    std::unique_ptr<e2e::E2eDriver> m_driver;
};

void TestE2eSession::initTestCase()
{
    const QString bin = QFileInfo(QFile::decodeName(m_argv0)).absolutePath();
    const QString out = QDir::cleanPath(bin + QStringLiteral("/../test-output/Tesk_tst_e2esession"));
    m_driver = std::make_unique<e2e::E2eDriver>(bin, out, m_argc, m_argv);
    QVERIFY(m_driver->prepareHome());
}

#define STEP(call)                                                                                 \
    do {                                                                                           \
        const QString seen = (call);                                                               \
        QVERIFY2(seen.isEmpty(), qPrintable(seen));                                                \
    } while (false)

void TestE2eSession::session()
{
    e2e::E2eDriver &d = *m_driver;
    const QString skip = d.skipReason();
    if (!skip.isEmpty())
        QSKIP(qPrintable(skip));
    STEP(d.startRig());
    STEP(d.startApplication());
    d.picture(QStringLiteral("started"));
    STEP(d.newProject());
    STEP(d.activateInterfaces());
    STEP(d.goOnline());
    STEP(d.amplifiersListed());
    STEP(d.firmwareShown());
    STEP(d.liveValueShown());
    STEP(d.amplifiersAddedToProject(true));
    STEP(d.amplifiersAddedToProject(false));
    STEP(d.channelsListed());
    STEP(d.remoteViewMade());
    STEP(d.faderBound(QStringLiteral("1.01")));
    STEP(d.faderDragged(0, d.ocaRig().front().get(), 1));
    STEP(d.faderFollowsAmplifier(0, d.ocaRig().front().get(), 1));
    STEP(d.faderBound(QStringLiteral("2.01")));
    STEP(d.faderDragged(1, d.canRig(), 1));
    STEP(d.faderFollowsAmplifier(1, d.canRig(), 1));
    STEP(d.snapshotStoredAndRecalled({ { 0, d.ocaRig().front().get(), 1 }, { 1, d.canRig(), 1 } }));
    STEP(d.detailsWindowsWrite(0));
    STEP(d.detailsWindowsWrite(2));
    STEP(d.calibrationReported({ 0, 2 }));
    STEP(d.amplifiersVanishAndReturn());
    STEP(d.recordFingerprint(QStringLiteral("fingerprint-saved.txt")));
    STEP(d.saveAs(d.projectPath()));
    STEP(d.quitBySigterm());
    STEP(d.reopenInNewProcess());
    STEP(d.reopenAfterKill());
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
