#pragma once

// Keeps the computer from idle sleep while at least one block is held in the process.
// Blocks are counted per object and per process; the first block takes a logind idle
// inhibitor, releasing the last one closes it. Call from one thread; no locks.

#include "strund_global.h"

#include <QObject>
#include <QString>

namespace quorvel::CoreLib::PowerMgmt {

class STRUND_EXPORT CPowerMgmt : public QObject
{
    Q_OBJECT

public:
    // The answer to a system power message.
    enum class EPowerAnswer { Ignore, Allow, Cancel };

    // The first construction in the process computes the application id.
    CPowerMgmt();
    // Releases every block this object still holds.
    ~CPowerMgmt() override;

    // Adds one block; false only when this call could not take the inhibitor (the block
    // is counted all the same).
    bool blockAutoSleep();
    // Removes one block of this object; false with a warning when it holds none.
    bool allowAutoSleep();

    static bool isAutoSleepBlocked();
    static bool registerPwrMgmt();
    static bool unregisterPwrMgmt();
    // The decision for a system power message: idle sleep (0xE0000270) is cancelled while
    // blocked, a decided sleep (0xE0000280) always allowed. Nothing calls it on Linux.
    static EPowerAnswer pwrMgmtNotifyCallBack(void *refCon, quint32 service, quint32 messageType,
                                              void *messageArgument);

private:
    int m_blockAutoSleepCountPerInstance = 0;

    static int m_blockAutoSleepCount;
    static bool m_registered;
    // The inhibitor's descriptor; -1 while none is held.
    static int m_inhibitFd;
    static void *m_refCon;
    static QString m_appId;
    static bool m_staticInitialised;
};

} // namespace quorvel::CoreLib::PowerMgmt
