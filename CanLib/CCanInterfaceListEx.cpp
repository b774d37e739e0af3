#include "CCanInterfaceListEx.h"

#include "CCanLib.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace quorvel::RemLib::CanLib {

using namespace Carnit;

namespace {
constexpr int EmptyObservations = 50;
}

CCanInterfaceListEx::CCanInterfaceListEx(CCanLib *lib, QObject *parent)
    : CCanInterfaceList(true, parent)
    , m_lib(lib)
{
}

CCanInterfaceListEx::~CCanInterfaceListEx() = default;

bool CCanInterfaceListEx::close(IfcChannel channel, CloseMode mode, IfcCloseMode ifcMode,
                                int timeLimitMs)
{
    if (channel != IfcChannelAll && (channel < 1 || channel > 252))
        return false;
    CCanLib::CLocker lock(m_lib);
    if (ifcMode == IfcCloseImmediate)
        return CCanInterfaceList::close(channel, mode);
    setAboutToClose(channel);
    int empty = 0;
    if (timeLimitMs >= 0) {
        QElapsedTimer watch;
        watch.start();
        for (;;) {
            QCoreApplication::processEvents();
            if (txCount(channel) == 0) {
                if (++empty >= EmptyObservations) {
                    QThread::msleep(20);
                    CCanInterfaceList::close(channel, mode);
                    return true;
                }
            } else if (watch.elapsed() >= timeLimitMs) {
                return false;
            }
        }
    }
    while (empty < EmptyObservations) {
        lock.unlock();
        QCoreApplication::processEvents();
        lock.relock();
        if (txCount(channel) == 0)
            ++empty;
    }
    QThread::msleep(1);
    CCanInterfaceList::close(channel, mode);
    return true;
}

void CCanInterfaceListEx::txPush(IfcChannel channel, const CCanTxMessage &msg, TxState &state,
                                 bool openOnly)
{
    CCanLib::CLocker lock(m_lib);
    CCanInterfaceList::txPush(channel, msg, state, openOnly);
    m_lib->dispatchWaits();
}

bool CCanInterfaceListEx::close(const QString &uniqueName, CloseMode mode, IfcCloseMode ifcMode,
                                int timeLimitMs)
{
    IfcChannel channel = IfcChannelNone;
    if (!contains(uniqueName, &channel))
        return false;
    return close(channel, mode, ifcMode, timeLimitMs);
}

void CCanInterfaceListEx::onMessageRead(const CCanRxMessage &msg)
{
    m_lib->onCanMessageRead(msg);
}

} // namespace quorvel::RemLib::CanLib
