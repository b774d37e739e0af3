// Stream frames: begin data, data, loader commands and tags.
#include "CDriver.h"
#include "CanStream/CStreamMsgOptionBeginData.h"
#include "CanStream/CStreamMsgOptionCmdEraseFlash.h"
#include "CanStream/CStreamMsgOptionCmdLoginLevel.h"
#include "CanStream/CStreamMsgOptionData.h"
#include "CanStream/CStreamMsgOptionTag.h"

namespace quorvel::RemLib::CanLib::Driver {

using namespace CanStream;
using Carnit::CCanTxMessage;

namespace {

// What follows 0x50 and the code of a loader command.
enum CommandArgs { ArgsNone, ArgsMemoryType, ArgsLevel, ArgsErase };

struct StreamCommandRow
{
    StreamCommand command;
    CommandArgs args;
};

const StreamCommandRow g_streamCommands[] = {
    { BootFirmware, ArgsNone }, { CheckChecksum, ArgsNone },  { LoopMode, ArgsNone },
    { EraseFlash, ArgsErase },  { LoginLevel, ArgsLevel },    { ReadRequest, ArgsMemoryType },
    { StartLoader, ArgsNone },  { CommandV, ArgsMemoryType }, { WriteRequest, ArgsMemoryType },
};

// The data bytes of a command frame; false for an unknown command.
bool commandBytes(const CStreamMsgOptionCommand &option, QByteArray &bytes)
{
    const StreamCommandRow *row = nullptr;
    for (const StreamCommandRow &candidate : g_streamCommands) {
        if (candidate.command == option.m_command)
            row = &candidate;
    }
    if (!row)
        return false;
    bytes.append(char(0x50));
    bytes.append(char(option.m_command));
    switch (row->args) {
    case ArgsNone:
        break;
    case ArgsMemoryType: {
        auto typed = qobject_cast<const CStreamMsgOptionCmdMemoryType *>(&option);
        bytes.append(char(typed ? typed->m_memoryType : MemoryDefault));
        break;
    }
    case ArgsLevel: {
        auto typed = qobject_cast<const CStreamMsgOptionCmdLoginLevel *>(&option);
        bytes.append(char(typed ? typed->m_level : 0));
        break;
    }
    case ArgsErase: {
        auto erase = qobject_cast<const CStreamMsgOptionCmdEraseFlash *>(&option);
        if (!erase)
            return false;
        if (erase->m_eraseFlag == EraseSector) {
            bytes.append(char(erase->m_memoryType));
            bytes.append(char(erase->m_addressHigh));
            bytes.append(char(erase->m_addressMiddle));
        } else if (erase->m_eraseFlag == EraseAll) {
            bytes.append(char(0x12));
            bytes.append(char(0x34));
        } else {
            // Neither flag: a frame without data bytes.
            bytes.clear();
        }
        break;
    }
    }
    return true;
}

} // namespace

bool CDriver::createStreamingMessage(const CanDevice::CCanDeviceAddress &address,
                                     const CStreamMsgOption *option, QVector<CCanTxMessage> &out)
{
    if (!option)
        return false;
    // Data bytes of each frame, in order.
    QList<QByteArray> frames;
    switch (option->m_messageType) {
    case CStreamMsgOption::BeginData: {
        auto begin = qobject_cast<const CStreamMsgOptionBeginData *>(option);
        if (!begin)
            return false;
        QByteArray bytes;
        bytes.append(char(0x10));
        bytes.append(char(begin->m_address >> 16));
        bytes.append(char(begin->m_address >> 8));
        bytes.append(char(begin->m_address));
        bytes.append(char(begin->m_length >> 8));
        bytes.append(char(begin->m_length));
        if (begin->m_hasChecksum) {
            bytes.append(char(begin->m_checksum >> 8));
            bytes.append(char(begin->m_checksum));
        }
        frames.append(bytes);
        break;
    }
    case CStreamMsgOption::Data: {
        auto data = qobject_cast<const CStreamMsgOptionData *>(option);
        if (!data || !data->m_data || data->m_length == 0)
            return false;
        for (quint32 pos = 0; pos < data->m_length; pos += 7) {
            QByteArray bytes(1, char(0x30));
            bytes.append(data->m_data + pos, int(qMin<quint32>(7, data->m_length - pos)));
            frames.append(bytes);
        }
        break;
    }
    case CStreamMsgOption::Command: {
        auto command = qobject_cast<const CStreamMsgOptionCommand *>(option);
        QByteArray bytes;
        if (!command || !commandBytes(*command, bytes))
            return false;
        frames.append(bytes);
        break;
    }
    case CStreamMsgOption::Tag: {
        auto tag = qobject_cast<const CStreamMsgOptionTag *>(option);
        if (!tag)
            return false;
        frames.append(QByteArray::fromRawData("\x60\x00\x60\x01", 4).mid(tag->m_tag ? 2 : 0, 2));
        break;
    }
    default:
        return false;
    }
    // Queued behind, not replacing: a block's begin, data and request frames share one CAN
    // id and key, and each of them must reach the device.
    for (const QByteArray &bytes : qAsConst(frames)) {
        CCanTxMessage frame(option->m_sendDelay, Carnit::MsgPriorityNormal, Carnit::MsgQueueBehind,
                            0);
        frame.canId = quint16(0x600 | address.canAddress());
        frame.setLength(0);
        if (!bytes.isEmpty())
            frame.setData(0, unsigned(bytes.size()),
                          reinterpret_cast<const unsigned char *>(bytes.constData()));
        out.append(frame);
    }
    return true;
}

} // namespace quorvel::RemLib::CanLib::Driver
