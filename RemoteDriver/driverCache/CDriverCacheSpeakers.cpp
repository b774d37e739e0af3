// Loudspeakers, the speakers each GUID drives, and filter names.
#include "CDriverCache.h"

#include "CDriverCacheKeyFilter.h"
#include "CError.h"

#include <QSqlQuery>

#include <cmath>

namespace quorvel::RemLib::RemoteDriver {

using CoreLib::DataTypes::CDeviceGuid;

namespace {

QString guidText(quint32 guid)
{
    return QStringLiteral("%1").arg(guid, 8, 16, QLatin1Char('0')).toUpper();
}

// A filter range is stored as whole numbers: fractions are rounded to the nearest.
double roundedValue(const QVariant &value)
{
    const double number = std::round(value.toDouble());
    return std::isfinite(number) ? number : 0.0;
}

} // namespace

void CDriverCache::fillSpeakerList()
{
    QSqlQuery classes(database());
    if (execQuery(classes,
                  QStringLiteral("SELECT Class,Name,Type,Ways,WayNames FROM SpeakerClasses"))) {
        while (classes.next()) {
            m_speakerItems->addClassItem(new CDriverCacheSpeakerClassItem(
                quint8(classes.value(0).toUInt()), classes.value(1).toString(),
                classes.value(2).toString(), quint8(classes.value(3).toUInt()),
                classes.value(4).toString()));
        }
    }

    QSqlQuery speakers(database());
    if (!execQuery(speakers,
                   QStringLiteral("SELECT SpeakerId, Name, Class, Rib, "
                                  "DisplayNameShort, SortOrder, StavikMaxCount, "
                                  "Access, TvActive FROM Speakers")))
        return;
    while (speakers.next()) {
        CoreLib::DataTypes::CSpeakerClass speakerClass;
        if (const CDriverCacheSpeakerClassItem *item =
                m_speakerItems->classItem(quint8(speakers.value(2).toInt())))
            item->toSpeakerClass(speakerClass);
        const int access = speakers.value(7).toInt();
        if (access > m_guidSupportedLevel)
            continue;
        auto *def = new CSpeakerDef;
        def->m_speakerId = quint16(speakers.value(0).toInt());
        def->m_name = speakers.value(1).toString();
        def->m_speakerClass = speakerClass;
        def->m_rib = speakers.value(3).toInt();
        def->m_displayNameShort = speakers.value(4).toString();
        def->m_sortOrder = speakers.value(5).toInt();
        def->m_stavikMaxCount = speakers.value(6).toInt();
        def->m_access = access;
        def->setIsTVSetup(speakers.value(8).toInt() != 0);
        m_speakerItems->addSpeakerItem(def);
    }
}

void CDriverCache::fillGuidSpeakerList(const CDeviceGuid &guid) const
{
    QSqlQuery query(database());
    const bool ok = execQuery(
        query,
        QStringLiteral("SELECT DISTINCT Speakers.SpeakerId from Speakers,GuidsSpeakersFilters "
                       "where GuidsSpeakersFilters.GUID = ? AND "
                       "Speakers.SpeakerId=GuidsSpeakersFilters.SpeakerId AND "
                       "Speakers.Access <= ?"),
        { guidText(guid.value()), int(m_guidSupportedLevel) });
    QList<quint16> supported;
    while (ok && query.next()) {
        const quint16 id = quint16(query.value(0).toInt());
        supported.append(id);
        m_speakerItems->addSupported(guid.value(), id);
    }
    const QList<quint16> known = m_speakerItems->speakerIds();
    for (quint16 id : known) {
        if (!supported.contains(id))
            m_speakerItems->addUnsupported(guid.value(), id);
    }
}

bool CDriverCache::isSpeakerSupportedByDevice(quint16 speakerId, const CDeviceGuid &guid) const
{
    int supported = m_speakerItems->isSpeakerSupportedByDevice(speakerId, guid);
    if (supported == -1) {
        fillGuidSpeakerList(guid);
        supported = m_speakerItems->isSpeakerSupportedByDevice(speakerId, guid);
    }
    return supported == 1;
}

namespace {

// Asks the list; when it has nothing for a known GUID, loads that GUID and asks again.
template<typename Ask>
int withGuidReload(const CDriverCache &cache, const CDeviceGuid &guid, Ask ask)
{
    const int result = ask();
    if (result == 0 || !cache.guidItems()->isKnownGuid(guid))
        return result;
    cache.fillGuidSpeakerList(guid);
    return ask();
}

} // namespace

int CDriverCache::listSpeakersForDevice(const CDeviceGuid &guid, QList<quint16> &ids) const
{
    return withGuidReload(*this, guid,
                          [&] { return m_speakerItems->listSpeakersForDevice(guid, ids); });
}

int CDriverCache::listSpeakersForDevice(const CDeviceGuid &guid, QList<quint16> &ids,
                                        SpeakerTypes types, OutputMode pairMode) const
{
    return withGuidReload(*this, guid, [&] {
        return m_speakerItems->listSpeakersForDevice(guid, ids, types, pairMode);
    });
}

int CDriverCache::listSpeakersForDevice(const CDeviceGuid &guid,
                                        QList<QPair<quint16, QString>> &speakers) const
{
    return withGuidReload(*this, guid,
                          [&] { return m_speakerItems->listSpeakersForDevice(guid, speakers); });
}

int CDriverCache::speakerDef(quint16 speakerId, QList<CSpeakerDef> &defs,
                             SpeakerDefMasks mask) const
{
    return m_speakerItems->speakerDef(speakerId, defs, mask);
}

QString CDriverCache::filterName(const CDriverCacheKeyFilter &key) const
{
    QString name;
    if (m_filterItems->filterName(key, name))
        return name;
    return filterNameFromDatabase(key);
}

QString CDriverCache::filterName(const CDeviceGuid &guid, quint16 speakerId,
                                 quint8 filterNumber) const
{
    return filterName(CDriverCacheKeyFilter(guid, speakerId, filterNumber));
}

QString CDriverCache::filterName(const QString &guidText, quint16 speakerId,
                                 quint8 filterNumber) const
{
    return filterName(CDriverCacheKeyFilter(guidText, speakerId, filterNumber));
}

QString CDriverCache::filterNameFromDatabase(const CDriverCacheKeyFilter &key) const
{
    QSqlQuery rows(database());
    if (!execQuery(rows,
                   QStringLiteral("SELECT FilterId FROM GuidsSpeakersFilters WHERE GUID = ? AND "
                                  "SpeakerId = ?"),
                   { key.m_guidString, int(key.m_speakerId) }))
        return QString();
    while (rows.next()) {
        const int filterId = rows.value(0).toInt();
        if (filterId / 10 != key.m_filterNumber)
            continue;
        if (filterId < 0)
            return QString();
        QSqlQuery filter(database());
        if (!execQuery(filter,
                       QStringLiteral("SELECT Id, Number, Type, Min, Max, DisplayNameShort,"
                                      "TextOffset, StateTexts FROM Filters WHERE Id = ?"),
                       { filterId }) ||
            !filter.next())
            return QString();
        auto *item = new CDriverCacheFilterItem(
            quint8(filter.value(0).toUInt()), quint8(filter.value(1).toInt()),
            quint8(filter.value(2).toInt()), filter.value(5).toString(), filter.value(7).toString(),
            roundedValue(filter.value(3)), roundedValue(filter.value(4)));
        item->m_textOffset = filter.value(6).toInt();
        const QString name = item->m_displayNameShort;
        m_filterItems->addFilterItem(&key, item);
        return name;
    }
    return QString();
}

} // namespace quorvel::RemLib::RemoteDriver
