#pragma once

// HeldDiskSync: a slow disk while it lives. Every fdatasync of the process (Qt's save of a file
// through QSaveFile among them, on any thread) waits up to a second, or until the object is
// released or goes, before it syncs: what a sync to a disk that does not answer costs the
// thread that makes it. One at a time.

#include <QtGlobal>

class HeldDiskSync
{
public:
    HeldDiskSync();
    // Releases.
    ~HeldDiskSync();
    HeldDiskSync(const HeldDiskSync &) = delete;
    HeldDiskSync &operator=(const HeldDiskSync &) = delete;

    // Lets every sync (and every later one) go on at once.
    void release();
    // The syncs held so far.
    int held() const;
};
