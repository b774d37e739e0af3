#include "CDriverCacheObjectClassItem.h"

#include <QStringList>

namespace quorvel::RemLib::RemoteDriver {

CDriverCacheObjectClassItem::CDriverCacheObjectClassItem(quint8 id, const QString &classIdText,
                                                         const QString &description)
    : m_id(id)
    , m_description(description)
{
    const QStringList parts = classIdText.split(QLatin1Char('.'));
    m_ocaClassIdLength = quint8(qMin(parts.size(), MaxClassIdLength));
    for (int i = 0; i < m_ocaClassIdLength; ++i)
        m_ocaClassId[i] = parts.at(i).toUShort(nullptr, 10);
}

} // namespace quorvel::RemLib::RemoteDriver
