#include "COcaClassId.h"

#include <QStringList>

#include <algorithm>

namespace quorvel::RemLib::OcaLib {

COcaClassId::COcaClassId(unsigned short count, const unsigned short *fields)
    : m_count(std::min<unsigned short>(count, MaxFields))
{
    std::copy(fields, fields + m_count, m_fields.begin());
}

COcaClassId::COcaClassId(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    m_count = static_cast<unsigned short>(std::min<int>(parts.size(), MaxFields));
    for (int i = 0; i < m_count; ++i) {
        bool ok = false;
        const short value = parts.at(i).toShort(&ok);
        m_fields[std::size_t(i)] = ok ? static_cast<unsigned short>(value) : 0;
    }
}

COcaClassId COcaClassId::fromString(const QString &text)
{
    return COcaClassId(text);
}

QString COcaClassId::toString() const
{
    QStringList parts;
    for (int i = 0; i < m_count; ++i) {
        parts << QString::number(m_fields[std::size_t(i)]);
    }
    return parts.join(QLatin1Char('.'));
}

} // namespace quorvel::RemLib::OcaLib
