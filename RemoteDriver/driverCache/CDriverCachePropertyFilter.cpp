#include "CDriverCachePropertyFilter.h"

#include "CDriverCache.h"
#include "CFilterRecord.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QVariant>
#include <QtDebug>

namespace quorvel::RemLib::RemoteDriver {

CDriverCachePropertyFilter::CDriverCachePropertyFilter(const CDriverCache *cache)
    : m_cache(cache)
    , m_filtersByName(new QHash<QString, QStringList *>)
    , m_filterNames(new QStringList)
{ }

CDriverCachePropertyFilter::~CDriverCachePropertyFilter()
{
    clear();
    delete m_filtersByName;
    delete m_filterNames;
}

QStringList CDriverCachePropertyFilter::enumDevicePropertyFilter(quint8 level)
{
    if (m_filterNames->isEmpty())
        readFiltersFromDatabase(level);
    return *m_filterNames;
}

const QStringList *CDriverCachePropertyFilter::devicePropertyFilter(const QString &name,
                                                                    quint8 level)
{
    if (m_filterNames->isEmpty())
        readFiltersFromDatabase(level);
    return m_filtersByName->value(name);
}

void CDriverCachePropertyFilter::readFiltersFromDatabase(quint8 level)
{
    QList<CFilterRecord> records;
    {
        QSqlQuery query(CDriverCache::database());
        bool withAccess = m_cache->execQuery(
            query, QStringLiteral("SELECT FilterName,Expression,Access FROM DevicePropertyFilter"));
        if (!withAccess &&
            !m_cache->execQuery(
                query, QStringLiteral("SELECT FilterName,Expression FROM DevicePropertyFilter")))
            return;
        while (query.next()) {
            CFilterRecord record;
            record.m_filterName = query.value(0).toString();
            record.m_expression = query.value(1).toString();
            record.m_access = withAccess ? query.value(2).toInt() : 0;
            records.append(record);
        }
    }
    for (const CFilterRecord &record : qAsConst(records)) {
        if (m_filterNames->contains(record.m_filterName)) {
            qWarning("Database contains multiple entries of device property filter %s! "
                     "Skipped second one.",
                     record.m_filterName.toLocal8Bit().constData());
            continue;
        }
        if (record.m_access > level)
            continue;
        m_filterNames->append(record.m_filterName);
        m_filtersByName->insert(
            record.m_filterName,
            new QStringList(runExpression(record.m_filterName, record.m_expression)));
    }
}

QStringList CDriverCachePropertyFilter::runExpression(const QString &name,
                                                      const QString &expression) const
{
    static const QRegularExpression readOnly(QStringLiteral("^\\s*(SELECT|WITH)\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    QStringList members;
    if (!readOnly.match(expression).hasMatch()) {
        qWarning("Device property filter %s: expression is no query, not run.",
                 name.toLocal8Bit().constData());
        return members;
    }
    QSqlQuery query(CDriverCache::database());
    if (!m_cache->execQuery(query, expression))
        return members;
    while (query.next())
        members.append(query.value(0).toString());
    return members;
}

void CDriverCachePropertyFilter::clear()
{
    qDeleteAll(*m_filtersByName);
    m_filtersByName->clear();
    m_filterNames->clear();
}

} // namespace quorvel::RemLib::RemoteDriver
