// Address-conflict counting of the ident scans.
#include "CScanHelper.h"

namespace quorvel::RemLib::CanLib::CanDevice {

bool CScanHelper::onScanned(quint32 deviceKey, const CoreLib::DataTypes::CDeviceGuid &guid,
                            quint8 random1, bool byInterface)
{
    const quint32 tableKey = byInterface ? deviceKey : (deviceKey & 0xFFFF);
    auto it = m_perAddress.find(tableKey);
    if (it == m_perAddress.end()) {
        m_perAddress.insert(tableKey, CScanPerAddrInfo { guid.value(), random1, 1 });
        return false;
    }
    if (it->m_random1 == random1 && it->m_guid == guid.value())
        return false;
    ++it->m_count;
    return true;
}

void CScanHelper::stopAddressConflictCount()
{
    m_conflictCounts.clear();
    for (auto it = m_perAddress.cbegin(); it != m_perAddress.cend(); ++it) {
        if (it->m_count > 1)
            m_conflictCounts.insert(quint16(it.key() & 0xFFFF), it->m_count);
    }
}

int CScanHelper::addressConflictCount(quint16 canAddress) const
{
    if (canAddress != 0)
        return m_conflictCounts.value(canAddress, 0);
    int sum = 0;
    for (const int count : m_conflictCounts)
        sum += count;
    return sum;
}

int CScanHelper::addressConflictedDevices(QList<QPair<unsigned short, int>> &out) const
{
    int sum = 0;
    for (auto it = m_conflictCounts.cbegin(); it != m_conflictCounts.cend(); ++it) {
        out.append(qMakePair(static_cast<unsigned short>(it.key()), it.value()));
        sum += it.value();
    }
    return sum;
}

} // namespace quorvel::RemLib::CanLib::CanDevice
