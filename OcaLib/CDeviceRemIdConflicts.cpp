#include "CDeviceRemIdConflicts.h"

#include "AOcaDevice.h"

namespace quorvel::RemLib::OcaLib {

namespace {
unsigned short remIdOf(const AOcaDevice *device)
{
    return device->address().remId() & 0x3FFF;
}
} // namespace

CDeviceRemIdConflicts::CDeviceRemIdConflicts() = default;

CDeviceRemIdConflicts::~CDeviceRemIdConflicts()
{
    m_byIpAddress.clear();
    for (const QList<AOcaDevice *> &list : qAsConst(m_byRemId)) {
        qDeleteAll(list);
    }
    m_byRemId.clear();
}

bool CDeviceRemIdConflicts::insert(AOcaDevice *device)
{
    if (device == nullptr) {
        return false;
    }
    const QString ip = device->ident().m_ipAddress;
    const unsigned short remId = remIdOf(device);
    AOcaDevice *old = m_byIpAddress.value(ip, nullptr);
    if (old == device && m_byRemId.value(remId).contains(device)) {
        return true;
    }
    if (old != nullptr && old != device) {
        takeFromRemIdList(old);
        delete old;
    }
    m_byIpAddress.insert(ip, device);
    QList<AOcaDevice *> &list = m_byRemId[remId];
    if (!list.contains(device)) {
        list.append(device);
    }
    return true;
}

void CDeviceRemIdConflicts::takeFromRemIdList(AOcaDevice *device)
{
    for (auto it = m_byRemId.begin(); it != m_byRemId.end(); ++it) {
        if (it.value().removeOne(device)) {
            if (it.value().isEmpty()) {
                m_byRemId.erase(it);
            }
            return;
        }
    }
}

bool CDeviceRemIdConflicts::remove(AOcaDevice *device)
{
    if (device == nullptr) {
        return false;
    }
    for (auto it = m_byIpAddress.begin(); it != m_byIpAddress.end(); ++it) {
        if (it.value() == device) {
            m_byIpAddress.erase(it);
            break;
        }
    }
    takeFromRemIdList(device);
    return true;
}

AOcaDevice *CDeviceRemIdConflicts::first() const
{
    return m_byIpAddress.isEmpty() ? nullptr : m_byIpAddress.constBegin().value();
}

AOcaDevice *CDeviceRemIdConflicts::first(unsigned short remId) const
{
    const auto it = m_byRemId.constFind(remId);
    return it == m_byRemId.constEnd() || it->isEmpty() ? nullptr : it->first();
}

AOcaDevice *CDeviceRemIdConflicts::findOnIpAddress(const QString &ipAddress) const
{
    return m_byIpAddress.value(ipAddress, nullptr);
}

int CDeviceRemIdConflicts::addressConflictCount(unsigned short remId) const
{
    const int n = m_byRemId.value(remId).size();
    return n == 0 ? 0 : n + 1;
}

int CDeviceRemIdConflicts::addressConflictCount() const
{
    int total = 0;
    for (auto it = m_byRemId.constBegin(); it != m_byRemId.constEnd(); ++it) {
        total += addressConflictCount(it.key());
    }
    return total;
}

int CDeviceRemIdConflicts::addressConflictedDevices(QList<QPair<unsigned short, int>> &devices) const
{
    int total = 0;
    for (auto it = m_byRemId.constBegin(); it != m_byRemId.constEnd(); ++it) {
        const int count = addressConflictCount(it.key());
        devices.append(qMakePair(it.key(), count));
        total += count;
    }
    return total;
}

} // namespace quorvel::RemLib::OcaLib
