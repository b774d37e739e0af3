#pragma once

#include "carnit_global.h"

#include <QMetaType>

namespace quorvel::Carnit {

// Channel number of an interface: 0 none, 1..252 one interface, 253 the virtual interface
// "IFC_Virtual" of devices without a bus, 255 all interfaces.
enum IfcChannel : quint32 {
    IfcChannelNone = 0,
    IfcChannelFirst = 1,
    IfcChannelLast = 252,
    IfcChannelVirtual = 253,
    IfcChannelAll = 255
};

// 0 normal close (one user less), 1 forced close.
enum CloseMode : quint32 { CloseNormal = 0, CloseForced = 1 };

// Bus master number of this computer: 0 or 1.
enum CanMasterId : quint32 { CanMaster0 = 0, CanMaster1 = 1 };

// Result of the transmit operations.
enum TxState : quint32 {
    TxDone = 0,
    TxNotOpen = 1,
    TxNoQueue = 2,
    TxPacingLimit = 3,
    TxReadOnly = 4,
    TxWriteFailed = 5
};

// Result of the receive operations.
enum RxState : quint32 {
    RxRead = 0,
    RxNotOpen = 1,
    RxEmpty = 2,
    RxNoBuffer = 3,
    RxError = 4
};

// 0 a scan has started, 1 a scan has finished.
enum ScanState : quint32 { ScanStarted = 0, ScanFinished = 1 };

// Priority level of a frame to send: 1 urgent, anything else normal.
enum MsgPriority : quint32 { MsgPriorityNormal = 0, MsgPriorityUrgent = 1 };

// 1 replaces waiting frames with the same key, anything else queues behind them.
enum MsgReplacement : quint32 { MsgQueueBehind = 0, MsgReplace = 1 };

inline bool isSingleChannel(quint32 channel)
{
    return channel >= IfcChannelFirst && channel <= IfcChannelLast;
}

} // namespace quorvel::Carnit

Q_DECLARE_METATYPE(quorvel::Carnit::IfcChannel)
Q_DECLARE_METATYPE(quorvel::Carnit::ScanState)
