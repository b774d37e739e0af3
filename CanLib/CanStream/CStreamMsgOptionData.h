#pragma once

#include "CStreamMsgOption.h"

namespace quorvel::RemLib::CanLib::CanStream {

class KESSEN_EXPORT CStreamMsgOptionData : public CStreamMsgOption
{
    Q_OBJECT
public:
    explicit CStreamMsgOptionData(QObject *parent = nullptr);
    // The bytes stay the caller's and are not copied.
    CStreamMsgOptionData(const char *data, quint32 length, QObject *parent = nullptr);
    CStreamMsgOptionData(const CStreamMsgOptionData &other);
    AStreamInfo *construct(const AStreamInfo *other) const override;

    const char *m_data = nullptr;
    quint32 m_length = 0;
};

} // namespace quorvel::RemLib::CanLib::CanStream
