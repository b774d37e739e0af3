#include "CDriverCacheGuidItemList.h"

namespace quorvel::RemLib::RemoteDriver {

using CoreLib::DataTypes::CDeviceGuid;

namespace {
constexpr quint8 MakerByte = 0xA7;
constexpr quint32 ClearVersion = 0xFFFF00FF;
} // namespace

CDriverCacheGuidItemList::~CDriverCacheGuidItemList()
{
    clear();
}

int CDriverCacheGuidItemList::addItem(CDriverCacheGuidItem *item)
{
    if (!item)
        return NullItem;
    if (item->makerByte() != MakerByte)
        return ForeignMaker;
    if (m_items.contains(item->m_guid))
        return AlreadyListed;
    if (item->modelByte() < 4)
        return ModelTooLow;

    m_items.insert(item->m_guid, item);
    m_lastDriverGuid.store(0, std::memory_order_relaxed);
    m_order.append(item->m_guid);
    if (item->m_guidAccess > m_currentAccessLevel)
        return Added;

    const quint8 model = item->modelByte();
    const CDriverCacheGuidItem *newest = m_newestPerModel.value(model);
    if (!newest || newest->versionByte() < item->versionByte())
        m_newestPerModel.insert(model, item);
    m_typePerModel.insert(model, item->m_guid & ClearVersion);
    if (!m_typePerName.contains(item->m_deviceType))
        m_typePerName.insert(item->m_deviceType, item->m_guid & ClearVersion);
    return Added;
}

void CDriverCacheGuidItemList::clear()
{
    m_lastDriverGuid.store(0, std::memory_order_relaxed);
    qDeleteAll(m_items);
    m_items.clear();
    m_order.clear();
    m_newestPerModel.clear();
    m_typePerModel.clear();
    m_typePerName.clear();
}

void CDriverCacheGuidItemList::setCurrentAccessLevel(GuidAccess level)
{
    if (level == m_currentAccessLevel)
        return;
    QVector<CDriverCacheGuidItem> copies;
    copies.reserve(m_order.size());
    for (quint32 guid : qAsConst(m_order))
        copies.append(*m_items.value(guid));
    clear();
    m_currentAccessLevel = level;
    for (const CDriverCacheGuidItem &copy : qAsConst(copies)) {
        auto *item = new CDriverCacheGuidItem(copy);
        if (addItem(item) != Added)
            delete item;
    }
}

GuidAccess CDriverCacheGuidItemList::accessLevelDriverGuid(const CDeviceGuid &guid) const
{
    if (const CDriverCacheGuidItem *item = m_items.value(guid.value()))
        return item->m_guidAccess;
    if (guid.makerCode() != MakerByte)
        return GuidAccessUnknown;
    if (const CDriverCacheGuidItem *newest = m_newestPerModel.value(guid.modelCode()))
        return newest->m_guidAccess;
    return GuidAccessUnknown;
}

CDeviceGuid CDriverCacheGuidItemList::determineDriverGuid(const CDeviceGuid &guid) const
{
    // A device asks again and again: the last answer is kept while the list is unchanged.
    const quint64 last = m_lastDriverGuid.load(std::memory_order_relaxed);
    if (guid.value() != 0 && quint32(last >> 32) == guid.value())
        return CDeviceGuid(quint32(last));
    CDeviceGuid answer;
    if (m_typePerModel.contains(guid.modelCode())) {
        if (m_items.contains(guid.value())) {
            answer = guid;
        } else if (const CDriverCacheGuidItem *newest = m_newestPerModel.value(guid.modelCode())) {
            answer = CDeviceGuid(newest->m_guid);
        }
    }
    if (guid.value() != 0)
        m_lastDriverGuid.store((quint64(guid.value()) << 32) | answer.value(),
                               std::memory_order_relaxed);
    return answer;
}

bool CDriverCacheGuidItemList::deviceTypeOnGuid(const CDeviceGuid &guid, QString &name) const
{
    const auto type = m_typePerModel.constFind(guid.modelCode());
    if (type == m_typePerModel.constEnd())
        return false;
    const CDriverCacheGuidItem *item = m_items.value(type.value());
    if (!item)
        return false;
    name = item->m_deviceType;
    return true;
}

QStringList CDriverCacheGuidItemList::deviceTypes() const
{
    QStringList names;
    for (auto it = m_typePerModel.constBegin(); it != m_typePerModel.constEnd(); ++it) {
        if (const CDriverCacheGuidItem *item = m_items.value(it.value()))
            names.append(item->m_deviceType);
    }
    return names;
}

bool CDriverCacheGuidItemList::guidOnDeviceType(const QString &name, CDeviceGuid &guid) const
{
    guid = m_typePerName.value(name, 0);
    return !guid.isNull();
}

QList<CDeviceGuid> CDriverCacheGuidItemList::guids() const
{
    QList<CDeviceGuid> list;
    for (quint32 guid : qAsConst(m_order))
        list.append(CDeviceGuid(guid));
    return list;
}

bool CDriverCacheGuidItemList::isKnownGuid(const CDeviceGuid &guid) const
{
    return m_items.contains(guid.value()) && m_typePerModel.contains(guid.modelCode());
}

QList<quint8> CDriverCacheGuidItemList::knownTypes() const
{
    return m_typePerModel.keys();
}

quint8 CDriverCacheGuidItemList::maxVersion(const CDeviceGuid &guid) const
{
    return maxVersion(guid.modelCode());
}

quint8 CDriverCacheGuidItemList::maxVersion(quint8 modelByte) const
{
    const CDriverCacheGuidItem *newest = m_newestPerModel.value(modelByte);
    return newest ? newest->versionByte() : 0;
}

} // namespace quorvel::RemLib::RemoteDriver
