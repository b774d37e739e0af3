#pragma once

#include "CStreamMsgOption.h"

namespace quorvel::RemLib::CanLib::CanStream {

class KESSEN_EXPORT CStreamMsgOptionCommand : public CStreamMsgOption
{
    Q_OBJECT
public:
    explicit CStreamMsgOptionCommand(QObject *parent = nullptr);
    CStreamMsgOptionCommand(StreamCommand command, QObject *parent = nullptr);
    CStreamMsgOptionCommand(const CStreamMsgOptionCommand &other);
    AStreamInfo *construct(const AStreamInfo *other) const override;

    StreamCommand m_command = ReadRequest;
};

} // namespace quorvel::RemLib::CanLib::CanStream
