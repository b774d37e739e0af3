#include "HeldDiskSync.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QMutex>
#include <QWaitCondition>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace {

struct Gate
{
    QMutex mutex;
    QWaitCondition released;
    bool holding = false;
    int holdMs = 1000;
    // The disk held (st_dev); every one when not set.
    bool oneDisk = false;
    dev_t disk = 0;
    std::thread::id maker;
    int held = 0;
    int heldOnMaker = 0;
};

Gate &gate()
{
    static Gate g;
    return g;
}

// Waits while the disk of the file is held.
void holdSync(int fd)
{
    Gate &g = gate();
    QMutexLocker lock(&g.mutex);
    if (!g.holding)
        return;
    struct stat st {};
    if (g.oneDisk && (::fstat(fd, &st) != 0 || st.st_dev != g.disk))
        return;
    ++g.held;
    if (std::this_thread::get_id() == g.maker)
        ++g.heldOnMaker;
    const QDeadlineTimer heldFor(g.holdMs);
    while (g.holding && g.released.wait(&g.mutex, heldFor))
        ;
}

} // namespace

// Take the place of the C library's for the whole program (the Qt libraries call them): the
// sync waits while the disk is held, then is made by the kernel's own call.
extern "C" int fdatasync(int fd)
{
    holdSync(fd);
    return int(::syscall(SYS_fdatasync, fd));
}

extern "C" int fsync(int fd)
{
    holdSync(fd);
    return int(::syscall(SYS_fsync, fd));
}

HeldDiskSync::HeldDiskSync(int holdMs, const QString &diskOf)
{
    Gate &g = gate();
    QMutexLocker lock(&g.mutex);
    struct stat st {};
    g.oneDisk = !diskOf.isEmpty() && ::stat(QFile::encodeName(diskOf).constData(), &st) == 0;
    g.disk = g.oneDisk ? st.st_dev : 0;
    g.holdMs = holdMs;
    g.maker = std::this_thread::get_id();
    g.holding = true;
    g.held = 0;
    g.heldOnMaker = 0;
}

HeldDiskSync::~HeldDiskSync()
{
    release();
}

void HeldDiskSync::release()
{
    Gate &g = gate();
    QMutexLocker lock(&g.mutex);
    g.holding = false;
    g.released.wakeAll();
}

int HeldDiskSync::held() const
{
    Gate &g = gate();
    QMutexLocker lock(&g.mutex);
    return g.held;
}

int HeldDiskSync::heldOnMakingThread() const
{
    Gate &g = gate();
    QMutexLocker lock(&g.mutex);
    return g.heldOnMaker;
}
