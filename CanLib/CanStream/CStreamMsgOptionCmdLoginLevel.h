#pragma once

#include "CStreamMsgOptionCommand.h"

namespace quorvel::RemLib::CanLib::CanStream {

class KESSEN_EXPORT CStreamMsgOptionCmdLoginLevel : public CStreamMsgOptionCommand
{
    Q_OBJECT
public:
    explicit CStreamMsgOptionCmdLoginLevel(QObject *parent = nullptr);
    CStreamMsgOptionCmdLoginLevel(quint8 level, QObject *parent = nullptr);
    CStreamMsgOptionCmdLoginLevel(const CStreamMsgOptionCmdLoginLevel &other);
    AStreamInfo *construct(const AStreamInfo *other) const override;

    quint8 m_level = 0;
};

} // namespace quorvel::RemLib::CanLib::CanStream
