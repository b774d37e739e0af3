#pragma once

#include "tolvar_global.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

namespace quorvel::RemLib::OcaLib {

class AOcaDevice;

// Devices that share a remote id (or an address) with a listed device, by IP address and by
// remote id. Owns its devices.
class TOLVAR_EXPORT CDeviceRemIdConflicts
{
public:
    CDeviceRemIdConflicts();
    ~CDeviceRemIdConflicts();
    CDeviceRemIdConflicts(const CDeviceRemIdConflicts &) = delete;
    CDeviceRemIdConflicts &operator=(const CDeviceRemIdConflicts &) = delete;

    // Takes the device. An earlier device under the same IP address is taken out of its remote
    // id's list and deleted.
    bool insert(AOcaDevice *device);
    // Gives the device back to the caller.
    bool remove(AOcaDevice *device);
    AOcaDevice *first() const;
    AOcaDevice *first(unsigned short remId) const;
    AOcaDevice *findOnIpAddress(const QString &ipAddress) const;
    // 0 without conflict devices, else their number plus the listed device.
    int addressConflictCount(unsigned short remId) const;
    int addressConflictCount() const;
    int addressConflictedDevices(QList<QPair<unsigned short, int>> &devices) const;
    // Every conflict device, for connection lookups.
    QList<AOcaDevice *> devices() const { return m_byIpAddress.values(); }

private:
    void takeFromRemIdList(AOcaDevice *device);

    QHash<QString, AOcaDevice *> m_byIpAddress;
    QHash<unsigned short, QList<AOcaDevice *>> m_byRemId;
};

} // namespace quorvel::RemLib::OcaLib
