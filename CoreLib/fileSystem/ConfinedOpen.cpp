// Opening below a root folder, one component at a time relative to the folder before.
#include "fileSystem/ConfinedOpen.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>

#include <cerrno>
#include <deque>
#include <vector>

#include <climits>
#include <fcntl.h>
#include <sys/stat.h>

namespace quorvel {
namespace CoreLib {
namespace FileSystem {

namespace {

// As the kernel's own limit of links in one lookup.
constexpr int maxLinks = 40;

// The target of the symbolic link `name` in the folder dirFd; false when name is no link.
bool readLink(int dirFd, const QByteArray &name, QByteArray *target)
{
    char buffer[PATH_MAX];
    const ssize_t length = ::readlinkat(dirFd, name.constData(), buffer, sizeof(buffer));
    if (length < 0 || length >= ssize_t(sizeof(buffer)))
        return false;
    *target = QByteArray(buffer, int(length));
    return true;
}

// The part of an absolute path below one of the root's spellings; false when it lies below
// none. The rest may still hold "..", which the walk keeps inside the root.
bool belowRoot(const QByteArray &absolute, const QStringList &rootPaths, QByteArray *rest)
{
    for (const QString &path : rootPaths) {
        if (path.isEmpty())
            continue;
        QByteArray prefix = QFile::encodeName(QDir::cleanPath(path));
        if (!prefix.endsWith('/'))
            prefix += '/';
        if (absolute + '/' == prefix || absolute.startsWith(prefix)) {
            *rest = absolute.mid(prefix.size());
            return true;
        }
    }
    return false;
}

void pushFront(std::deque<QByteArray> &pending, const QByteArray &path)
{
    const QList<QByteArray> parts = path.split('/');
    for (auto part = parts.crbegin(); part != parts.crend(); ++part) {
        if (!part->isEmpty())
            pending.push_front(*part);
    }
}

} // namespace

FileDescriptor ConfinedOpen::openRoot(const QString &path)
{
    return FileDescriptor(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

ConfinedOpen::Result ConfinedOpen::open(const QString &relative, int flags, mode_t mode,
                                        FileDescriptor *out) const
{
    // The folders from the root down to the current one: ".." steps back here, never on disk.
    std::vector<FileDescriptor> folders;
    folders.emplace_back(::fcntl(rootFd, F_DUPFD_CLOEXEC, 0));
    if (!folders.back().isOpen())
        return Result::Failed;
    std::deque<QByteArray> pending;
    pushFront(pending, QFile::encodeName(relative));
    const auto openStep = [this](int folder, const QByteArray &name, int stepFlags, mode_t stepMode) {
        int fd = ::openat(folder, name.constData(), stepFlags | O_NOFOLLOW | O_CLOEXEC, stepMode);
        if (fd < 0 && errno == ENOENT && makeFolders && (stepFlags & O_DIRECTORY)
            && (::mkdirat(folder, name.constData(), 0777) == 0 || errno == EEXIST)) {
            fd = ::openat(folder, name.constData(), stepFlags | O_NOFOLLOW | O_CLOEXEC, stepMode);
        }
        return fd;
    };
    int linksFollowed = 0;
    for (;;) {
        if (pending.empty())
            pending.push_back(QByteArrayLiteral(".")); // the path ends in a folder
        const QByteArray name = pending.front();
        pending.pop_front();
        const bool last = pending.empty();
        if (name == "." && !last)
            continue;
        if (name == "..") {
            if (folders.size() == 1) {
                errno = EXDEV;
                return Result::Refused;
            }
            folders.pop_back();
            continue;
        }
        const int folder = folders.back().get();
        const int fd = last ? openStep(folder, name, flags, mode)
                            : openStep(folder, name, O_RDONLY | O_DIRECTORY, 0);
        if (fd >= 0 && last) {
            out->reset(fd);
            return Result::Opened;
        }
        if (fd >= 0) {
            folders.emplace_back(fd);
            continue;
        }
        const int error = errno;
        QByteArray target;
        if (!readLink(folder, name, &target)) {
            errno = error;
            return Result::Failed;
        }
        if (links == Links::Refused) {
            errno = ELOOP;
            return Result::Refused;
        }
        if (++linksFollowed > maxLinks) {
            errno = ELOOP;
            return Result::Failed;
        }
        if (target.startsWith('/')) {
            QByteArray rest;
            if (!belowRoot(target, rootPaths, &rest)) {
                errno = EXDEV;
                return Result::Refused;
            }
            folders.erase(folders.begin() + 1, folders.end());
            target = rest;
        }
        pushFront(pending, target); // the target takes the link's place
    }
}

} // namespace FileSystem
} // namespace CoreLib
} // namespace quorvel
