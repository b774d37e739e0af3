// Object frames: read requests, writes and the parsing of object replies.
#include "CDriver.h"

#include "CError.h"
#include "CRemoteDriver.h"

#include <QtDebug>

#include <cstring>

namespace quorvel::RemLib::CanLib::Driver {

using namespace RemoteDriver;
using Carnit::CCanRxMessage;
using Carnit::CCanTxMessage;

namespace {

// The object is not transferred over CAN (flag 0x2000).
constexpr int RemNotTransferred = -32808;
constexpr quint16 FlagNotTransferred = 0x2000;

// The object number word as sent: bits 13-15 carry the device channel of channel objects.
quint16 objectWord(const CObjectDef &def, const Speaker::CSpeakerAddress &address)
{
    const quint16 channel = def.m_maxChannel ? quint16(quint32(address.channel()) & 0x7) : 0;
    return quint16((def.m_objectNumber & 0x1FFF) | (channel << 13));
}

bool hasAll(const CObjectDef &def, quint32 bits)
{
    return (quint32(def.m_mask) & bits) == bits;
}

// Big-endian bytes of a frame as an integer of 1, 2 or 4 bytes.
QVariant readInteger(const CCanRxMessage &frame, int from, int count, bool isSigned)
{
    quint32 raw = 0;
    for (int i = 0; i < count; ++i)
        raw = raw << 8 | frame.data[from + i];
    if (count == 1)
        return isSigned ? int(qint8(raw)) : int(raw);
    if (count == 2)
        return isSigned ? int(qint16(raw)) : int(raw);
    return isSigned ? QVariant(int(raw)) : QVariant(uint(raw));
}

int errorCode(const CCanRxMessage &frame, int from)
{
    return int(frame.data[from]) << 8 | frame.data[from + 1];
}

} // namespace

int CDriver::createRequestMessage(const Speaker::CSpeakerAddress &address, const CObjectDef &def,
                                  QVector<CCanTxMessage> &out, quint16 record,
                                  const CCanTxMessage &templ) const
{
    if (!hasAll(def,
                ObjectDefObjectNumber | ObjectDefMaxChannel | ObjectDefMaxRecord | ObjectDefFlags |
                    ObjectDefLength))
        return RemInvalidParameter;
    if (def.m_flags & FlagNotTransferred)
        return RemNotTransferred;
    Carnit::MsgType type = Carnit::MsgSingle;
    determineMessageType(def, type);
    const quint16 word = objectWord(def, address);
    const unsigned char high = quint8(word >> 8);
    const unsigned char low = quint8(word);

    CCanTxMessage frame(templ);
    frame.canId = quint16(address.deviceKey() & 0x7FF);
    unsigned char bytes[8] = {};
    int length = 0;
    switch (type) {
    case Carnit::MsgSingle:
        bytes[0] = 0x01, bytes[1] = high, bytes[2] = low, length = 3;
        break;
    case Carnit::MsgSinglePieces:
        bytes[0] = 0x11, bytes[1] = high, bytes[2] = low, length = 4;
        break;
    case Carnit::MsgRecord:
        bytes[0] = 0x21, bytes[1] = high, bytes[2] = low, bytes[3] = quint8(record), length = 4;
        break;
    case Carnit::MsgRecordPieces:
        bytes[0] = 0x31, bytes[1] = high, bytes[2] = low, bytes[3] = quint8(record >> 8);
        bytes[4] = quint8(record), length = 6;
        break;
    }
    frame.setData(0, unsigned(length), bytes);
    frame.messageKey =
        CCanMessageKey::objectFrameKey(CRecord(record, word), 0, bytes[0], quint8(length));
    out.resize(1);
    out[0] = frame;
    return RemNoError;
}

int CDriver::fillSetValue(const Speaker::CSpeakerAddress &address, const CObjectDef &def,
                          const QVariant &value, QVector<CCanTxMessage> &out, quint16 record,
                          const CCanTxMessage &templ)
{
    if (!hasAll(def,
                ObjectDefMaxChannel | ObjectDefMaxRecord | ObjectDefLength |
                    ObjectDefCanSetParameter | ObjectDefCanPollParameter))
        return RemInvalidParameter;
    const int size = def.m_length;
    const bool numeric = def.isNumeric();
    // The builder has room for 1023 value bytes and integers of up to 8 bytes.
    if (size > MaxValueSize || (numeric && size > 8))
        return RemInvalidParameter;

    QVariant device(value);
    if (m_remoteDriver)
        m_remoteDriver->realToDevice(def, device);

    std::memset(m_valueBuffer, 0, size_t(size) + 1);
    if (numeric) {
        const qint64 number = device.toLongLong();
        for (int i = 0; i < size; ++i)
            m_valueBuffer[i] = quint8(quint64(number) >> (8 * (size - 1 - i)));
    } else {
        const QByteArray text = device.toByteArray();
        int count = text.indexOf('\0');
        if (count < 0)
            count = text.size();
        std::memcpy(m_valueBuffer, text.constData(), size_t(qMin(count, size)));
    }

    Carnit::MsgType type = Carnit::MsgSingle;
    determineMessageType(def, type);
    const quint16 word = objectWord(def, address);
    const quint32 recordWord = CRecord(record, word);
    CCanTxMessage base(templ);
    base.canId = quint16(address.deviceKey() & 0x7FF);
    base.holdOffMs = quint32(qMax<qint16>(def.m_canSetParameter, 0));
    base.keyMask = ~quint64(0);

    auto frameOf = [&](int headerLength, const unsigned char *header, const unsigned char *piece,
                       int pieceLength, quint16 index) {
        CCanTxMessage frame(base);
        unsigned char bytes[8] = {};
        std::memcpy(bytes, header, size_t(headerLength));
        if (piece)
            std::memcpy(bytes + headerLength, piece, size_t(pieceLength));
        const int length = headerLength + pieceLength;
        frame.setData(0, unsigned(length), bytes);
        frame.messageKey =
            CCanMessageKey::objectFrameKey(recordWord, index, bytes[0], quint8(length));
        return frame;
    };
    const bool inFrame = size == 1 || size == 2 || size == 4;
    const unsigned char high = quint8(word >> 8);
    const unsigned char low = quint8(word);

    switch (type) {
    case Carnit::MsgSingle: {
        const unsigned char header[] = { 0x02, high, low };
        if (out.isEmpty())
            out.resize(1);
        out[0] = frameOf(3, header, inFrame ? m_valueBuffer : nullptr, size, 0);
        break;
    }
    case Carnit::MsgRecord: {
        const unsigned char header[] = { 0x22, high, low, quint8(record) };
        if (out.isEmpty())
            out.resize(1);
        out[0] = frameOf(4, header, inFrame ? m_valueBuffer : nullptr, size, 0);
        break;
    }
    case Carnit::MsgSinglePieces:
    case Carnit::MsgRecordPieces: {
        const bool records = type == Carnit::MsgRecordPieces;
        const int piece = records ? 2 : 4;
        const int frames = (size + piece - 1) / piece;
        if (out.size() < frames)
            out.resize(frames);
        for (int k = 0; k < frames; ++k) {
            const int pieceLength = qMin(piece, size - k * piece);
            if (records) {
                const unsigned char header[] = { 0x32,           high,     low, quint8(record >> 8),
                                                 quint8(record), quint8(k) };
                out[k] = frameOf(6, header, m_valueBuffer + k * piece, pieceLength, quint16(k));
            } else {
                const unsigned char header[] = { 0x12, high, low, quint8(k) };
                out[k] = frameOf(4, header, m_valueBuffer + k * piece, pieceLength, quint16(k));
            }
        }
        break;
    }
    }
    return RemNoError;
}

int CDriver::parseCanRxMessage(const QVector<CCanRxMessage> &frames, QVariant &value,
                               unsigned short &record, const CObjectDef &def) const
{
    if (frames.isEmpty())
        return RemEmpty;
    if (!(def.m_mask & ObjectDefFormat))
        return RemInvalidParameter;
    const CCanRxMessage &first = frames.first();
    const int type = (first.data[0] >> 4) & 0x7;
    const bool error = first.data[0] & 0x80;
    if (type > 3) {
        qWarning("unknown messagetype %d", type);
        return error ? RemGeneralError : RemNoError;
    }
    const bool isSigned = def.m_format.startsWith(QLatin1String("%+"));

    if (type == Carnit::MsgSingle || type == Carnit::MsgRecord) {
        const int offset = type == Carnit::MsgSingle ? 3 : 4;
        if (error) {
            value = errorCode(first, offset);
            return RemGeneralError;
        }
        if (type == Carnit::MsgRecord)
            record = first.data[3];
        switch (first.length - offset) {
        case 1:
            value = readInteger(first, offset, 1, isSigned);
            break;
        case 2:
            value = readInteger(first, offset, 2, isSigned);
            break;
        case 4:
            value = readInteger(first, offset, 4, isSigned);
            break;
        default:
            break;
        }
        return RemNoError;
    }

    if (type == Carnit::MsgSinglePieces && error) {
        value = errorCode(first, 4);
        return RemGeneralError;
    }
    const bool records = type == Carnit::MsgRecordPieces;
    const int piece = records ? 2 : 4;
    const int header = records ? 6 : 4;
    const int indexByte = records ? 5 : 3;
    if (records)
        record = quint16(first.data[3] << 8 | first.data[4]);
    QByteArray buffer(piece * frames.size(), '\0');
    bool badIndex = false;
    for (const CCanRxMessage &frame : frames) {
        const int index = frame.data[indexByte];
        // A piece outside the reply is dropped; the reply then counts as failed.
        if (index >= frames.size()) {
            badIndex = true;
            continue;
        }
        const int count = qBound(0, int(frame.length) - header, piece);
        std::memcpy(buffer.data() + index * piece, frame.data + header, size_t(count));
    }
    if ((def.m_mask & ObjectDefFlags) && (def.m_flags & PropertyDeviceText)) {
        QByteArray text = buffer;
        text.append('\0');
        CRemoteDriver::parseKirtAscii(text.data(), value);
    } else {
        value = buffer;
    }
    return (error || badIndex) ? RemGeneralError : RemNoError;
}

} // namespace quorvel::RemLib::CanLib::Driver
