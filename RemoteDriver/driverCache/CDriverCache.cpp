#include "CDriverCache.h"

#include "CControlFunctionInfo.h"
#include "CDriverCacheKeyName.h"
#include "CDriverCacheKeyObject.h"
#include "CError.h"
#include "DriverFunctions.h"
#include "deviceInfo/CDeviceInfoHolma.h"
#include "deviceInfo/CDeviceInfoKelo.h"
#include "deviceInfo/CDeviceInfoMirra.h"
#include "deviceInfo/CDeviceInfoPessa.h"
#include "deviceInfo/CDeviceInfoTovan.h"
#include "deviceInfo/CDeviceInfoUlvo.h"
#include "deviceInfo/CDeviceInfoVantor.h"
#include "deviceInfo/CDeviceInfoWendo.h"

#include "dataTypes/CMemoryException.h"
#include "dataTypes/CoreLibFunctions.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <cmath>
#include <new>

namespace quorvel::RemLib::RemoteDriver {

using CoreLib::DataTypes::CDeviceGuid;

const char *const CDriverCache::ConnectionName = "qvTreiber";

namespace {

const QString DefaultLanguage = QStringLiteral("TextShort_en_US");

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

CDriverCache::CDriverCache(QObject *parent)
    : QObject(parent)
    , m_versionTexts(new (std::nothrow) QStringList)
    , m_filterItems(new (std::nothrow) CDriverCacheFilterItemList)
    , m_guidItems(new (std::nothrow) CDriverCacheGuidItemList)
    , m_hardwareTypes(new (std::nothrow) QVector<QString>)
    , m_objectItems(new (std::nothrow) CDriverCacheObjectItemList)
    , m_propertyFilter(new (std::nothrow) CDriverCachePropertyFilter(this))
    , m_speakerItems(new (std::nothrow) CDriverCacheSpeakerItemList)
    , m_textItems(new (std::nothrow) CDriverCacheTextItemList(this, DefaultLanguage))
    , m_objectClasses(new (std::nothrow) CDriverCacheObjectClassItemList)
{
    m_deviceInfos.insert(QStringLiteral("Mirra"), new (std::nothrow) CDeviceInfoMirra);
    m_deviceInfos.insert(QStringLiteral("Tovan"), new (std::nothrow) CDeviceInfoTovan);
    m_deviceInfos.insert(QStringLiteral("Kelo"), new (std::nothrow) CDeviceInfoKelo);
    m_deviceInfos.insert(QStringLiteral("Holma"), new (std::nothrow) CDeviceInfoHolma);
    m_deviceInfos.insert(QStringLiteral("Pessa"), new (std::nothrow) CDeviceInfoPessa);
    m_deviceInfos.insert(QStringLiteral("Ulvo"), new (std::nothrow) CDeviceInfoUlvo);
    m_deviceInfos.insert(QStringLiteral("Wendo"), new (std::nothrow) CDeviceInfoWendo);
    m_deviceInfos.insert(QStringLiteral("Vantor"), new (std::nothrow) CDeviceInfoVantor);
    if (!m_versionTexts || !m_filterItems || !m_guidItems || !m_hardwareTypes || !m_objectItems ||
        !m_propertyFilter || !m_speakerItems || !m_textItems || !m_objectClasses ||
        m_deviceInfos.values().contains(nullptr)) {
        releaseMembers();
        throw new CoreLib::CMemoryException();
    }
}

CDriverCache::~CDriverCache()
{
    releaseMembers();
}

void CDriverCache::releaseMembers()
{
    delete m_versionTexts;
    qDeleteAll(m_deviceInfos);
    m_deviceInfos.clear();
    delete m_filterItems;
    delete m_guidItems;
    delete m_hardwareTypes;
    delete m_objectItems;
    delete m_propertyFilter;
    delete m_speakerItems;
    delete m_textItems;
    delete m_objectClasses;
    m_versionTexts = nullptr;
    m_filterItems = nullptr;
    m_guidItems = nullptr;
    m_hardwareTypes = nullptr;
    m_objectItems = nullptr;
    m_propertyFilter = nullptr;
    m_speakerItems = nullptr;
    m_textItems = nullptr;
    m_objectClasses = nullptr;
}

QSqlDatabase CDriverCache::database()
{
    return QSqlDatabase::database(QLatin1String(ConnectionName), false);
}

bool CDriverCache::execQuery(QSqlQuery &query) const
{
    ++m_queryCount;
    return query.exec();
}

bool CDriverCache::execQuery(QSqlQuery &query, const QString &statement,
                             const QVariantList &values) const
{
    if (!prepareStatement(query, statement)) {
        ++m_queryCount;
        return false;
    }
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    return execQuery(query);
}

bool CDriverCache::prepareStatement(QSqlQuery &query, const QString &statement) const
{
    // Each statement is prepared once per connection and shared with the caller's query.
    auto prepared = m_statements.constFind(statement);
    if (prepared == m_statements.constEnd()) {
        QSqlQuery fresh(database());
        fresh.setForwardOnly(true);
        if (!fresh.prepare(statement)) {
            query = fresh; // carries the error
            return false;
        }
        prepared = m_statements.insert(statement, fresh);
    }
    query = prepared.value();
    return true;
}

void CDriverCache::releaseStatements()
{
    m_statements.clear();
}

void CDriverCache::init()
{
    refill();
}

void CDriverCache::onDatabaseOpened()
{
    releaseStatements();
    refill();
}

void CDriverCache::refill()
{
    ++m_fillCount;
    clear();
    fillGuidCache();
    fillHardwaretypeCache();
    fillSpeakerList();
    fillOcaCLassIdList();
}

void CDriverCache::clear()
{
    m_objectItems->clear();
    m_guidItems->clear();
    m_hardwareTypes->clear();
    m_filterItems->clear();
    m_objectClasses->clear();
    m_speakerItems->clear();
    m_textItems->clear();
    m_propertyFilter->clear();
    m_versionTexts->clear();
}

void CDriverCache::databaseVersion(QString &major, QString &minor, QString &info)
{
    if (m_versionTexts->size() < 3) {
        QSqlQuery query(database());
        if (execQuery(query, QStringLiteral("SELECT * from Version")) && query.next()) {
            major = query.value(0).toString();
            minor = query.value(1).toString();
            info = query.value(2).toString();
        } else {
            major = QStringLiteral("0");
            minor = QStringLiteral("0");
            info = QStringLiteral("No version available.");
        }
        *m_versionTexts << major << minor << info;
    }
    major = m_versionTexts->at(0);
    minor = m_versionTexts->at(1);
    info = m_versionTexts->at(2);
}

void CDriverCache::fillGuidCache()
{
    QSqlQuery query(database());
    if (!execQuery(query,
                   QStringLiteral("SELECT Guids.GUID,Guids.DeviceType,Guids.Version,"
                                  "Guids.Access FROM Guids WHERE Guids.GUID LIKE'A7%'")))
        return;
    while (query.next()) {
        const quint32 guid = query.value(0).toString().toUInt(nullptr, 16);
        if ((guid & 0xFF) == 0xA0)
            continue;
        auto *item =
            new CDriverCacheGuidItem(guid, query.value(1).toString(), query.value(2).toString(),
                                     GuidAccess(query.value(3).toInt()));
        if (!addGuidItem(item))
            delete item;
    }
}

void CDriverCache::fillHardwaretypeCache()
{
    QSqlQuery query(database());
    if (!execQuery(query, QStringLiteral("SELECT Type,DeviceType FROM Hardwaretypes")))
        return;
    while (query.next()) {
        const quint8 type = quint8(query.value(0).toInt());
        if (m_hardwareTypes->size() < type + 1)
            m_hardwareTypes->resize(type + 1);
        (*m_hardwareTypes)[type] = query.value(1).toString();
    }
}

bool CDriverCache::addGuidItem(CDriverCacheGuidItem *item)
{
    return m_guidItems->addItem(item) == CDriverCacheGuidItemList::Added;
}

quint8 CDriverCache::deviceGuidAccessLevel(const CDeviceGuid &guid) const
{
    return quint8(m_guidItems->accessLevelDriverGuid(guid));
}

void CDriverCache::setAccessLevel(quint8 level)
{
    // Only what depends on a level that changes is read again. The GUID level decides which
    // GUIDs are visible (re-sorted in memory), which speakers are read and which object
    // definitions may be given; the property-filter level which filters are read on next use.
    // Control functions are read on every call at the current level; hardware types, object
    // classes, filters and value texts do not depend on a level and stay.
    m_controlFunctionAccessLevel = level;
    if (level != m_propertyFilterAccessLevel) {
        m_propertyFilterAccessLevel = level;
        m_propertyFilter->clear();
    }
    if (level != m_guidSupportedLevel) {
        m_guidSupportedLevel = level;
        m_guidItems->setCurrentAccessLevel(GuidAccess(level));
        m_objectItems->clear();
        m_speakerItems->clear();
        fillSpeakerList();
    }
}

void CDriverCache::setGuidSupportedLevel(quint8 level)
{
    if (level == m_guidSupportedLevel)
        return;
    m_guidSupportedLevel = level;
    m_guidItems->setCurrentAccessLevel(GuidAccess(level));
    refill();
}

void CDriverCache::setControlFunctionAccessLevel(quint8 level)
{
    if (level == m_controlFunctionAccessLevel)
        return;
    m_controlFunctionAccessLevel = level;
    refill();
}

void CDriverCache::setDevicePropertyFilterAccessLevel(quint8 level)
{
    if (level == m_propertyFilterAccessLevel)
        return;
    m_propertyFilterAccessLevel = level;
    refill();
}

void CDriverCache::fillOcaCLassIdList()
{
    QSqlQuery query(database());
    if (!execQuery(query, QStringLiteral("SELECT Id, OcaClassId, Description FROM ObjectClasses")))
        return;
    while (query.next()) {
        const int id = query.value(0).toInt();
        if (id == 0)
            continue;
        m_objectClasses->addItem(new CDriverCacheObjectClassItem(
            quint8(id), query.value(1).toString(), query.value(2).toString()));
    }
}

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

int CDriverCache::driverObject(CDriverCacheObjectItem *&item, const ADriverCacheKey *key) const
{
    item = nullptr;
    if (!key)
        return CDriverCacheObjectItemList::Missing;
    const int cached = m_objectItems->driverObject(item, key);
    if (cached != CDriverCacheObjectItemList::NotCached)
        return cached;
    CDriverCacheObjectItem *created = nullptr;
    const bool visible = createDriverCacheObjectItem(created, key) &&
        m_guidItems->accessLevelDriverGuid(key->m_guid) <= m_guidSupportedLevel &&
        created->m_objectDef.m_access / 10 <= m_guidSupportedLevel;
    if (!visible) {
        delete created;
        m_objectItems->addObjectItem(key, nullptr);
        item = nullptr;
        return CDriverCacheObjectItemList::Missing;
    }
    m_objectItems->addObjectItem(key, created);
    // The list may answer with an item it holds already for the same definition.
    return m_objectItems->driverObject(item, key);
}

int CDriverCache::driverObject(CDriverCacheObjectItem *&item, const QString &guidText,
                               quint16 speakerId, const QString &name) const
{
    const CDriverCacheKeyName key(guidText, speakerId, name);
    return driverObject(item, &key);
}

int CDriverCache::driverObject(CDriverCacheObjectItem *&item, const CDeviceGuid &guid,
                               quint16 speakerId, const QString &name) const
{
    // A cached definition is found by the key parts; the key object is made on a miss.
    if ((item = m_objectItems->itemByName(guid.value(), speakerId, name)))
        return CDriverCacheObjectItemList::Found;
    const CDriverCacheKeyName key(guid, speakerId, name);
    return driverObject(item, &key);
}

int CDriverCache::driverObject(CDriverCacheObjectItem *&item, const QString &guidText,
                               quint16 speakerId, quint16 objectNumber) const
{
    const CDriverCacheKeyObject key(guidText, speakerId, objectNumber);
    return driverObject(item, &key);
}

int CDriverCache::driverObject(CDriverCacheObjectItem *&item, const CDeviceGuid &guid,
                               quint16 speakerId, quint16 objectNumber) const
{
    const CDriverCacheKeyObject key(guid, speakerId, objectNumber);
    return driverObject(item, &key);
}

bool CDriverCache::createDriverCacheObjectItem(CDriverCacheObjectItem *&item,
                                               const ADriverCacheKey *key) const
{
    if (!key)
        return false;
    CObjectDef def;
    def.m_mask = ObjectDefAll;
    int result = RemGeneralError;
    if (key->m_keyType == ADriverCacheKey::KeyName)
        result = objectFromDb(static_cast<const CDriverCacheKeyName *>(key)->m_name,
                              key->m_guidString, def);
    else if (key->m_keyType == ADriverCacheKey::KeyObject)
        result = objectFromDb(static_cast<const CDriverCacheKeyObject *>(key)->m_objectNumber,
                              key->m_guidString, def);
    if (result != RemNoError)
        return false;
    applyObjectRules(def, key);
    item = new CDriverCacheObjectItem(def);
    return true;
}

void CDriverCache::applyObjectRules(CObjectDef &def, const ADriverCacheKey *key) const
{
    static const QString filterPrefix = QStringLiteral("Config_Filter");
    if (def.m_name.startsWith(filterPrefix) && def.m_name.size() == filterPrefix.size() + 1) {
        const QChar last = def.m_name.back();
        const quint8 number = last.isDigit() && last.unicode() < 0x80 ? last.digitValue() : 0;
        def.m_filterName = filterName(key->m_guidString, key->m_speakerId, number);
        const CDriverCacheKeyFilter filterKey(key->m_guidString, key->m_speakerId, number);
        if (const CDriverCacheFilterItem *filter = m_filterItems->item(filterKey.m_keyString)) {
            def.m_minValue = filter->m_minValue;
            def.m_maxValue = filter->m_maxValue;
            const double range = std::fabs(def.m_maxValue - def.m_minValue);
            if (def.m_objectType == ObjectTypeNumeric && range == 1.0)
                def.m_objectType = ObjectTypeSwitch;
            else if (def.m_objectType == ObjectTypeSwitch && range > 1.0)
                def.m_objectType = ObjectTypeNumeric;
        }
    } else if (def.m_name == QLatin1String("Config_StavikSpeakerCount")) {
        QList<CSpeakerDef> defs;
        if (speakerDef(key->m_speakerId, defs, SpeakerDefStavikMaxCount) == RemNoError &&
            !defs.isEmpty()) {
            def.m_maxValue = defs.first().m_stavikMaxCount;
            if (def.m_maxValue < def.m_minValue)
                def.m_minValue = def.m_maxValue;
        }
    } else {
        def.m_filterName.clear();
    }
    if ((def.m_flags & PropertyStepOne) && def.m_step > 1.0)
        def.m_step = 1.0;
}

namespace {

const QString ObjectByName =
    QStringLiteral("SELECT * FROM objects,guidsandobjects WHERE objects.Name = ? AND "
                   "guidsandobjects.objectid = objects.id AND guidsandobjects.guid = ?");
const QString ObjectByNumber =
    QStringLiteral("SELECT * FROM Objects,guidsandobjects WHERE objects.objectnumber = ? AND "
                   "guidsandobjects.objectid = objects.id AND guidsandobjects.guid = ?");

// A numeric default that is no number becomes 0 when the range holds 0, else the minimum.
void normaliseDefault(CObjectDef &def)
{
    if (def.m_objectType == ObjectTypeText)
        return;
    bool ok = false;
    const double value = def.m_defaultValue.toDouble(&ok);
    if (ok)
        def.m_defaultValue = value;
    else if (def.m_maxValue >= 0.0 && def.m_minValue <= 0.0)
        def.m_defaultValue = 0.0;
    else
        def.m_defaultValue = def.m_minValue;
}

} // namespace

int CDriverCache::objectFromDb(const QString &name, const QString &guidText, CObjectDef &def) const
{
    QSqlDatabase db = QSqlDatabase::database(QLatin1String(ConnectionName));
    if (!db.isValid())
        return RemGeneralError;
    QSqlQuery query(db);
    if (!execQuery(query, ObjectByName, { name, guidText }) || !query.next())
        return RemNotFound;
    takeQuery(query, def.m_mask, def);
    def.determineObjectType();
    normaliseDefault(def);
    return RemNoError;
}

int CDriverCache::objectFromDb(quint16 objectNumber, const QString &guidText, CObjectDef &def) const
{
    QSqlDatabase db = QSqlDatabase::database(QLatin1String(ConnectionName));
    if (!db.isValid())
        return RemGeneralError;
    QSqlQuery query(db);
    if (!execQuery(query, ObjectByNumber, { int(objectNumber & 0x1FFF), guidText }) ||
        !query.next())
        return RemNotFound;
    takeQuery(query, def.m_mask, def);
    def.determineObjectType();
    normaliseDefault(def);
    return RemNoError;
}

void CDriverCache::takeQuery(const QSqlQuery &query, ObjectDefMasks mask, CObjectDef &def) const
{
    const auto has = [mask](ObjectDefMask bit) {
        return mask.testFlag(bit);
    };
    if (has(ObjectDefName))
        def.m_name = query.value(1).toString();
    if (has(ObjectDefObjectNumber))
        def.m_objectNumber = quint16(query.value(2).toInt());
    if (has(ObjectDefMaxChannel))
        def.m_maxChannel = quint8(query.value(3).toInt());
    if (has(ObjectDefMaxRecord))
        def.m_maxRecord = qint16(query.value(4).toInt());
    if (has(ObjectDefMinValue))
        def.m_minValue = query.value(5).toDouble();
    if (has(ObjectDefMaxValue))
        def.m_maxValue = query.value(6).toDouble();
    if (has(ObjectDefStep))
        def.m_step = query.value(7).toDouble();
    if (has(ObjectDefFormat))
        def.m_format = query.value(8).toString();
    if (has(ObjectDefFlags))
        def.m_flags = quint16(query.value(9).toInt());
    if (has(ObjectDefExtraText))
        def.m_extraText = query.value(10).toString();
    if (has(ObjectDefAccess))
        def.m_access = quint8(query.value(11).toInt());
    if (has(ObjectDefDefaultValue))
        def.m_defaultValue = QVariant(query.value(12).toString());
    if (has(ObjectDefLength))
        def.m_length = quint16(query.value(13).toInt());
    if (has(ObjectDefTextOffset))
        def.m_textOffset = quint32(query.value(14).toLongLong());
    if (has(ObjectDefObjectClass))
        def.m_objectClass = quint16(query.value(15).toInt());
    if (has(ObjectDefDisplayName))
        def.m_displayName = query.value(16).toString();
    if (has(ObjectDefExtraText2))
        def.m_extraText2 = query.value(17).toString();
    if (has(ObjectDefCanSetParameter))
        def.m_canSetParameter = qint16(query.value(18).toInt());
    if (has(ObjectDefCanPollParameter))
        def.m_canPollParameter = qint16(query.value(19).toInt());
    if (has(ObjectDefOcaClassId)) {
        const quint16 id = quint16(query.value(15).toInt());
        if (const CDriverCacheObjectClassItem *item = id ? m_objectClasses->item(id) : nullptr)
            def.setOcaClassId(item->m_ocaClassId, item->m_ocaClassIdLength);
    }
    if (has(ObjectDefNameHash))
        def.m_nameHash = CoreLib::StringToHash(query.value(1).toString());
}

namespace {

const char *const ControlsSource = "lib/src/qvRemLib/qvRemoteDriver/driverCache";

} // namespace

QStringList CDriverCache::listPropertiesForControls(Gui::RemoteControlType controlType) const
{
    QStringList names;
    QSqlQuery query(database());
    bool withAccess =
        execQuery(query,
                  QStringLiteral(
                      "SELECT ObjectName,Access FROM ControlsAndFunctions WHERE ControlTypeId = ?"),
                  { int(controlType) });
    if (!withAccess &&
        !execQuery(
            query,
            QStringLiteral("SELECT ObjectName FROM ControlsAndFunctions WHERE ControlTypeId = ?"),
            { int(controlType) }))
        return names;
    while (query.next()) {
        if ((withAccess ? query.value(1).toInt() : 0) <= m_controlFunctionAccessLevel)
            names.append(query.value(0).toString());
    }
    return names;
}

int CDriverCache::listControlTypesForFunction(const QString &propertyName,
                                              QList<Gui::RemoteControlType> &controlTypes) const
{
    QSqlQuery query(database());
    bool withAccess = execQuery(query,
                                QStringLiteral("SELECT ControlTypeId,Access FROM "
                                               "ControlsAndFunctions WHERE ObjectName = ?"),
                                { propertyName });
    if (!withAccess &&
        !execQuery(
            query,
            QStringLiteral("SELECT ControlTypeId FROM ControlsAndFunctions WHERE ObjectName = ?"),
            { propertyName }))
        return 0;
    int count = 0;
    while (query.next()) {
        if ((withAccess ? query.value(1).toInt() : 0) > m_controlFunctionAccessLevel)
            continue;
        controlTypes.append(Gui::RemoteControlType(query.value(0).toInt()));
        ++count;
    }
    return count;
}

bool CDriverCache::controlFunctionInfo(Gui::RemoteControlType controlType,
                                       const QString &propertyName,
                                       CControlFunctionInfo &info) const
{
    const auto run = [&](QSqlQuery &query, const QString &statement) {
        const bool prepared = prepareStatement(query, statement);
        query.bindValue(QStringLiteral(":rct"), int(controlType));
        query.bindValue(QStringLiteral(":propertyname"), propertyName);
        return std::make_pair(prepared, prepared && execQuery(query));
    };
    QSqlQuery query(database());
    bool withAccess = true;
    auto [prepared, executed] =
        run(query,
            QStringLiteral("SELECT MainColorId, SubColorId, Description, Flags, Access "
                           "FROM ControlsAndFunctions WHERE ControlTypeId = :rct AND "
                           "ObjectName = :propertyname"));
    if (!prepared)
        reportDbError(query, ControlsSource, __LINE__);
    if (!executed) {
        withAccess = false;
        query = QSqlQuery(database());
        executed = run(query,
                       QStringLiteral("SELECT MainColorId, SubColorId, Description, Flags FROM "
                                      "ControlsAndFunctions WHERE ControlTypeId = :rct AND "
                                      "ObjectName = :propertyname"))
                       .second;
        if (!executed)
            reportDbError(query, ControlsSource, __LINE__);
    }
    if (!executed || !query.next()) {
        if (executed)
            reportDbError(query, ControlsSource, __LINE__);
        return false;
    }
    const int access = withAccess ? query.value(4).toInt() : 0;
    if (access > m_controlFunctionAccessLevel)
        return false;
    info.m_access = quint8(access);
    info.m_controlType = int(controlType);
    info.m_description = query.value(2).toString();
    info.m_flags = query.value(3).toInt();
    info.m_mainColorId = query.value(0).toInt();
    info.m_propertyName = propertyName;
    info.m_subColorId = query.value(1).toInt();
    return true;
}

const ADeviceInfo *CDriverCache::deviceInfoOnGuid(const CDeviceGuid &guid) const
{
    QString model;
    if (!m_guidItems->deviceTypeOnGuid(guid, model))
        return nullptr;
    return m_deviceInfos.value(model);
}

QVariant CDriverCache::defaultPropertyValue(const CDriverPropertyTarget &target) const
{
    const ADeviceInfo *info = deviceInfoOnGuid(target.m_guid);
    return info ? info->defaultPropertyValue(target, this) : QVariant();
}

QVariant CDriverCache::defaultSpeakerId(const CDriverPropertyTarget &target, OutputMode mode) const
{
    const ADeviceInfo *info = deviceInfoOnGuid(target.m_guid);
    return info ? info->defaultSpeakerId(target, mode, this) : QVariant();
}

QVariant CDriverCache::validateSpeakerId(const CDriverPropertyTarget &target, OutputMode mode) const
{
    const ADeviceInfo *info = deviceInfoOnGuid(target.m_guid);
    return info ? info->validateSpeakerId(target, mode, this) : QVariant();
}

int CDriverCache::deviceChannelCount(const CDeviceGuid &guid) const
{
    const ADeviceInfo *info = deviceInfoOnGuid(m_guidItems->determineDriverGuid(guid));
    return info ? info->m_channelCount : -1;
}

} // namespace quorvel::RemLib::RemoteDriver
