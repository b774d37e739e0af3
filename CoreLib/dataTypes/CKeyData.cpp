#include "CKeyData.h"

#include <QDataStream>

#include <memory>

namespace quorvel::CoreLib::DataTypes {

namespace {

// The texts of the names read on one thread, by their bytes. Keys name a few hundred
// properties (the drivers' names), read again and again: a name read again shares the text
// made the first time instead of making it anew. The table never replaces an entry; once it
// is three quarters full, further names are made anew each time.
class CNameTexts
{
public:
    QString text(const char *bytes, int length)
    {
        if (!m_slots)
            m_slots = std::make_unique<Slot[]>(kSlots);
        const quint32 hash = hashOf(bytes, length);
        // Linear probing; a free slot always ends the search (at most kLimit are taken).
        for (quint32 place = hash & kMask;; place = (place + 1) & kMask) {
            Slot &slot = m_slots[place];
            if (slot.length == 0) {
                QString made = QString::fromLatin1(bytes, length);
                if (m_used < kLimit) {
                    slot.hash = hash;
                    slot.length = length;
                    std::memcpy(slot.bytes, bytes, size_t(length));
                    slot.text = made;
                    ++m_used;
                }
                return made;
            }
            if (slot.hash == hash && slot.length == length && std::memcmp(slot.bytes, bytes, size_t(length)) == 0)
                return slot.text;
        }
    }

private:
    static constexpr quint32 kSlots = 1024;
    static constexpr quint32 kMask = kSlots - 1;
    static constexpr int kLimit = int(kSlots * 3 / 4);

    // The name's length, its first and its last eight bytes mixed (the field holds at least
    // eight bytes, zero after the name): names that share all three only probe further.
    static quint32 hashOf(const char *bytes, int length)
    {
        quint64 head = 0;
        quint64 tail = 0;
        std::memcpy(&head, bytes, sizeof head);
        if (length < 8)
            head &= (quint64(1) << (8 * length)) - 1;
        else
            std::memcpy(&tail, bytes + length - 8, sizeof tail);
        const quint64 mixed = head * 0x9E3779B97F4A7C15ull ^ (tail + quint64(length)) * 0xC2B2AE3D27D4EB4Full;
        return quint32(mixed >> 32) ^ quint32(mixed);
    }

    struct Slot
    {
        quint32 hash = 0;
        int length = 0; // 0: free (an empty name is not kept)
        char bytes[CKeyData::NameSize];
        QString text;
    };
    std::unique_ptr<Slot[]> m_slots;
    int m_used = 0;
};

} // namespace

const QString CKeyData::m_typeId = QStringLiteral("CKeyData");
const int CKeyData::m_streamVersion = 1;

CKeyData::CKeyData()
{
    clear();
}

void CKeyData::clear()
{
    std::memset(m_bytes, 0, Size);
}

bool CKeyData::operator==(const CKeyData &other) const
{
    return std::memcmp(m_bytes, other.m_bytes, Size) == 0;
}

QByteArray CKeyData::toByteArray() const
{
    return QByteArray(m_bytes, Size);
}

void CKeyData::copyBytes(int targetOffset, const CKeyData &other, int sourceOffset, int width)
{
    std::memmove(m_bytes + targetOffset, other.m_bytes + sourceOffset, size_t(width));
}

QString CKeyData::name() const
{
    const int length = nameLength();
    if (length == 0)
        return QString::fromLatin1(m_bytes + NameOffset, 0);
    thread_local CNameTexts texts;
    return texts.text(m_bytes + NameOffset, length);
}

void CKeyData::setName(const QString &text)
{
    char *field = m_bytes + NameOffset;
    std::memset(field, 0, NameSize);
    const int count = qMin(text.size(), NameSize);
    for (int i = 0; i < count; ++i) {
        const ushort unit = text.at(i).unicode();
        field[i] = char(unit > 0xFF ? '?' : unit);
    }
}

void CKeyData::copyName(const CKeyData &other)
{
    const int length = other.nameLength();
    std::memset(m_bytes + NameOffset, 0, NameSize);
    copyBytes(NameOffset, other, NameOffset, length);
}

void CKeyData::serializeBinary(QDataStream &stream, bool read)
{
    if (!read) {
        stream << m_typeId << qint32(m_streamVersion) << qint16(quint16(value<quint32>(TypeOffset)))
               << value<qint64>(FirstIdOffset) << value<qint32>(ChannelOffset)
               << value<qint32>(RecordOffset);
        stream.writeRawData(m_bytes + NameOffset, NameSize);
        return;
    }

    QString typeId;
    stream >> typeId;
    if (typeId != m_typeId)
        return;
    qint32 version = 0;
    stream >> version;
    if (version == 0)
        return;

    qint16 kind = 0;
    qint64 firstId = 0;
    qint32 channel = 0;
    qint32 record = 0;
    char name[NameSize] = {};
    stream >> kind >> firstId >> channel >> record;
    stream.readRawData(name, NameSize);

    setValue<quint32>(TypeOffset, quint16(kind));
    setValue(FirstIdOffset, firstId);
    setValue(ChannelOffset, channel);
    setValue(RecordOffset, record);
    std::memcpy(m_bytes + NameOffset, name, NameSize);
}

} // namespace quorvel::CoreLib::DataTypes
