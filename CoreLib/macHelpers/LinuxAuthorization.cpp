// Privileged launch through pkexec: absolute paths only, arguments as a vector, no shell.
#include "MacHelpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QProcess>

#include <cerrno>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace {

const char *const kDefaultElevationProgram = "/usr/bin/pkexec";

QMutex s_mutex;
std::string s_elevationProgram = kDefaultElevationProgram;

std::string elevationProgram()
{
    const QMutexLocker lock(&s_mutex);
    return s_elevationProgram;
}

QString applicationFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).path();
}

// An absolute path as given, a relative one inside the application's folder; empty when it
// does not name an executable file.
QString resolveProgram(const char *program)
{
    QString path = QFile::decodeName(program);
    if (path.isEmpty())
        return QString();
    if (QDir::isRelativePath(path))
        path = QDir(applicationFolder()).absoluteFilePath(path);
    const QFileInfo info(QDir::cleanPath(path));
    if (!info.isFile() || !info.isExecutable())
        return QString();
    return info.absoluteFilePath();
}

bool isExecutableFile(const std::string &path)
{
    const QFileInfo info(QFile::decodeName(path.c_str()));
    return info.isAbsolute() && info.isFile() && info.isExecutable();
}

} // namespace

void setElevationProgramForTesting(const char *path)
{
    const QMutexLocker lock(&s_mutex);
    s_elevationProgram = path ? path : kDefaultElevationProgram;
}

bool executeWithAuthorization(const char *program, char *const *arguments, bool wait)
{
    if (!program)
        return false;
    const QString target = resolveProgram(program);
    const std::string elevation = elevationProgram();
    if (target.isEmpty() || !isExecutableFile(elevation))
        return false;

    std::vector<std::string> args { elevation, QFile::encodeName(target).toStdString() };
    for (char *const *arg = arguments; arg && *arg; ++arg)
        args.emplace_back(*arg);

    if (!wait) {
        QStringList list;
        for (size_t i = 1; i < args.size(); ++i)
            list << QFile::decodeName(args[i].c_str());
        return QProcess::startDetached(QFile::decodeName(elevation.c_str()), list);
    }

    std::vector<char *> argv;
    argv.reserve(args.size() + 1);
    for (std::string &arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, elevation.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    // Only this child is waited for; the child-signal disposition stays as the process has
    // it, so other children (QProcess) keep their own exit codes.
    int status = 0;
    pid_t done;
    do {
        done = ::waitpid(pid, &status, 0);
    } while (done < 0 && errno == EINTR);
    return done == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
