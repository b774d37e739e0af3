#pragma once

#include "CStreamMsgOption.h"

namespace quorvel::RemLib::CanLib::CanStream {

class KESSEN_EXPORT CStreamMsgOptionTag : public CStreamMsgOption
{
    Q_OBJECT
public:
    explicit CStreamMsgOptionTag(QObject *parent = nullptr);
    CStreamMsgOptionTag(bool tag, QObject *parent = nullptr);
    CStreamMsgOptionTag(const CStreamMsgOptionTag &other);
    AStreamInfo *construct(const AStreamInfo *other) const override;

    bool m_tag = false;
};

} // namespace quorvel::RemLib::CanLib::CanStream
