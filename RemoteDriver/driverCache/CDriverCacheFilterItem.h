#pragma once

#include "drovna_global.h"

#include <QString>

namespace quorvel::RemLib::RemoteDriver {

// One Filters row.
class DROVNA_EXPORT CDriverCacheFilterItem
{
public:
    CDriverCacheFilterItem() = default;
    CDriverCacheFilterItem(quint8 id, quint8 number, quint8 type, const QString &displayNameShort,
                           const QString &stateTexts, double minValue, double maxValue)
        : m_id(id)
        , m_number(number)
        , m_type(type)
        , m_displayNameShort(displayNameShort)
        , m_stateTexts(stateTexts)
        , m_minValue(minValue)
        , m_maxValue(maxValue)
    { }

    quint8 m_id = 0;
    quint8 m_number = 0;
    quint8 m_type = 0;
    QString m_displayNameShort; // "---": the slot holds no filter
    QString m_stateTexts;
    double m_minValue = 0.0;
    double m_maxValue = 0.0;
    qint32 m_textOffset = 0;
};

} // namespace quorvel::RemLib::RemoteDriver
