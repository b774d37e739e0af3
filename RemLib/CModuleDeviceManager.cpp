// The two-way map between system-wide device ids and module device keys.
#include "CModuleDeviceManager.h"

namespace quorvel::RemLib {

namespace {
constexpr quint32 HighestId = 65534;
}

void ARemLib::CModuleDeviceManager::insert(const CModuleDeviceKey &key, const quint16 &id)
{
    m_keys.insert(id, key);
    m_ids.insert(key, id);
}

void ARemLib::CModuleDeviceManager::remove(const CModuleDeviceKey &key)
{
    const quint16 id = m_ids.value(key, 0);
    if (id == 0)
        return;
    m_ids.remove(key);
    m_keys.remove(id);
}

void ARemLib::CModuleDeviceManager::remove(const quint16 &id)
{
    const CModuleDeviceKey key = m_keys.value(id);
    if (key.deviceId() == 0)
        return;
    m_keys.remove(id);
    m_ids.remove(key);
}

void ARemLib::CModuleDeviceManager::setLocalId(const CModuleDeviceKey &key, const quint16 &id)
{
    const quint16 old = m_ids.value(key, 0);
    if (id == 0 || id == old)
        return;
    m_ids.insert(key, id);
    m_keys.remove(old);
    m_keys.insert(id, key);
}

void ARemLib::CModuleDeviceManager::setModuleDeviceKey(const quint16 &id,
                                                       const CModuleDeviceKey &key)
{
    const CModuleDeviceKey old = m_keys.value(id);
    if (!key.isValid() || key == old)
        return;
    m_keys.insert(id, key);
    m_ids.remove(old);
    m_ids.insert(key, id);
}

quint16 ARemLib::CModuleDeviceManager::newUniqueId(quint16 requested) const
{
    if (requested != 0 && !m_keys.contains(requested))
        return requested;
    if (m_keys.isEmpty())
        return 1;
    for (quint32 id = 1; id <= HighestId; ++id) {
        if (!m_keys.contains(quint16(id)))
            return quint16(id);
    }
    qCritical("No more unique device ids available!");
    return 0;
}

} // namespace quorvel::RemLib
