#pragma once

#include "drovna_global.h"

#include <QString>

namespace quorvel::RemLib::RemoteDriver {

// One ObjectClasses row: an object class and its OCA class id.
class DROVNA_EXPORT CDriverCacheObjectClassItem
{
public:
    static constexpr int MaxClassIdLength = 16;

    CDriverCacheObjectClassItem() = default;
    // classIdText: decimal words separated by "." (at most 16 are kept).
    CDriverCacheObjectClassItem(quint8 id, const QString &classIdText, const QString &description);

    quint16 m_id = 0;
    QString m_description;
    quint8 m_ocaClassIdLength = 0;
    quint16 m_ocaClassId[MaxClassIdLength] = {};
};

} // namespace quorvel::RemLib::RemoteDriver
