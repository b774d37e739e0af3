#pragma once

#include "dataTypes/KeyType.h"
#include "strund_global.h"

#include <QByteArray>
#include <QString>

#include <cstring>

class QDataStream;

namespace quorvel::CoreLib::DataTypes {

// The 70-byte data block of a key, host byte order, no gaps. Bytes a kind does not use
// stay zero, so equality and hashing work on the raw bytes.
class STRUND_EXPORT CKeyData
{
public:
    static constexpr int Size = 70;
    static constexpr int TypeOffset = 0;
    static constexpr int FirstIdOffset = 4;
    static constexpr int ChannelOffset = 12;
    static constexpr int RecordOffset = 16;
    static constexpr int NameOffset = 20;
    static constexpr int NameSize = 50;

    static const QString m_typeId;
    static const int m_streamVersion;

    CKeyData();

    void clear();
    bool operator==(const CKeyData &other) const;
    bool operator!=(const CKeyData &other) const { return !(*this == other); }

    KeyType type() const { return KeyType(value<quint32>(TypeOffset)); }
    void setType(KeyType type) { setValue<quint32>(TypeOffset, quint32(type)); }

    QByteArray toByteArray() const;
    const char *constData() const { return m_bytes; }

    template<typename T> T value(int offset) const
    {
        T result;
        std::memcpy(&result, m_bytes + offset, sizeof(T));
        return result;
    }
    template<typename T> void setValue(int offset, T value)
    {
        std::memcpy(m_bytes + offset, &value, sizeof(T));
    }
    // Copies width bytes of other's block at sourceOffset to targetOffset of this one.
    void copyBytes(int targetOffset, const CKeyData &other, int sourceOffset, int width);

    // Name field: Latin-1 bytes, zero padded; a name of NameSize bytes has no terminator.
    int nameLength() const
    {
        const void *end = std::memchr(m_bytes + NameOffset, 0, NameSize);
        return end ? int(static_cast<const char *>(end) - (m_bytes + NameOffset)) : NameSize;
    }
    // A name read again on the same thread shares the text made at its first read.
    QString name() const;
    // The same bytes in place: valid while this block lives and its name is unchanged.
    QLatin1String nameLatin1() const { return QLatin1String(m_bytes + NameOffset, nameLength()); }
    void setName(const QString &text);
    // Takes other's name bytes up to its first zero byte.
    void copyName(const CKeyData &other);

    void serializeBinary(QDataStream &stream, bool read);

private:
    char m_bytes[Size];
};

} // namespace quorvel::CoreLib::DataTypes
