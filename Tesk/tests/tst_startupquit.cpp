// The program's end on a slow disk: every change of the settings still waiting when the user
// quits reaches the file, however long the disk takes, and after a second a window says that the
// program writes them. Each run in a process of its own ("-quit-phase", see main: the slow disk
// is the process's own), the suite inside a network namespace of its own (the start scans the
// interfaces).
#include "CAppSettings.h"
#include "CStartup.h"
#include "Controller/CApplication.h"
#include "Controller/CController.h"
#include "HeldDiskSync.h"
#include "TestNetNamespace.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProgressDialog>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <memory>

namespace {

constexpr int kHoldMs = 1500;

void say(const QString &key, const QString &value)
{
    std::printf("%s: %s\n", qPrintable(key), qPrintable(value));
    std::fflush(stdout);
}

// --- in the started process ---

// Starts as main does, hands two changes of the settings to the writer while the disk holds every
// sync for 1.5 s (the second while the first is being written: two writes in a row) and quits.
// Says when the notice window came, counted from the quit, and when the end was over.
int runQuitPhase()
{
    static char name[] = "Tesk";
    static char noNag[] = "-NoNagScreens";
    static char multi[] = "-MultiInstance";
    static char noLock[] = "-NoLock";
    char *argv[] = { name, noNag, multi, noLock, nullptr };
    int argc = 4;
    P7742::CStartup::useApplicationMainWindow();
    QElapsedTimer sinceQuit;
    // Made once the start is over, gone after the end.
    std::unique_ptr<HeldDiskSync> disk;
    {
        P7742::CStartup start(argc, argv);
        if (start.endedEarly()) {
            say(QStringLiteral("fault"), QStringLiteral("the start ended with %1").arg(start.exitCode()));
            return 1;
        }
        // The start's scan of the interfaces has ended: the end waits for nothing else.
        const QDeadlineTimer scanned(30000);
        while (start.controller()->isScanningInterfaces() && !scanned.hasExpired())
            QTest::qWait(20);
        disk = std::make_unique<HeldDiskSync>(kHoldMs, QFileInfo(QSettings().fileName()).absolutePath());
        {
            P7742::Controller::CAppSettings settings;
            settings.setValue(QStringLiteral("Quit/First"), 1);
        }
        const QDeadlineTimer begun(10000);
        while (disk->held() == 0 && !begun.hasExpired())
            QTest::qWait(10);
        {
            P7742::Controller::CAppSettings settings;
            settings.setValue(QStringLiteral("Quit/Second"), QStringLiteral("two"));
        }
        auto *watch = new QTimer(start.application());
        QObject::connect(watch, &QTimer::timeout, [watch, &sinceQuit] {
            QProgressDialog *notice = nullptr;
            for (QWidget *window : QApplication::topLevelWidgets()) {
                if (window->objectName() == QLatin1String("settingsWriteNotice") && window->isVisible())
                    notice = qobject_cast<QProgressDialog *>(window);
            }
            if (notice != nullptr) {
                say(QStringLiteral("notice after"), QString::number(sinceQuit.elapsed()));
                say(QStringLiteral("notice"), notice->labelText());
                watch->stop();
            }
        });
        watch->start(20);
        QTimer::singleShot(0, start.application(), [&sinceQuit] {
            sinceQuit.start();
            QCoreApplication::quit();
        });
        start.exec();
    }
    say(QStringLiteral("ended after"), QString::number(sinceQuit.elapsed()));
    return 0;
}

// --- in the suite ---

using Report = QMap<QString, QString>;

} // namespace

class TestStartupQuit : public QObject
{
    Q_OBJECT

public:
    TestStartupQuit(const QString &program, bool privateNetwork, const QString &why)
        : m_program(program)
        , m_privateNetwork(privateNetwork)
        , m_why(why)
    {
    }

private slots:
    void changesWaitingAtQuitAreWritten();

private:
    QString m_program;
    bool m_privateNetwork;
    QString m_why;
};

void TestStartupQuit::changesWaitingAtQuitAreWritten()
{
    if (!m_privateNetwork)
        QSKIP(qPrintable(m_why));
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // No web search: its schedule question would come first.
    const QString settings = home.filePath(QStringLiteral("config/Quorvel GmbH/Tesk V2.conf"));
    QVERIFY(QDir().mkpath(QFileInfo(settings).path()));
    {
        QFile file(settings);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[WebUpdate]\nWebUpdateMode=0\n");
    }
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.start(m_program, { QStringLiteral("-quit-phase") });
    QVERIFY(process.waitForStarted(10000));
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished(10000);
        QFAIL("the run did not end");
    }
    const QString errors = QString::fromUtf8(process.readAllStandardError());
    Report seen;
    for (const QString &line : QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const int colon = line.indexOf(QLatin1String(": "));
        if (colon > 0)
            seen.insert(line.left(colon), line.mid(colon + 2));
    }
    QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0, qPrintable(errors.right(2000)));
    QVERIFY2(!seen.contains(QStringLiteral("fault")), qPrintable(seen.value(QStringLiteral("fault"))));
    // Two writes of two syncs each, 1.5 s a sync: the notice came after a second, the end after all.
    QVERIFY2(seen.contains(QStringLiteral("notice after")), qPrintable(errors.right(2000)));
    const int noticeMs = seen.value(QStringLiteral("notice after")).toInt();
    QVERIFY2(noticeMs >= 900, qPrintable(QString::number(noticeMs)));
    QCOMPARE(seen.value(QStringLiteral("notice")),
             QStringLiteral("Writing the settings to the disk. The application ends once they are written."));
    QVERIFY(seen.value(QStringLiteral("ended after")).toInt() >= noticeMs);
    QVERIFY2(!errors.contains(QStringLiteral("lost")), qPrintable(errors.right(2000)));
    QSettings file(settings, QSettings::IniFormat);
    QCOMPARE(file.value(QStringLiteral("Quit/First")).toInt(), 1);
    QCOMPARE(file.value(QStringLiteral("Quit/Second")).toString(), QStringLiteral("two"));
    // The window's state, written as the window went.
    QVERIFY(!file.value(QStringLiteral("MainWindow/Geometry")).toByteArray().isEmpty());
}

int main(int argc, char **argv)
{
    if (argc == 2 && qstrcmp(argv[1], "-quit-phase") == 0)
        return runQuitPhase();
    QString why;
    const bool privateNetwork = TestNetNamespace::enter(&why);
    QCoreApplication app(argc, argv);
    TestStartupQuit test(QCoreApplication::applicationFilePath(), privateNetwork, why);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startupquit.moc"
