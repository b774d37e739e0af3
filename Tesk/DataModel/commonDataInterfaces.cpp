// CCommonData: the interface list (memory only).
#include "DataModel/commonData.h"

namespace P7742::DataModel {

using Info = CCommonData::CInterfaceList::Info;

CCommonData::CInterfaceList::CInterfaceList() = default;

CCommonData::CInterfaceList::~CInterfaceList() = default; // entries and records are children

AInterface *CCommonData::CInterfaceList::allocInterface(const QString &model)
{
    if (CInterfaceOstra::isOstra(model))
        return new CInterfaceOstra(this);
    return new AInterface(this);
}

AInterface *CCommonData::CInterfaceList::interfaceAt(const QString &name) const
{
    if (AInterface *entry = m_interfacesByName.value(name))
        return entry;
    return m_interfacesById.value(name);
}

AInterface *CCommonData::CInterfaceList::interfaceAt(const Info &info) const
{
    return CInterfaceOstra::isOstra(info.type) ? m_interfacesById.value(info.interfaceId)
                                               : m_interfacesByName.value(info.name);
}

CInterfaceRecord *CCommonData::CInterfaceList::addInterface(const Info &info)
{
    if (m_interfacesByName.contains(info.name))
        return nullptr;
    AInterface *entry = nullptr;
    if (!CInterfaceOstra::isOstra(info.type)) {
        entry = allocInterface(info.type);
        entry->setUniqueId(info.name);
        entry->setInfo(info);
        m_interfaces.append(entry);
    } else {
        entry = m_interfacesById.value(info.interfaceId);
        if (!entry) {
            entry = allocInterface(info.type);
            entry->setUniqueId(info.interfaceId);
            m_interfaces.append(entry);
            m_interfacesById.insert(info.interfaceId, entry);
        }
        entry->setInfo(info);
    }
    m_interfacesByName.insert(info.name, entry);
    // The caller reads it until control returns to the event loop.
    auto *record = new CInterfaceRecord(0xffffffffffffull, this);
    record->deleteLater();
    entry->fillRecord(record);
    return record;
}

bool CCommonData::CInterfaceList::removeInterface(const QString &name)
{
    AInterface *entry = interfaceAt(name);
    if (!entry)
        return false;
    bool removed = false;
    for (auto *index : {&m_interfacesById, &m_interfacesByName}) {
        for (auto it = index->begin(); it != index->end();) {
            if (it.value() == entry) {
                it = index->erase(it);
                removed = true;
            } else {
                ++it;
            }
        }
    }
    m_interfaces.removeAll(entry);
    delete entry;
    return removed; // true once the entry was found: it stands at least under one key
}

bool CCommonData::CInterfaceList::removeInterfaceSocket(const QString &name)
{
    AInterface *entry = interfaceAt(name);
    if (!entry)
        return false;
    const bool keyRemoved = m_interfacesByName.remove(name) > 0;
    QVector<Info> kept;
    for (const Info *info : entry->infos()) {
        if (info->name != name)
            kept.append(*info);
    }
    entry->setInfos(kept);
    if (!entry->activeInfo() && !kept.isEmpty())
        entry->setActiveInfo(kept.first().name);
    return keyRemoved || !kept.isEmpty();
}

bool CCommonData::CInterfaceList::renameInterface(const QString &oldName, const QString &newName)
{
    AInterface *entry = interfaceAt(oldName);
    if (!entry)
        return false;
    AInterface::RenamePairs pairs;
    if (entry->rename(newName, pairs)) {
        for (const auto &pair : qAsConst(pairs)) {
            m_interfacesByName.remove(pair.first);
            m_interfacesByName.insert(pair.second, entry);
        }
    }
    return true;
}

bool CCommonData::CInterfaceList::setInterfaceIp(const QString &name, const QString &ip)
{
    AInterface *entry = interfaceAt(name);
    return entry && entry->setInterfaceIp(ip);
}

bool CCommonData::CInterfaceList::listInterfaceIds(QStringList &ids) const
{
    for (const AInterface *entry : m_interfaces)
        ids.append(entry->uniqueId());
    return true;
}

bool CCommonData::CInterfaceList::listInterfacePortIds(QStringList &ids) const
{
    ids.append(m_interfacesByName.keys());
    return true;
}

bool CCommonData::CInterfaceList::record(const Info &info, CInterfaceRecord &record) const
{
    const AInterface *entry = interfaceAt(info);
    return entry && entry->fillRecord(&record);
}

bool CCommonData::CInterfaceList::record(const QString &name, CInterfaceRecord &record) const
{
    const AInterface *entry = interfaceAt(name);
    return entry && entry->fillRecord(&record);
}

unsigned long long CCommonData::CInterfaceList::setRecord(const QVariant &id, const ARecord *record, bool *modified)
{
    AInterface *entry = interfaceAt(id.toString());
    return entry ? entry->fillEntry(record, modified) : 0;
}

// ---- the common data's names for them

int CCommonData::interfaceCount() const
{
    return m_interfaceList->count();
}

CInterfaceRecord *CCommonData::addInterface(const Info &info)
{
    return m_interfaceList->addInterface(info);
}

bool CCommonData::removeInterface(const QString &name)
{
    return m_interfaceList->removeInterface(name);
}

bool CCommonData::removeInterfaceSocket(const QString &name)
{
    return m_interfaceList->removeInterfaceSocket(name);
}

bool CCommonData::renameInterface(const QString &oldName, const QString &newName)
{
    return m_interfaceList->renameInterface(oldName, newName);
}

bool CCommonData::setInterfaceIp(const QString &name, const QString &ip)
{
    return m_interfaceList->setInterfaceIp(name, ip);
}

bool CCommonData::listInterfaceIds(QStringList &ids) const
{
    return m_interfaceList->listInterfaceIds(ids);
}

bool CCommonData::listInterfacePortIds(QStringList &ids) const
{
    return m_interfaceList->listInterfacePortIds(ids);
}

bool CCommonData::interfaceRecord(const Info &info, CInterfaceRecord &record) const
{
    return m_interfaceList->record(info, record);
}

bool CCommonData::interfaceRecord(const QString &name, CInterfaceRecord &record) const
{
    return m_interfaceList->record(name, record);
}

unsigned long long CCommonData::setInterfaceRecord(const QVariant &id, const ARecord *record, bool *changed)
{
    return m_interfaceList->setRecord(id, record, changed);
}

} // namespace P7742::DataModel
