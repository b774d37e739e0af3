// Stream options: constructors and clone factories.
#include "CStreamMsgOption.h"

namespace quorvel::RemLib::CanLib::CanStream {

namespace {
template<typename T> AStreamInfo *cloneOf(const AStreamInfo *other)
{
    auto typed = qobject_cast<const T *>(other);
    return typed && typed->metaObject() == &T::staticMetaObject ? new T(*typed) : nullptr;
}
} // namespace

CStreamMsgOption::CStreamMsgOption(QObject *parent)
    : AStreamInfo(MessageOption, parent)
{ }

CStreamMsgOption::CStreamMsgOption(MessageType type, QObject *parent)
    : AStreamInfo(MessageOption, parent)
    , m_messageType(type)
{ }

CStreamMsgOption::CStreamMsgOption(const CStreamMsgOption &other)
    : AStreamInfo(other)
    , m_messageType(other.m_messageType)
    , m_verifyOnly(other.m_verifyOnly)
    , m_sendDelay(other.m_sendDelay)
{ }

AStreamInfo *CStreamMsgOption::construct(const AStreamInfo *other) const
{
    return cloneOf<CStreamMsgOption>(other);
}

CStreamMsgOptionBeginData::CStreamMsgOptionBeginData(QObject *parent)
    : CStreamMsgOption(BeginData, parent)
{ }

CStreamMsgOptionBeginData::CStreamMsgOptionBeginData(const CStreamAddress *address, quint16 length,
                                                     const quint16 *checksum, QObject *parent)
    : CStreamMsgOption(BeginData, parent)
    , m_address(address ? address->address() : 0)
    , m_length(length)
    , m_hasChecksum(checksum != nullptr)
    , m_checksum(checksum ? *checksum : 0)
{ }

CStreamMsgOptionBeginData::CStreamMsgOptionBeginData(const CStreamMsgOptionBeginData &other) =
    default;

AStreamInfo *CStreamMsgOptionBeginData::construct(const AStreamInfo *other) const
{
    return cloneOf<CStreamMsgOptionBeginData>(other);
}

CStreamMsgOptionData::CStreamMsgOptionData(QObject *parent)
    : CStreamMsgOption(Data, parent)
{ }

CStreamMsgOptionData::CStreamMsgOptionData(const char *data, quint32 length, QObject *parent)
    : CStreamMsgOption(Data, parent)
    , m_data(data)
    , m_length(length)
{ }

CStreamMsgOptionData::CStreamMsgOptionData(const CStreamMsgOptionData &other) = default;

AStreamInfo *CStreamMsgOptionData::construct(const AStreamInfo *other) const
{
    return cloneOf<CStreamMsgOptionData>(other);
}

CStreamMsgOptionCommand::CStreamMsgOptionCommand(QObject *parent)
    : CStreamMsgOption(Command, parent)
{ }

CStreamMsgOptionCommand::CStreamMsgOptionCommand(StreamCommand command, QObject *parent)
    : CStreamMsgOption(Command, parent)
    , m_command(command)
{ }

CStreamMsgOptionCommand::CStreamMsgOptionCommand(const CStreamMsgOptionCommand &other) = default;

AStreamInfo *CStreamMsgOptionCommand::construct(const AStreamInfo *other) const
{
    return cloneOf<CStreamMsgOptionCommand>(other);
}

CStreamMsgOptionCmdLoginLevel::CStreamMsgOptionCmdLoginLevel(QObject *parent)
    : CStreamMsgOptionCommand(LoginLevel, parent)
{ }

CStreamMsgOptionCmdLoginLevel::CStreamMsgOptionCmdLoginLevel(quint8 level, QObject *parent)
    : CStreamMsgOptionCommand(LoginLevel, parent)
    , m_level(level)
{ }

CStreamMsgOptionCmdLoginLevel::CStreamMsgOptionCmdLoginLevel(
    const CStreamMsgOptionCmdLoginLevel &other) = default;

AStreamInfo *CStreamMsgOptionCmdLoginLevel::construct(const AStreamInfo *other) const
{
    return cloneOf<CStreamMsgOptionCmdLoginLevel>(other);
}

CStreamMsgOptionCmdMemoryType::CStreamMsgOptionCmdMemoryType(QObject *parent)
    : CStreamMsgOptionCommand(ReadRequest, parent)
{ }

CStreamMsgOptionCmdMemoryType::CStreamMsgOptionCmdMemoryType(StreamCommand command,
                                                             MemoryType memoryType, QObject *parent)
    : CStreamMsgOptionCommand(command, parent)
    , m_memoryType(memoryType)
{ }

CStreamMsgOptionCmdMemoryType::CStreamMsgOptionCmdMemoryType(
    const CStreamMsgOptionCmdMemoryType &other) = default;

AStreamInfo *CStreamMsgOptionCmdMemoryType::construct(const AStreamInfo *other) const
{
    return cloneOf<CStreamMsgOptionCmdMemoryType>(other);
}

CStreamMsgOptionCmdEraseFlash::CStreamMsgOptionCmdEraseFlash(QObject *parent)
    : CStreamMsgOptionCmdMemoryType(EraseFlash, MemoryDefault, parent)
{ }

CStreamMsgOptionCmdEraseFlash::CStreamMsgOptionCmdEraseFlash(MemoryType memoryType, EraseFlag flag,
                                                             quint8 addressHigh,
                                                             quint8 addressMiddle, QObject *parent)
    : CStreamMsgOptionCmdMemoryType(EraseFlash, memoryType, parent)
    , m_eraseFlag(flag)
    , m_addressHigh(addressHigh)
    , m_addressMiddle(addressMiddle)
{ }

CStreamMsgOptionCmdEraseFlash::CStreamMsgOptionCmdEraseFlash(
    const CStreamMsgOptionCmdEraseFlash &other) = default;

AStreamInfo *CStreamMsgOptionCmdEraseFlash::construct(const AStreamInfo *other) const
{
    return cloneOf<CStreamMsgOptionCmdEraseFlash>(other);
}

CStreamMsgOptionTag::CStreamMsgOptionTag(QObject *parent)
    : CStreamMsgOption(Tag, parent)
{ }

CStreamMsgOptionTag::CStreamMsgOptionTag(bool tag, QObject *parent)
    : CStreamMsgOption(Tag, parent)
    , m_tag(tag)
{ }

CStreamMsgOptionTag::CStreamMsgOptionTag(const CStreamMsgOptionTag &other) = default;

AStreamInfo *CStreamMsgOptionTag::construct(const AStreamInfo *other) const
{
    return cloneOf<CStreamMsgOptionTag>(other);
}

} // namespace quorvel::RemLib::CanLib::CanStream
