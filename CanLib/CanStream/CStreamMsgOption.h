#pragma once

#include "AStreamInfo.h"
#include "CStreamAddress.h"
#include "StreamTypes.h"

namespace quorvel::RemLib::CanLib::CanStream {

// One kind of stream frame; each subclass adds what its frame carries. The frame builder
// reads them by message type (and, for commands, by command code).
class KESSEN_EXPORT CStreamMsgOption : public AStreamInfo
{
    Q_OBJECT
public:
    enum MessageType : qint32 { BeginData = 0, Data = 1, Command = 2, Tag = 3 };

    explicit CStreamMsgOption(QObject *parent = nullptr);
    CStreamMsgOption(MessageType type, QObject *parent = nullptr);
    CStreamMsgOption(const CStreamMsgOption &other);
    AStreamInfo *construct(const AStreamInfo *other) const override;

    MessageType m_messageType = BeginData;
    // Frames are built, not sent.
    bool m_verifyOnly = false;
    // Hold-off of every frame built from the option, in ms.
    quint16 m_sendDelay = 0;

protected:
    // A copy of other when it is exactly of class T, else null.
    template<typename T> static AStreamInfo *cloneOf(const AStreamInfo *other)
    {
        auto typed = qobject_cast<const T *>(other);
        return typed && typed->metaObject() == &T::staticMetaObject ? new T(*typed) : nullptr;
    }
};

} // namespace quorvel::RemLib::CanLib::CanStream
