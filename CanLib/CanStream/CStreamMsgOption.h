#pragma once

#include "AStreamInfo.h"
#include "CStreamAddress.h"
#include "StreamTypes.h"

namespace quorvel::RemLib::CanLib::CanStream {

// One kind of stream frame; the subclasses below add what their frame carries. The frame
// builder reads them by message type (and, for commands, by command code).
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
};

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
