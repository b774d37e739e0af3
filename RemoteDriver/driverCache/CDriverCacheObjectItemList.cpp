#include "CDriverCacheObjectItemList.h"

#include "CDriverCacheKeyName.h"
#include "CDriverCacheKeyObject.h"

namespace quorvel::RemLib::RemoteDriver {

bool CDriverCacheNameParts::set(quint32 guidValue, quint16 speaker, const QString &text)
{
    if (text.size() > MaxName)
        return false;
    // One pass without an early exit: the units are or-ed and checked once at the end.
    const ushort *units = reinterpret_cast<const ushort *>(text.constData());
    char *bytes = reinterpret_cast<char *>(name);
    ushort all = 0;
    for (int i = 0; i < text.size(); ++i) {
        all |= units[i];
        bytes[i] = char(units[i]);
    }
    if (all > 0xFF)
        return false;
    guid = guidValue;
    speakerId = speaker;
    length = quint16(text.size());
    return true;
}

bool CDriverCacheNameParts::set(quint32 guidValue, quint16 speaker, QLatin1String text)
{
    if (text.size() > MaxName)
        return false;
    if (!text.isEmpty())
        std::memcpy(name, text.data(), size_t(text.size()));
    guid = guidValue;
    speakerId = speaker;
    length = quint16(text.size());
    return true;
}

CDriverCacheObjectItemList::~CDriverCacheObjectItemList()
{
    clear();
}

int CDriverCacheObjectItemList::driverObject(CDriverCacheObjectItem *&item,
                                             const ADriverCacheKey *key) const
{
    if (!key)
        return NotCached;
    return driverObject(item, key->m_keyType, key->m_keyString);
}

int CDriverCacheObjectItemList::driverObject(CDriverCacheObjectItem *&item,
                                             ADriverCacheKey::KeyType keyType,
                                             const QString &keyString) const
{
    const auto &items = keyType == ADriverCacheKey::KeyName ? m_itemsByName : m_itemsByNumber;
    const auto found = items.constFind(keyString);
    if (found != items.constEnd()) {
        item = found.value();
        return Found;
    }
    if (m_missingKeys.contains(keyString)) {
        item = nullptr;
        return Missing;
    }
    return NotCached;
}

bool CDriverCacheObjectItemList::addObjectItem(const ADriverCacheKey *key,
                                               CDriverCacheObjectItem *item)
{
    if (!key)
        return true;
    const bool byName = key->m_keyType == ADriverCacheKey::KeyName;
    auto &own = byName ? m_itemsByName : m_itemsByNumber;
    if (own.contains(key->m_keyString)) {
        if (item != own.value(key->m_keyString))
            delete item;
        return true;
    }
    if (!item) {
        m_missingKeys.insert(key->m_keyString, 1);
        return true;
    }
    const CObjectDef &def = item->m_objectDef;
    if (byName) {
        const CDriverCacheKeyObject other(key->m_guidString, key->m_speakerId, def.m_objectNumber);
        fileByName(key->m_keyString, key->m_guid, key->m_speakerId,
                   static_cast<const CDriverCacheKeyName *>(key)->m_name, item);
        if (!m_itemsByNumber.contains(other.m_keyString))
            fileByNumber(other, def.m_objectNumber, item);
    } else {
        const CDriverCacheKeyName other(key->m_guidString, key->m_speakerId, def.m_name);
        if (CDriverCacheObjectItem *owned = m_itemsByName.value(other.m_keyString)) {
            // The definition is filed under its name already: share that item.
            delete item;
            item = owned;
        } else {
            fileByName(other.m_keyString, other.m_guid, other.m_speakerId, def.m_name, item);
        }
        fileByNumber(*key, static_cast<const CDriverCacheKeyObject *>(key)->m_objectNumber, item);
    }
    return true;
}

void CDriverCacheObjectItemList::fileByNumber(const ADriverCacheKey &key, quint16 objectNumber,
                                              CDriverCacheObjectItem *item)
{
    m_itemsByNumber.insert(key.m_keyString, item);
    // Only a key in its usual text form is the same key as its parts.
    const CDriverCacheKeyObject usual(CoreLib::DataTypes::CDeviceGuid(key.m_guid), key.m_speakerId,
                                      objectNumber);
    if (usual.m_keyString == key.m_keyString)
        m_itemsByNumberParts.insert(numberParts(key.m_guid, key.m_speakerId, objectNumber), item);
}

void CDriverCacheObjectItemList::fileByName(const QString &keyString, quint32 guid,
                                            quint16 speakerId, const QString &name,
                                            CDriverCacheObjectItem *item)
{
    m_itemsByName.insert(keyString, item);
    // Only a key in its usual text form is the same key as its parts.
    CDriverCacheNameParts parts;
    if (ADriverCacheKey::keyText(guid, speakerId, name) == keyString &&
        parts.set(guid, speakerId, name))
        m_itemsByNameParts.insert(parts, item);
}

void CDriverCacheObjectItemList::clear()
{
    m_itemsByNameParts.clear();
    m_itemsByNumberParts.clear();
    m_missingKeys.clear();
    m_itemsByNumber.clear();
    qDeleteAll(m_itemsByName);
    m_itemsByName.clear();
}

} // namespace quorvel::RemLib::RemoteDriver
