#pragma once

// Opening a file or folder below a root folder so that no name on the way leads out of it,
// even when a symbolic link is swapped in meanwhile: every component is opened relative to
// the folder before it, never through a link the kernel follows on its own.

#include "fileSystem/FileDescriptor.h"

#include <QString>
#include <QStringList>

#include <sys/types.h>

namespace quorvel {
namespace CoreLib {
namespace FileSystem {

struct ConfinedOpen
{
    // What a symbolic link met on the way means.
    enum class Links {
        Refused,       // any link is refused
        FollowedInside // a link is followed while it stays below the root
    };
    enum class Result {
        Opened,
        Failed,  // errno tells why (ENOENT: a name on the way is missing)
        Refused  // a link refused, or a name or link that leads out of the root
    };

    // The root, an open folder. With Links::FollowedInside, rootPaths are the spellings of its
    // path (as given and canonical) by which an absolute link target may lie below it.
    int rootFd = -1;
    QStringList rootPaths;
    Links links = Links::Refused;
    // Missing folders on the way are made (mode 0777 less the umask).
    bool makeFolders = false;

    // Opens `relative` ("/"-separated, below the root) with the open flags and mode; O_NOFOLLOW
    // and O_CLOEXEC are added. ".." never climbs above the root. An empty name is the root.
    Result open(const QString &relative, int flags, mode_t mode, FileDescriptor *out) const;

    // Opens the folder `path` for ConfinedOpen::rootFd; -1 with errno when it cannot be opened.
    static FileDescriptor openRoot(const QString &path);
};

} // namespace FileSystem
} // namespace CoreLib
} // namespace quorvel
