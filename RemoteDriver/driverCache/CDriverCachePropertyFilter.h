#pragma once

#include "drovna_global.h"

#include <QHash>
#include <QStringList>

namespace quorvel::RemLib::RemoteDriver {

class CDriverCache;

// Device property filters: named lists of property names, each selected by a stored query.
// Read on first use at the given access level and kept until cleared.
class DROVNA_EXPORT CDriverCachePropertyFilter
{
public:
    explicit CDriverCachePropertyFilter(const CDriverCache *cache);
    virtual ~CDriverCachePropertyFilter();
    CDriverCachePropertyFilter(const CDriverCachePropertyFilter &) = delete;
    CDriverCachePropertyFilter &operator=(const CDriverCachePropertyFilter &) = delete;

    QStringList enumDevicePropertyFilter(quint8 level);
    // Members of the filter; null when there is none.
    const QStringList *devicePropertyFilter(const QString &name, quint8 level);
    void readFiltersFromDatabase(quint8 level);
    void clear();

private:
    // Runs a stored query that only reads; its first column gives the members.
    QStringList runExpression(const QString &name, const QString &expression) const;

    const CDriverCache *m_cache = nullptr;
    QHash<QString, QStringList *> *m_filtersByName = nullptr; // owns the lists
    QStringList *m_filterNames = nullptr;
};

} // namespace quorvel::RemLib::RemoteDriver
