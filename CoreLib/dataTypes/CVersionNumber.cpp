#include "CVersionNumber.h"

#include <QStringList>

namespace quorvel::CoreLib::DataTypes {

namespace {

quint32 pack(quint8 major, quint8 minor, quint16 bugfix)
{
    return (quint32(major) << 24) | (quint32(minor) << 16) | bugfix;
}

} // namespace

CVersionNumber::CVersionNumber(quint8 major, quint8 minor, quint16 bugfix)
    : m_value(pack(major, minor, bugfix))
{ }

CVersionNumber::CVersionNumber(const QString &text)
{
    fromString(text);
}

void CVersionNumber::fromString(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    // A part that is not a number counts as 0; only the low bits of each part are kept.
    const auto part = [&parts](int index) {
        return index < parts.size() ? parts.at(index).toInt() : 0;
    };
    m_value = pack(quint8(part(0)), quint8(part(1)), quint16(part(2)));
}

QString CVersionNumber::toString() const
{
    return QStringLiteral("%1.%2.%3")
        .arg(major())
        .arg(minor(), 2, 10, QLatin1Char('0'))
        .arg(bugfix(), 2, 10, QLatin1Char('0'));
}

void CVersionNumber::setMajor(quint8 major)
{
    m_value = pack(major, minor(), bugfix());
}

void CVersionNumber::setMinor(quint8 minor)
{
    m_value = pack(major(), minor, bugfix());
}

void CVersionNumber::setBugfix(quint16 bugfix)
{
    m_value = pack(major(), minor(), bugfix);
}

} // namespace quorvel::CoreLib::DataTypes
