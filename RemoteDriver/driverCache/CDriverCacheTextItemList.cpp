#include "CDriverCacheTextItemList.h"

#include "CDriverCache.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>

namespace quorvel::RemLib::RemoteDriver {

namespace {

const QString TableName = QStringLiteral("TextsObjectValues");

} // namespace

CDriverCacheTextItemList::CDriverCacheTextItemList(const CDriverCache *cache,
                                                   const QString &language)
    : m_cache(cache)
    , m_language(language)
{ }

QString CDriverCacheTextItemList::text(quint32 offset, int value)
{
    if (!m_texts.contains(offset))
        textFromDb(offset);
    for (auto it = m_texts.constFind(offset); it != m_texts.constEnd() && it.key() == offset;
         ++it) {
        if (it.value().first == value)
            return it.value().second;
    }
    return QString();
}

int CDriverCacheTextItemList::textList(quint32 offset, QList<TextPair> &texts)
{
    if (!m_texts.contains(offset))
        textFromDb(offset);
    texts = m_texts.values(offset);
    return texts.isEmpty() ? -1 : texts.size();
}

void CDriverCacheTextItemList::textFromDb(quint32 offset)
{
    QSqlDatabase db = CDriverCache::database();
    if (!db.isOpen() || !db.record(TableName).contains(m_language))
        return;
    const QString column = db.driver()->escapeIdentifier(m_language, QSqlDriver::FieldName);
    QSqlQuery query(db);
    if (!m_cache->execQuery(query,
                            QStringLiteral("SELECT Value,%1 FROM TextsObjectValues "
                                           "WHERE TextOffset = ?")
                                .arg(column),
                            { offset }))
        return;
    while (query.next())
        m_texts.insert(offset, TextPair(query.value(0).toInt(), query.value(1).toString()));
}

void CDriverCacheTextItemList::setLanguage(const QString &column)
{
    if (column == m_language)
        return;
    m_language = column;
    m_texts.clear();
}

} // namespace quorvel::RemLib::RemoteDriver
