// The saved project in new processes of this program: one opens it and shows what the first
// saw, renames the project, saves and is killed the moment the save shows; the next opens
// what that save left and quits by the menu. The processes are this program again with a
// phase on its command line (main of the session test), on the same X display, in the same
// namespace and home; they need no rig: what they compare shows offline.
#include "E2eDriver.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>
#include <memory>

namespace e2e {

namespace {

const QString kRenamed = QStringLiteral("E2E session renamed");
const char kSavedLine[] = "e2e: saved";
// The folder of a phase's pictures and fingerprints.
const QString kReopenFolder = QStringLiteral("reopened");
const QString kCheckFolder = QStringLiteral("after-kill");

QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("(%1 cannot be read)").arg(path);
}

// A phase of this program; its output goes into the output folder beside the fingerprints.
class PhaseProcess
{
public:
    PhaseProcess(const QString &phase, const QString &path, const QString &outDir)
    {
        m_process.setProgram(QCoreApplication::applicationFilePath());
        m_process.setArguments({ QStringLiteral("-e2e-phase"), phase, path, outDir });
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.setStandardErrorFile(QDir(outDir).filePath(phase + QStringLiteral(".log")));
    }
    ~PhaseProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    bool start() { m_process.start(); return m_process.waitForStarted(kStepMs); }
    // Waits for the line on the standard output; false at the process's end or the bound.
    bool waitForLine(const char *line, int boundMs)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < boundMs) {
            while (m_process.canReadLine()) {
                const QByteArray read = m_process.readLine().trimmed();
                m_output += read + '\n';
                if (read == line)
                    return true;
            }
            if (m_process.state() == QProcess::NotRunning)
                return false;
            m_process.waitForReadyRead(int(qMax<qint64>(1, boundMs - waited.elapsed())));
        }
        return false;
    }
    bool finish(int boundMs) { return m_process.waitForFinished(boundMs); }
    QProcess &process() { return m_process; }
    QString output() { return QString::fromUtf8(m_output + m_process.readAllStandardOutput()); }

private:
    QProcess m_process;
    QByteArray m_output;
};

// Without an application object (the first one ended), a plain one for the processes.
std::unique_ptr<QCoreApplication> hostForProcesses()
{
    static int argc = 1;
    static char name[] = "e2e";
    static char *argv[] = { name, nullptr };
    return QCoreApplication::instance() ? nullptr : std::make_unique<QCoreApplication>(argc, argv);
}

} // namespace

QString E2eDriver::reopenInNewProcess()
{
    const auto host = hostForProcesses();
    const QString out = QDir(m_out).filePath(kReopenFolder);
    E2E_CHECK(QDir().mkpath(out), out);
    PhaseProcess phase(QStringLiteral("reopen"), projectPath(), out);
    E2E_CHECK(phase.start(), phase.process().errorString());
    const bool saved = phase.waitForLine(kSavedLine, 4 * kStepMs);
    // Killed the moment the save shows: nothing after it may be needed for the file.
    phase.process().kill();
    E2E_CHECK(phase.finish(kStepMs), QStringLiteral("the killed process did not end"));
    E2E_CHECK(saved, QStringLiteral("no save seen; the process ended with %1; output:\n%2")
                         .arg(phase.process().exitCode())
                         .arg(phase.output()));
    E2E_CHECK(phase.process().exitStatus() == QProcess::CrashExit, QStringLiteral("ended by itself before the kill"));
    const QString first = readText(QDir(m_out).filePath(QStringLiteral("fingerprint-saved.txt")));
    const QString reopened = readText(QDir(out).filePath(QStringLiteral("fingerprint-opened.txt")));
    E2E_CHECK(first == reopened, QStringLiteral("saved:\n%1\nreopened:\n%2").arg(first, reopened));
    return QString();
}

QString E2eDriver::reopenAfterKill()
{
    const auto host = hostForProcesses();
    // The file the kill left is whole: the rename of the finished temporary is the save.
    const QFileInfo file(projectPath());
    const QStringList left = file.dir().entryList(QDir::Files | QDir::Hidden | QDir::System);
    E2E_CHECK(left == QStringList({ file.fileName() }), left.join(QStringLiteral(", ")));
    const QString out = QDir(m_out).filePath(kCheckFolder);
    E2E_CHECK(QDir().mkpath(out), out);
    PhaseProcess phase(QStringLiteral("check"), projectPath(), out);
    E2E_CHECK(phase.start(), phase.process().errorString());
    E2E_CHECK(phase.finish(4 * kStepMs), QStringLiteral("the process did not end by the menu's Quit"));
    E2E_CHECK(phase.process().exitStatus() == QProcess::NormalExit && phase.process().exitCode() == 0,
              QStringLiteral("ended with %1; output:\n%2").arg(phase.process().exitCode()).arg(phase.output()));
    // Everything, the active view too: the save right after the fingerprint's last click on
    // the view bar stores the view that click chose.
    const QString changed = readText(QDir(m_out).filePath(kReopenFolder + QStringLiteral("/fingerprint-changed.txt")));
    const QString after = readText(QDir(out).filePath(QStringLiteral("fingerprint-opened.txt")));
    E2E_CHECK(changed == after, QStringLiteral("saved before the kill:\n%1\nopened after it:\n%2").arg(changed, after));
    E2E_CHECK(after.startsWith(QStringLiteral("project: %1\n").arg(kRenamed)), after);
    return QString();
}

// In the new process: the application started as main does it, the file opened by the
// menu, its fingerprint written; "reopen" then renames the project and saves, tells the
// parent and waits for its end; "check" quits by the menu.
int E2eDriver::runPhase(const QString &phase, const QString &path, const QString &binDir, const QString &outDir, int &argc,
                        char **argv)
{
    E2eDriver driver(binDir, outDir, argc, argv);
    auto failed = [](const QString &step, const QString &seen) {
        if (seen.isEmpty())
            return false;
        std::fprintf(stdout, "e2e: %s: %s\n", qPrintable(step), qPrintable(seen));
        std::fflush(stdout);
        return true;
    };
    if (failed(QStringLiteral("start"), driver.startApplication()))
        return 2;
    if (failed(QStringLiteral("open"), driver.openByMenu(path))
        || failed(QStringLiteral("fingerprint"), driver.recordFingerprint(QStringLiteral("fingerprint-opened.txt"))))
        return 3;
    if (phase == QLatin1String("check"))
        return failed(QStringLiteral("quit"), driver.quitByMenu()) ? 4 : 0;
    if (failed(QStringLiteral("rename"), driver.renameProject(kRenamed))
        || failed(QStringLiteral("fingerprint"), driver.recordFingerprint(QStringLiteral("fingerprint-changed.txt")))
        || failed(QStringLiteral("save"), driver.save()))
        return 5;
    std::fprintf(stdout, "%s\n", kSavedLine);
    std::fflush(stdout);
    // The parent kills this process now; an end by itself is a fault.
    driver.runUntilEnd(4 * kStepMs);
    return 6;
}

} // namespace e2e
