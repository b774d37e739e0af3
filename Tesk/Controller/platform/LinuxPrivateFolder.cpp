// Private folders of the application update: creation, ownership and mode checks, mkdtemp.
#include "Controller/platform/LinuxPrivateFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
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
    // The checks and the mode change act on one open descriptor of the folder itself: a
    // symlink put in its place is never followed, and what was checked is what is changed.
    const int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(native.constData(), flags);
    if (fd < 0) {
        if (errno != ENOENT)
            return false;
        const QString parent = QFileInfo(clean).absolutePath();
        if (!QDir().mkpath(parent))
            return false;
        if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
            return false;
        fd = ::open(native.constData(), flags);
        if (fd < 0)
            return false;
    }
    struct stat info = {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid();
    if (ok && (info.st_mode & 077) != 0)
        ok = ::fchmod(fd, 0700) == 0;
    ::close(fd);
    return ok;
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
