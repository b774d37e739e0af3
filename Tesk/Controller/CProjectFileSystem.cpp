#include "Controller/CProjectFileSystem.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace P7742::Controller {

namespace {
// Six random letters and digits.
QString projectFileSystemSuffix()
{
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString suffix;
    for (int i = 0; i < 6; ++i)
        suffix.append(QLatin1Char(kChars[QRandomGenerator::global()->bounded(int(sizeof(kChars) - 1))]));
    return suffix;
}
} // namespace

int CProjectFileSystem::createTemporary(const QString &target, QString &name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = target + QLatin1Char('.') + projectFileSystemSuffix();
        const QByteArray native = QFile::encodeName(candidate);
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            name = candidate;
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    errno = EEXIST;
    return -1;
}

bool CProjectFileSystem::write(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

bool CProjectFileSystem::sync(int fd)
{
    return ::fsync(fd) == 0;
}

bool CProjectFileSystem::setMode(int fd, mode_t mode)
{
    return ::fchmod(fd, mode) == 0;
}

bool CProjectFileSystem::close(int fd)
{
    return ::close(fd) == 0;
}

int CProjectFileSystem::rename(const QString &from, const QString &to)
{
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return 0;
    return errno;
}

bool CProjectFileSystem::syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool CProjectFileSystem::remove(const QString &path)
{
    return ::unlink(QFile::encodeName(path).constData()) == 0;
}

bool CProjectFileSystem::isWritable(const QString &path)
{
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

bool CProjectFileSystem::modeOf(const QString &path, mode_t &mode)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    mode = st.st_mode & 07777;
    return true;
}

void CProjectFileSystem::killPoint(KillPoint)
{
}

} // namespace P7742::Controller
