// The GUID catalogue, hardware types and object classes, read at every fill.
#include "CDriverCache.h"

#include <QSqlQuery>

namespace quorvel::RemLib::RemoteDriver {

using CoreLib::DataTypes::CDeviceGuid;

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
    ++m_generation;
    return m_guidItems->addItem(item) == CDriverCacheGuidItemList::Added;
}

quint8 CDriverCache::deviceGuidAccessLevel(const CDeviceGuid &guid) const
{
    return quint8(m_guidItems->accessLevelDriverGuid(guid));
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

} // namespace quorvel::RemLib::RemoteDriver
