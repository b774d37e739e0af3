#pragma once

#include "kessen_global.h"

#include "CCanInterfaceList.h"

namespace quorvel::RemLib::CanLib {

class CCanLib;

// How CCanInterfaceListEx::close closes: at once, or after the transmit queue ran empty.
enum IfcCloseMode : quint32 { IfcCloseDrain = 0, IfcCloseImmediate = 1 };

// The interface list of the CAN library: takes the library mutex for its draining close and
// hands frames read through it to the library.
class KESSEN_EXPORT CCanInterfaceListEx : public Carnit::CCanInterfaceList
{
    Q_OBJECT
public:
    explicit CCanInterfaceListEx(CCanLib *lib, QObject *parent = nullptr);
    ~CCanInterfaceListEx() override;

    // Channel 255 or 1..252. Immediate: close at once. Drain: wait until the transmit queue
    // was seen empty 50 times, then close; a limit of 0 or more gives up (false, channel
    // left open) at a non-empty observation after the limit; a negative limit waits for ever.
    bool close(Carnit::IfcChannel channel, Carnit::CloseMode mode, IfcCloseMode ifcMode,
               int timeLimitMs);
    bool close(const QString &uniqueName, Carnit::CloseMode mode, IfcCloseMode ifcMode,
               int timeLimitMs);
    using Carnit::CCanInterfaceList::close;

    // Queues as the list does, and wakes the library's resting dispatch tick, which sends it.
    void txPush(Carnit::IfcChannel channel, const Carnit::CCanTxMessage &msg,
                Carnit::TxState &state, bool openOnly = false) override;

    virtual void onMessageRead(const Carnit::CCanRxMessage &msg);

private:
    CCanLib *m_lib;
};

} // namespace quorvel::RemLib::CanLib
