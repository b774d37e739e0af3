#pragma once

#include "drovna_global.h"

#include <QList>
#include <QMultiHash>
#include <QPair>
#include <QString>

namespace quorvel::RemLib::RemoteDriver {

class CDriverCache;

// Value texts of the TextsObjectValues table by text offset, read per offset on first use.
class DROVNA_EXPORT CDriverCacheTextItemList
{
public:
    using TextPair = QPair<int, QString>;

    CDriverCacheTextItemList(const CDriverCache *cache, const QString &language);
    virtual ~CDriverCacheTextItemList() = default;
    CDriverCacheTextItemList(const CDriverCacheTextItemList &) = delete;
    CDriverCacheTextItemList &operator=(const CDriverCacheTextItemList &) = delete;

    // Text of one value; empty when there is none.
    QString text(quint32 offset, int value);
    // Replaces texts by the (value, text) pairs of the offset; their count, -1 for none.
    int textList(quint32 offset, QList<TextPair> &texts);
    // Reads the texts of one offset from the language column. A language that is no
    // column of the table reads nothing.
    void textFromDb(quint32 offset);
    // Chooses the text column; cached texts of another column are dropped.
    void setLanguage(const QString &column);
    const QString &language() const { return m_language; }
    void clear() { m_texts.clear(); }

private:
    const CDriverCache *m_cache = nullptr;
    QString m_language;
    QMultiHash<quint32, TextPair> m_texts;
};

} // namespace quorvel::RemLib::RemoteDriver
