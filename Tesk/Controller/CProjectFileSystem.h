#pragma once

// CProjectFileSystem: the file-system steps of saving a project, one virtual call each, so that
// a test can make any of them fail (also when it runs as root, where permissions prove nothing)
// and stop the process at each point between them.

#include <QString>

#include <sys/types.h>

namespace P7742::Controller {

class CProjectFileSystem
{
public:
    // The points between the save's steps, in their order.
    enum KillPoint : int {
        KP_BeforeTemporary = 0,
        KP_AfterTemporary,
        KP_MidCopy,
        KP_AfterCopy,
        KP_AfterSync,
        KP_AfterUnlock,
        KP_AfterRename,
        KP_AfterFolderSync,
        KP_AfterRelock,
        KP_Count
    };

    CProjectFileSystem() = default;
    virtual ~CProjectFileSystem() = default;
    CProjectFileSystem(const CProjectFileSystem &) = delete;
    CProjectFileSystem &operator=(const CProjectFileSystem &) = delete;

    // Creates "<target>.XXXXXX" exclusively beside the target and opens it for writing; the
    // descriptor, or -1 with errno set. name receives the path.
    virtual int createTemporary(const QString &target, QString &name);
    // Writes all of data; false on any error.
    virtual bool write(int fd, const char *data, qint64 size);
    virtual bool sync(int fd);
    virtual bool setMode(int fd, mode_t mode);
    virtual bool close(int fd);
    // rename(2): 0 or the errno.
    virtual int rename(const QString &from, const QString &to);
    virtual bool syncFolder(const QString &folder);
    virtual bool remove(const QString &path);
    // The current user may write to the path (access(2) with W_OK).
    virtual bool isWritable(const QString &path);
    // The permission bits of an existing file; false when there is none.
    virtual bool modeOf(const QString &path, mode_t &mode);
    // Reached between the steps; the plain form does nothing.
    virtual void killPoint(KillPoint point);
};

} // namespace P7742::Controller
