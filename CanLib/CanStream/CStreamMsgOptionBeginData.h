#pragma once

#include "CStreamMsgOption.h"

namespace quorvel::RemLib::CanLib::CanStream {

class KESSEN_EXPORT CStreamMsgOptionBeginData : public CStreamMsgOption
{
    Q_OBJECT
public:
    explicit CStreamMsgOptionBeginData(QObject *parent = nullptr);
    // A null address gives 0; a null checksum means none.
    CStreamMsgOptionBeginData(const CStreamAddress *address, quint16 length,
                              const quint16 *checksum, QObject *parent = nullptr);
    CStreamMsgOptionBeginData(const CStreamMsgOptionBeginData &other);
    AStreamInfo *construct(const AStreamInfo *other) const override;

    quint32 m_address = 0;
    quint16 m_length = 0;
    bool m_hasChecksum = false;
    quint16 m_checksum = 0;
};

} // namespace quorvel::RemLib::CanLib::CanStream
