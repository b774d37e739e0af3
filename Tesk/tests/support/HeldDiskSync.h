#pragma once

// HeldDiskSync: a slow disk while it lives. Every sync of a file there (fdatasync and fsync of
// the process, Qt's save of a file through QSaveFile among them, on any thread) waits up to
// holdMs, or until the object is released or goes, before it syncs: what a sync to a disk that
// does not answer costs the thread that makes it. The disk is every file system, or the one of
// a folder given (syncs of files elsewhere, as a copy in memory, go on at once and are not
// counted). One at a time.

#include <QString>
#include <QtGlobal>

class HeldDiskSync
{
public:
    explicit HeldDiskSync(int holdMs = 1000, const QString &diskOf = QString());
    // Releases.
    ~HeldDiskSync();
    HeldDiskSync(const HeldDiskSync &) = delete;
    HeldDiskSync &operator=(const HeldDiskSync &) = delete;

    // Lets every sync (and every later one) go on at once.
    void release();
    // The syncs held so far, and those of them that the thread which made this object made.
    int held() const;
    int heldOnMakingThread() const;
};
