#include "CDeviceIdManager.h"

#include <QtGlobal>

namespace quorvel::CoreLib::Tools {

using DataTypes::CRemId;

namespace {

using IdMap = QHash<quint16, quint32>;

// key -> value in forward; the reverse entry of key's old value goes (also when it is 0),
// value -> key is entered. Entries of the other side that pointed at key stay.
void link(IdMap &forward, IdMap &reverse, quint16 key, quint16 value)
{
    const quint16 old = quint16(forward.value(key, 0));
    if (old == value) {
        return;
    }
    forward.insert(key, value);
    reverse.remove(old);
    reverse.insert(value, key);
}

// Forgets key and its partner; a key without a partner (or with partner 0) stays.
void unlink(IdMap &forward, IdMap &reverse, quint16 key)
{
    const quint16 partner = quint16(forward.value(key, 0));
    if (partner != 0) {
        forward.remove(key);
        reverse.remove(partner);
    }
}

} // namespace

CDeviceIdManager::CDeviceIdManager() = default;

quint16 CDeviceIdManager::createNewUniqueId(quint16 wanted) const
{
    if (wanted != 0 && !m_deviceIdMap.contains(wanted)) {
        return wanted;
    }
    if (m_deviceIdMap.isEmpty()) {
        return 1;
    }
    // Fewer entries than ids known taken: the map was emptied behind this object's back.
    if (quint32(m_deviceIdMap.size()) < m_takenBelow - 1) {
        m_takenBelow = 1;
    }
    for (quint32 id = m_takenBelow; id <= 65534; ++id) {
        if (!m_deviceIdMap.contains(quint16(id))) {
            m_takenBelow = id;
            return quint16(id);
        }
    }
    m_takenBelow = 65535;
    qCritical("No more unique device ids available!");
    return 0;
}

void CDeviceIdManager::released(quint32 deviceId)
{
    if (deviceId != 0 && deviceId < m_takenBelow) {
        m_takenBelow = deviceId;
    }
}

void CDeviceIdManager::setId(quint16 deviceId, const CRemId &remId)
{
    // The device that had the remote id loses its entry.
    released(m_remIdMap.value(remId.id(), 0));
    link(m_remIdMap, m_deviceIdMap, remId.id(), deviceId);
}

void CDeviceIdManager::setRemId(const CRemId &remId, quint16 deviceId)
{
    link(m_deviceIdMap, m_remIdMap, deviceId, remId.id());
}

void CDeviceIdManager::remove(quint16 deviceId)
{
    released(deviceId);
    unlink(m_deviceIdMap, m_remIdMap, deviceId);
}

void CDeviceIdManager::remove(const CRemId &remId)
{
    released(m_remIdMap.value(remId.id(), 0));
    unlink(m_remIdMap, m_deviceIdMap, remId.id());
}

} // namespace quorvel::CoreLib::Tools
