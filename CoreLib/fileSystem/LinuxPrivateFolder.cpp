// Private folders: creation, ownership and mode checks, mkdtemp, and files written beside
// their name and renamed into place.
#include "fileSystem/LinuxPrivateFolder.h"

#include "fileSystem/FileDescriptor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvel {
namespace CoreLib {
namespace FileSystem {

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// After a failed open of a folder: whether something else than a folder (a link, a file)
// stands under its own name, rather than a name on the way missing or being no folder.
bool isNoFolder(const QByteArray &native)
{
    const int error = errno;
    struct stat info = {};
    const bool other = ::lstat(native.constData(), &info) == 0 && !S_ISDIR(info.st_mode);
    errno = error;
    return other;
}

// The folder's checks on its open descriptor: what was checked is what is changed.
LinuxPrivateFolder::State checkOpen(int fd)
{
    struct stat info = {};
    if (::fstat(fd, &info) != 0)
        return LinuxPrivateFolder::State::Missing;
    if (!S_ISDIR(info.st_mode))
        return LinuxPrivateFolder::State::NotAFolder;
    if (info.st_uid != ::geteuid())
        return LinuxPrivateFolder::State::ForeignOwner;
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return LinuxPrivateFolder::State::OpenToOthers;
    // Others could only look: nothing of theirs can be inside. From now on they cannot look.
    if ((info.st_mode & 077) != 0 && ::fchmod(fd, 0700) != 0)
        return LinuxPrivateFolder::State::Missing;
    return LinuxPrivateFolder::State::Private;
}

bool writeAll(int fd, const QByteArray &data)
{
    const char *at = data.constData();
    qint64 left = data.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        at += written;
        left -= written;
    }
    return true;
}

} // namespace

QString LinuxPrivateFolder::basePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/quorvel/")
           + QCoreApplication::applicationName();
}

LinuxPrivateFolder::State LinuxPrivateFolder::ensure(const QString &path)
{
    const QString clean = QDir::cleanPath(path);
    const QByteArray native = QFile::encodeName(clean);
    if (native.isEmpty()) {
        errno = ENOENT;
        return State::Missing;
    }
    FileDescriptor fd(::open(native.constData(), kFolderFlags));
    if (!fd.isOpen() && errno == ENOENT) {
        if (!QDir().mkpath(QFileInfo(clean).absolutePath()))
            return State::Missing;
        if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
            return State::Missing;
        fd = FileDescriptor(::open(native.constData(), kFolderFlags));
    }
    if (!fd.isOpen())
        return isNoFolder(native) ? State::NotAFolder : State::Missing;
    return checkOpen(fd.get());
}

QString LinuxPrivateFolder::reason(State state)
{
    const char *context = "quorvel::CoreLib::FileSystem::LinuxPrivateFolder";
    switch (state) {
    case State::Private:
        return QString();
    case State::Missing:
        return QCoreApplication::translate(context, "it cannot be made or opened");
    case State::NotAFolder:
        return QCoreApplication::translate(context, "a symbolic link or a file is in its place");
    case State::ForeignOwner:
        return QCoreApplication::translate(context, "another user owns it");
    case State::OpenToOthers:
        return QCoreApplication::translate(context, "others can write to it");
    }
    return QString();
}

QString LinuxPrivateFolder::makeUnique(const QString &parent, const QString &prefix)
{
    if (ensure(parent) != State::Private)
        return QString();
    QByteArray templ = QFile::encodeName(QDir::cleanPath(parent) + QLatin1Char('/') + prefix + QStringLiteral("XXXXXX"));
    if (!::mkdtemp(templ.data()))
        return QString();
    return QFile::decodeName(templ);
}

LinuxPrivateFolder::Write LinuxPrivateFolder::writeFile(const QString &folder, const QString &name,
                                                        const QByteArray &data)
{
    const QByteArray target = QFile::encodeName(name);
    if (target.isEmpty() || target == "." || target == ".." || target.contains('/')) {
        errno = EINVAL;
        return Write::NotOpened;
    }
    const FileDescriptor dir(::open(QFile::encodeName(QDir::cleanPath(folder)).constData(), kFolderFlags));
    if (!dir.isOpen())
        return Write::NotOpened;
    struct stat info = {};
    if (::fstatat(dir.get(), target.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(info.st_mode))
            return Write::LinkInPlace;
        if (S_ISDIR(info.st_mode)) {
            errno = EISDIR;
            return Write::NotOpened;
        }
    }
    // A fresh name beside the target: O_EXCL never opens what is already there.
    QByteArray temporary;
    FileDescriptor file;
    for (int attempt = 0; attempt < 16 && !file.isOpen(); ++attempt) {
        temporary = '.' + target.left(200) + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        file = FileDescriptor(::openat(dir.get(), temporary.constData(),
                                       O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!file.isOpen() && errno != EEXIST)
            return Write::NotOpened;
    }
    if (!file.isOpen())
        return Write::NotOpened;
    const bool written = writeAll(file.get(), data);
    const int writeError = errno;
    file.reset();
    // The rename replaces whatever entry has the name, a link put there meanwhile included,
    // and never writes through it.
    if (!written || ::renameat(dir.get(), temporary.constData(), dir.get(), target.constData()) != 0) {
        const int error = written ? errno : writeError;
        ::unlinkat(dir.get(), temporary.constData(), 0);
        errno = error;
        return Write::NotWritten;
    }
    return Write::Written;
}

} // namespace FileSystem
} // namespace CoreLib
} // namespace quorvel
