#include "HeldDiskSync.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QWaitCondition>

#include <sys/syscall.h>
#include <unistd.h>

namespace {

struct Gate
{
    QMutex mutex;
    QWaitCondition released;
    bool holding = false;
    int held = 0;
};

Gate &gate()
{
    static Gate g;
    return g;
}

} // namespace

// Takes the place of the C library's for the whole program (the Qt libraries call it): the
// sync waits while the disk is held, then is made by the kernel's own call.
extern "C" int fdatasync(int fd)
{
    Gate &g = gate();
    {
        QMutexLocker lock(&g.mutex);
        if (g.holding) {
            ++g.held;
            const QDeadlineTimer heldFor(1000);
            while (g.holding && g.released.wait(&g.mutex, heldFor))
                ;
        }
    }
    return int(::syscall(SYS_fdatasync, fd));
}

HeldDiskSync::HeldDiskSync()
{
    Gate &g = gate();
    QMutexLocker lock(&g.mutex);
    g.holding = true;
    g.held = 0;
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
