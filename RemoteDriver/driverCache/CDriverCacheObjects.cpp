// Object definitions: the object cache, its reads from the database and the object rules.
#include "CDriverCache.h"

#include "CDriverCacheKeyName.h"
#include "CDriverCacheKeyObject.h"
#include "CError.h"

#include "dataTypes/CoreLibFunctions.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <cmath>

namespace quorvel::RemLib::RemoteDriver {

using CoreLib::DataTypes::CDeviceGuid;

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

int CDriverCache::driverObject(CDriverCacheObjectItem *&item, const CDeviceGuid &guid,
                               quint16 speakerId, QLatin1String name) const
{
    if ((item = m_objectItems->itemByName(guid.value(), speakerId, name)))
        return CDriverCacheObjectItemList::Found;
    const CDriverCacheKeyName key(guid, speakerId, QString(name));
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
    if ((item = m_objectItems->itemByNumber(guid.value(), speakerId, objectNumber)))
        return CDriverCacheObjectItemList::Found;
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
    return objectFromStatement(ObjectByName, { name, guidText }, def);
}

int CDriverCache::objectFromDb(quint16 objectNumber, const QString &guidText, CObjectDef &def) const
{
    return objectFromStatement(ObjectByNumber, { int(objectNumber & 0x1FFF), guidText }, def);
}

int CDriverCache::objectFromStatement(const QString &statement, const QVariantList &values,
                                      CObjectDef &def) const
{
    QSqlDatabase db = QSqlDatabase::database(QLatin1String(ConnectionName));
    if (!db.isValid())
        return RemGeneralError;
    QSqlQuery query(db);
    if (!execQuery(query, statement, values) || !query.next())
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

} // namespace quorvel::RemLib::RemoteDriver
