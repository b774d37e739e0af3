// The application update's system calls on Linux: unsquashfs, processes, statvfs, dialogs.
#include "Controller/platform/LinuxAppUpdateSystem.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>

#include <sys/statvfs.h>

namespace P7742::Controller::WebUpdate {

const QString LinuxAppUpdateSystem::unsquashfsProgram = QStringLiteral("/usr/bin/unsquashfs");

namespace {

// Runs program and waits at most ms for its start and its end together; the exit status
// when it ended normally in time, otherwise -1 (the process is killed).
int runBounded(const QString &program, const QStringList &arguments, int ms)
{
    const QDeadlineTimer deadline(ms);
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForStarted(int(deadline.remainingTime())))
        return -1;
    // remainingTime() is 0 once the limit is reached: waitForFinished(0) only looks.
    if (!process.waitForFinished(int(deadline.remainingTime()))) {
        process.kill();
        process.waitForFinished(1000);
        return -1;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

} // namespace

bool LinuxAppUpdateSystem::attach(const QString &image, const QString &mountPoint, int ms)
{
    // "-f" writes into the existing (empty) mount point; a failed extraction is no mount.
    return runBounded(unsquashfsProgram,
                      { QStringLiteral("-no-xattrs"), QStringLiteral("-f"), QStringLiteral("-d"), mountPoint, image },
                      ms)
           == 0;
}

bool LinuxAppUpdateSystem::detach(const QString &mountPoint, bool force, int ms)
{
    Q_UNUSED(force)
    Q_UNUSED(ms)
    // The extracted tree goes, the (then empty) mount point stays for the caller to remove.
    QDir dir(mountPoint);
    if (!dir.exists())
        return true;
    bool removed = true;
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir() && !entry.isSymLink())
            removed = QDir(entry.filePath()).removeRecursively() && removed;
        else
            removed = QFile::remove(entry.filePath()) && removed;
    }
    return removed;
}

bool LinuxAppUpdateSystem::run(const QString &program, const QStringList &arguments, int ms)
{
    return runBounded(program, arguments, ms) >= 0;
}

bool LinuxAppUpdateSystem::startDetached(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments);
}

void LinuxAppUpdateSystem::quit()
{
    QCoreApplication::quit();
}

bool LinuxAppUpdateSystem::isReadOnly(const QString &folder)
{
    const QByteArray path = QFile::encodeName(folder);
    if (path.isEmpty() || path.size() >= 2048)
        return false;
    struct statvfs info = {};
    return ::statvfs(path.constData(), &info) == 0 && (info.f_flag & ST_RDONLY) != 0;
}

bool LinuxAppUpdateSystem::askYesNo(const QString &title, const QString &text)
{
    return QMessageBox::question(QApplication::activeWindow(), title, text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes)
           == QMessageBox::Yes;
}

QString LinuxAppUpdateSystem::saveFileName(const QString &title, const QString &proposal, const QString &filter)
{
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), title, proposal, filter);
}

} // namespace P7742::Controller::WebUpdate
