// The simulated amplifier: device side of idents, objects, commands and the loader.
#include "SimulatedCanAmp.h"

namespace quorvel::Testing {

namespace {
constexpr quint32 ChecksumWindowStart = 0xFFFF50;
constexpr quint32 ChecksumWindowEnd = 0xFFFF53;
constexpr quint32 SectorSize = 0x10000;

quint16 sum16(const QByteArray &bytes)
{
    quint16 sum = 0;
    for (const char c : bytes)
        sum = quint16(sum + quint8(c));
    return sum;
}

QByteArray dataOf(const CanFrame &frame)
{
    return QByteArray(reinterpret_cast<const char *>(frame.data.data()), frame.length);
}
} // namespace

SimulatedCanAmp::SimulatedCanAmp()
    : SimulatedCanAmp(Config())
{ }

SimulatedCanAmp::SimulatedCanAmp(const Config &config)
    : m_config(config)
{ }

SimulatedCanAmp::~SimulatedCanAmp()
{
    detach();
}

void SimulatedCanAmp::setObject(quint16 number, const ObjectEntry &entry)
{
    m_objects.insert(number, entry);
}

const SimulatedCanAmp::ObjectEntry *SimulatedCanAmp::object(quint16 number) const
{
    auto it = m_objects.constFind(number);
    return it == m_objects.cend() ? nullptr : &it.value();
}

QByteArray SimulatedCanAmp::readFlash(quint32 address, int count) const
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes.append(char(m_flash.value(address + quint32(i), 0xFF)));
    return bytes;
}

void SimulatedCanAmp::programFlash(quint32 address, const QByteArray &bytes)
{
    for (int i = 0; i < bytes.size(); ++i)
        m_flash.insert(address + quint32(i), quint8(bytes[i]));
}

CanFrame SimulatedCanAmp::reply(int messageClass, const QByteArray &bytes) const
{
    CanFrame frame;
    frame.id = quint16(messageClass << 9 | canAddress());
    frame.length = quint8(qMin(8, bytes.size()));
    for (int i = 0; i < frame.length; ++i)
        frame.data[size_t(i)] = quint8(bytes[i]);
    return frame;
}

CanFrame SimulatedCanAmp::reply(int messageClass, std::initializer_list<quint8> bytes) const
{
    QByteArray data;
    for (const quint8 b : bytes)
        data.append(char(b));
    return reply(messageClass, data);
}

bool SimulatedCanAmp::addressedToMe(quint16 canId) const
{
    const quint16 address = canId & 0x1FF;
    return address == canAddress() || address == quint16(m_config.deviceClass << 6);
}

QList<CanFrame> SimulatedCanAmp::receive(const CanFrame &frame)
{
    m_transcript.append({ VirtualCanBus::now(), true, frame });
    if (m_faults.silent || frame.length == 0 || !addressedToMe(frame.id))
        return {};
    // Requests come in class 0 or 1: bit 9 is the number of the master that sent them (the
    // application's recommended secondary master sets it); answers go out in class 2 to both.
    const int messageClass = frame.id >> 9;
    QList<CanFrame> out;
    if (messageClass == 0 || messageClass == 1)
        out = (frame.data[0] & 0x3) == 0 ? handleCommand(frame) : handleObject(frame);
    else if (messageClass == 3)
        out = handleStream(frame);
    if (m_faults.duplicateAnswers) {
        const QList<CanFrame> once = out;
        out += once;
    }
    for (const CanFrame &answer : qAsConst(out))
        m_transcript.append({ VirtualCanBus::now(), false, answer });
    return out;
}

QList<CanFrame> SimulatedCanAmp::handleCommand(const CanFrame &frame)
{
    const quint8 b0 = frame.data[0];
    if (b0 == 0x00 && frame.length >= 2 && frame.data[1] == 0x01) {
        const quint32 g = m_config.guid;
        return { reply(2,
                       { 0x00, quint8(g >> 24), quint8(g >> 16), quint8(g >> 8), quint8(g),
                         m_config.info, m_config.random1, m_config.random2 }) };
    }
    if (b0 == 0x50) {
        if (frame.length >= 2)
            m_config.loginLevel = frame.data[1];
        return { reply(2, { 0x50, m_config.loginLevel }) };
    }
    if (b0 == 0x40 && frame.length >= 5) {
        bool match = false;
        if (frame.length == 5)
            match = frame.data[3] == m_config.random1 && frame.data[4] == m_config.random2;
        else if (frame.length == 8)
            match = dataOf(frame).mid(3, 5) == m_config.serial.right(5).toLatin1();
        if (match) {
            m_config.deviceClass = frame.data[1] & 0x7;
            m_config.id = frame.data[2] & 0x3F;
        }
    }
    // Clock, presets, reset, wink and alarm level act on an amplifier built from a model;
    // others take them silently.
    return m_model ? handleDeviceCommand(frame) : QList<CanFrame>();
}

QList<CanFrame> SimulatedCanAmp::handleObject(const CanFrame &frame)
{
    const int type = (frame.data[0] >> 4) & 0x7;
    if (type > 3)
        return {};
    if ((frame.data[0] & 0x3) == 2)
        return writeObject(frame, type);
    const quint16 number = quint16(frame.data[1] << 8 | frame.data[2]);
    quint16 record = 0;
    if (type == 2)
        record = frame.data[3];
    else if (type == 3)
        record = quint16(frame.data[3] << 8 | frame.data[4]);
    return readObject(number, type, record);
}

QList<CanFrame> SimulatedCanAmp::readObject(quint16 number, int type, quint16 record,
                                            bool plain)
{
    const quint8 hi = quint8(number >> 8);
    const quint8 lo = quint8(number);
    const ObjectEntry *entry = object(number);
    const quint16 code = entry && entry->errorCode ? entry->errorCode : 0x0001;
    if (!entry || entry->errorCode || record >= entry->records)
        return { errorReply(type, 1, number, record, code) };
    if (entry->garble && !plain)
        return garbled(*entry, type, record, readObject(number, type, record, true));
    const QByteArray value = entry->values.value(record).leftJustified(entry->size, '\0', true);
    if (type == 0 || type == 2) {
        QByteArray bytes;
        bytes.append(char(type << 4 | 1)).append(char(hi)).append(char(lo));
        if (type == 2)
            bytes.append(char(record));
        bytes.append(value);
        return { reply(2, bytes) };
    }
    const int piece = type == 1 ? 4 : 2;
    const int frames = (value.size() + piece - 1) / piece;
    QList<CanFrame> out;
    // Pieces 1 .. n-1 first: the piece with index 0 completes the value.
    for (int n = 1; n <= frames; ++n) {
        const int k = n % frames;
        QByteArray bytes;
        bytes.append(char(type << 4 | 1)).append(char(hi)).append(char(lo));
        if (type == 3)
            bytes.append(char(record >> 8)).append(char(record));
        bytes.append(char(k)).append(value.mid(k * piece, piece));
        out.append(reply(2, bytes));
    }
    return out;
}

QList<CanFrame> SimulatedCanAmp::writeObject(const CanFrame &frame, int type)
{
    const quint16 number = quint16(frame.data[1] << 8 | frame.data[2]);
    const quint8 hi = frame.data[1];
    const quint8 lo = frame.data[2];
    auto it = m_objects.find(number);
    if (it == m_objects.end() || it->errorCode || it->writeErrorCode) {
        const quint16 record = type == 2
            ? frame.data[3]
            : (type == 3 ? quint16(frame.data[3] << 8 | frame.data[4]) : 0);
        const bool firstPiece = (type != 1 && type != 3) || frame.data[type == 3 ? 5 : 3] == 0;
        if (it != m_objects.end() && firstPiece)
            ++it->refusedWrites;
        return { errorReply(type, 2, number, record,
                            it == m_objects.end() ? 0x0001
                                                  : (it->errorCode ? it->errorCode : it->writeErrorCode)) };
    }
    ObjectEntry &entry = *it;
    const QByteArray data = dataOf(frame);
    const auto store = [&entry](quint16 record, const QByteArray &value) {
        while (entry.values.size() <= record)
            entry.values.append(QByteArray(entry.size, '\0'));
        entry.values[record] = value.leftJustified(entry.size, '\0', true);
    };
    if (type == 0 || type == 2) {
        const quint16 record = type == 2 ? frame.data[3] : 0;
        store(record, data.mid(type == 2 ? 4 : 3));
        return { reply(2, { quint8(type << 4 | 2), hi, lo }) };
    }
    const quint16 record = type == 3 ? quint16(frame.data[3] << 8 | frame.data[4]) : 0;
    const int index = frame.data[type == 3 ? 5 : 3];
    const int piece = type == 1 ? 4 : 2;
    const quint32 pieceKey = quint32(number) << 16 | record;
    QMap<int, QByteArray> &pieces = m_writePieces[pieceKey];
    pieces.insert(index, data.mid(type == 3 ? 6 : 4));
    const int expected = (entry.size + piece - 1) / piece;
    if (pieces.size() < expected)
        return {};
    QByteArray value(expected * piece, '\0');
    for (auto p = pieces.cbegin(); p != pieces.cend(); ++p) {
        if (p.key() < expected)
            value.replace(p.key() * piece, p.value().size(), p.value());
    }
    m_writePieces.remove(pieceKey);
    store(record, value.left(entry.size));
    return { reply(2, { quint8(type << 4 | 2), hi, lo }) };
}

CanFrame SimulatedCanAmp::errorReply(int type, int kind, quint16 number, quint16 record,
                                     quint16 code) const
{
    // The code sits at bytes 3-4 (type 0), 4-5 (types 1 and 2) or 6-7 (type 3).
    QByteArray bytes;
    bytes.append(char(0x80 | type << 4 | kind)).append(char(number >> 8)).append(char(number));
    if (type == 2)
        bytes.append(char(record));
    else if (type == 3)
        bytes.append(char(record >> 8)).append(char(record)).append(char(0));
    else if (type == 1)
        bytes.append(char(0));
    bytes.append(char(code >> 8)).append(char(code));
    return reply(2, bytes);
}

CanFrame SimulatedCanAmp::streamResponse(qint16 status, int checksum) const
{
    if (m_faults.streamStatus != 0)
        status = m_faults.streamStatus;
    const quint16 s = quint16(status);
    if (checksum < 0)
        return reply(3, { 0x90, quint8(s >> 8), quint8(s) });
    const quint16 c = quint16(checksum + (m_faults.wrongChecksum ? 1 : 0));
    return reply(3, { 0x90, quint8(s >> 8), quint8(s), quint8(c >> 8), quint8(c) });
}

quint16 SimulatedCanAmp::regionSum() const
{
    // Sum of the region outside the checksum window; erased bytes count 0xFF.
    quint32 regionSize = 0;
    switch (m_config.hardwareType) {
    case 3:
    case 6:
        regionSize = 0x70000;
        break;
    case 4:
        regionSize = 0x80000;
        break;
    default:
        return 0;
    }
    const quint32 start = 0x1000000 - regionSize;
    quint16 sum = 0;
    for (quint32 a = start; a < 0x1000000; ++a) {
        if (a >= ChecksumWindowStart && a <= ChecksumWindowEnd)
            continue;
        sum = quint16(sum + m_flash.value(a, 0xFF));
    }
    return sum;
}

qint16 SimulatedCanAmp::checkChecksum() const
{
    // The region's sum against the word stored at the window's start.
    if (m_config.hardwareType != 3 && m_config.hardwareType != 4 && m_config.hardwareType != 6)
        return -100;
    const quint16 sum = regionSum();
    const QByteArray stored = readFlash(ChecksumWindowStart, 2);
    const quint16 expected = quint16(quint8(stored[0]) << 8 | quint8(stored[1]));
    return sum == expected ? 0 : -104;
}

QList<CanFrame> SimulatedCanAmp::handleStream(const CanFrame &frame)
{
    const quint8 b0 = frame.data[0];
    const QByteArray data = dataOf(frame);
    if ((b0 & 0x70) == 0x70 && frame.length == 1) {
        return { reply(2,
                       { 0x70, m_config.loaderType, m_config.loaderVersion, m_config.hardwareType,
                         m_config.bufferBlocks }) };
    }
    if (b0 == 0x10 && frame.length >= 6) {
        m_streamAddress =
            quint32(frame.data[1]) << 16 | quint32(frame.data[2]) << 8 | frame.data[3];
        m_streamLength = quint16(frame.data[4] << 8 | frame.data[5]);
        m_streamBuffer.clear();
        return {};
    }
    if (b0 == 0x30) {
        m_streamBuffer.append(data.mid(1));
        return {};
    }
    if (b0 == 0x60 && frame.length >= 2) {
        m_tagged = frame.data[1] != 0;
        return {};
    }
    if (b0 != 0x50 || frame.length < 2)
        return {};
    switch (frame.data[1]) {
    case 'W': {
        const QByteArray block = m_streamBuffer.left(m_streamLength);
        if (block.size() < m_streamLength)
            return { streamResponse(-101, sum16(block)) };
        for (int i = 0; i < block.size(); ++i) {
            if (m_flash.contains(m_streamAddress + quint32(i)))
                return { streamResponse(-103, sum16(block)) };
        }
        programFlash(m_streamAddress, block);
        return { streamResponse(0, sum16(block)) };
    }
    case 'R': {
        const QByteArray block = readFlash(m_streamAddress, m_streamLength);
        QList<CanFrame> out;
        for (int pos = 0; pos < block.size(); pos += 7)
            out.append(reply(3, QByteArray(1, char(0x30)) + block.mid(pos, 7)));
        out.append(streamResponse(0, sum16(block)));
        return out;
    }
    case 'E': {
        if (frame.length == 4 && frame.data[2] == 0x12 && frame.data[3] == 0x34) {
            m_flash.clear();
        } else if (frame.length == 5) {
            const quint32 base = quint32(frame.data[3]) << 16 | quint32(frame.data[4]) << 8;
            for (quint32 a = base; a < base + SectorSize; ++a)
                m_flash.remove(a);
        } else {
            return { streamResponse(-100) };
        }
        return { streamResponse(0) };
    }
    case 'S':
        m_config.loaderType = 66;
        return { streamResponse(0) };
    case 'B':
        m_config.loaderType = 0;
        return { streamResponse(0) };
    case 'D':
        return { streamResponse(0) };
    case 'C':
        if (m_config.checksumInReply) {
            const int window = int(ChecksumWindowEnd - ChecksumWindowStart + 1);
            return { streamResponse(0, quint16(regionSum() + window * 0xFF)) };
        }
        return { streamResponse(checkChecksum()) };
    case 'L':
        if (frame.length >= 3)
            m_config.loginLevel = frame.data[2];
        return { streamResponse(0) };
    default:
        return { streamResponse(-100) };
    }
}

void SimulatedCanAmp::attach(const QString &bus)
{
    detach();
    m_node = VirtualCanBus::attachNode(bus,
                                       QStringLiteral("amp %1.%2")
                                           .arg(m_config.deviceClass)
                                           .arg(m_config.id, 2, 10, QLatin1Char('0')));
}

void SimulatedCanAmp::detach()
{
    if (m_node >= 0)
        VirtualCanBus::detachNode(m_node);
    m_node = -1;
}

void SimulatedCanAmp::pump()
{
    if (m_node < 0)
        return;
    const qint64 now = VirtualCanBus::now();
    for (const CanBusRecord &record : VirtualCanBus::take(m_node)) {
        for (const CanFrame &answer : receive(record.frame))
            m_outbox.append({ qMax(now + m_faults.delayMs, m_faults.stallUntil), answer });
    }
    while (!m_outbox.isEmpty() && m_outbox.first().first <= now) {
        VirtualCanBus::send(m_node, m_outbox.takeFirst().second);
    }
}

} // namespace quorvel::Testing
