#include "CKeyData.h"

#include <QDataStream>

namespace quorvel::CoreLib::DataTypes {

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
    return QString::fromLatin1(m_bytes + NameOffset, nameLength());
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
