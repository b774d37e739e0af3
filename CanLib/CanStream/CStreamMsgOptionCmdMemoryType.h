#pragma once

#include "CStreamMsgOptionCommand.h"

namespace quorvel::RemLib::CanLib::CanStream {

class KESSEN_EXPORT CStreamMsgOptionCmdMemoryType : public CStreamMsgOptionCommand
{
    Q_OBJECT
public:
    explicit CStreamMsgOptionCmdMemoryType(QObject *parent = nullptr);
    CStreamMsgOptionCmdMemoryType(StreamCommand command, MemoryType memoryType,
                                  QObject *parent = nullptr);
    CStreamMsgOptionCmdMemoryType(const CStreamMsgOptionCmdMemoryType &other);
    AStreamInfo *construct(const AStreamInfo *other) const override;

    MemoryType m_memoryType = MemoryDefault;
};

} // namespace quorvel::RemLib::CanLib::CanStream
