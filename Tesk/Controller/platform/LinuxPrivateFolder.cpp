// Private folders of the application update: creation, ownership and mode checks, mkdtemp.
#include "Controller/platform/LinuxPrivateFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace P7742::Controller::WebUpdate {

QString LinuxPrivateFolder::basePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/quorvel/")
           + QCoreApplication::applicationName();
}

bool LinuxPrivateFolder::ensure(const QString &path)
{
    QString clean = QDir::cleanPath(path);
    const QByteArray native = QFile::encodeName(clean);
    if (native.isEmpty())
        return false;
    struct stat info = {};
    if (::lstat(native.constData(), &info) != 0) {
        if (errno != ENOENT)
            return false;
        const QString parent = QFileInfo(clean).absolutePath();
        if (!QDir().mkpath(parent))
            return false;
        if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
            return false;
        if (::lstat(native.constData(), &info) != 0)
            return false;
    }
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    if ((info.st_mode & 077) != 0 && ::chmod(native.constData(), 0700) != 0)
        return false;
    return true;
}

QString LinuxPrivateFolder::makeUnique(const QString &parent, const QString &prefix)
{
    if (!ensure(parent))
        return QString();
    QByteArray templ = QFile::encodeName(QDir::cleanPath(parent) + QLatin1Char('/') + prefix + QStringLiteral("XXXXXX"));
    if (!::mkdtemp(templ.data()))
        return QString();
    return QFile::decodeName(templ);
}

} // namespace P7742::Controller::WebUpdate
