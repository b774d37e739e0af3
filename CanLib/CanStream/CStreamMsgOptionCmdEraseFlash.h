#pragma once

#include "CStreamMsgOptionCmdMemoryType.h"

namespace quorvel::RemLib::CanLib::CanStream {

class KESSEN_EXPORT CStreamMsgOptionCmdEraseFlash : public CStreamMsgOptionCmdMemoryType
{
    Q_OBJECT
public:
    explicit CStreamMsgOptionCmdEraseFlash(QObject *parent = nullptr);
    CStreamMsgOptionCmdEraseFlash(MemoryType memoryType, EraseFlag flag, quint8 addressHigh,
                                  quint8 addressMiddle, QObject *parent = nullptr);
    CStreamMsgOptionCmdEraseFlash(const CStreamMsgOptionCmdEraseFlash &other);
    AStreamInfo *construct(const AStreamInfo *other) const override;

    EraseFlag m_eraseFlag = EraseAll;
    quint8 m_addressHigh = 0;
    quint8 m_addressMiddle = 0;
};

} // namespace quorvel::RemLib::CanLib::CanStream
