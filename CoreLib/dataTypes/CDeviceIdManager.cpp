#include "CDeviceIdManager.h"

#include <QtGlobal>

namespace quorvel::CoreLib::Tools {

using DataTypes::CRemId;

CDeviceIdManager::CDeviceIdManager() = default;

quint16 CDeviceIdManager::createNewUniqueId(quint16 wanted) const
{
    if (wanted != 0 && !m_deviceIdMap.contains(wanted)) {
        return wanted;
    }
    if (m_deviceIdMap.isEmpty()) {
        return 1;
    }
    for (quint32 id = 1; id <= 65534; ++id) {
        if (!m_deviceIdMap.contains(quint16(id))) {
            return quint16(id);
        }
    }
    qCritical("No more unique device ids available!");
    return 0;
}

void CDeviceIdManager::setId(quint16 deviceId, const CRemId &remId)
{
    const quint16 word = remId.id();
    const quint16 old = quint16(m_remIdMap.value(word, 0));
    if (old == deviceId) {
        return;
    }
    m_remIdMap.insert(word, deviceId);
    m_deviceIdMap.remove(old);
    m_deviceIdMap.insert(deviceId, word);
}

void CDeviceIdManager::setRemId(const CRemId &remId, quint16 deviceId)
{
    const quint16 word = remId.id();
    const quint16 old = quint16(m_deviceIdMap.value(deviceId, 0));
    if (old == word) {
        return;
    }
    m_deviceIdMap.insert(deviceId, word);
    m_remIdMap.remove(old);
    m_remIdMap.insert(word, deviceId);
}

void CDeviceIdManager::remove(quint16 deviceId)
{
    const quint16 word = quint16(m_deviceIdMap.value(deviceId, 0));
    if (word != 0) {
        m_deviceIdMap.remove(deviceId);
        m_remIdMap.remove(word);
    }
}

void CDeviceIdManager::remove(const CRemId &remId)
{
    const quint16 word = remId.id();
    const quint16 deviceId = quint16(m_remIdMap.value(word, 0));
    if (deviceId != 0) {
        m_deviceIdMap.remove(deviceId);
        m_remIdMap.remove(word);
    }
}

} // namespace quorvel::CoreLib::Tools
