#pragma once

#include "kessen_global.h"

#include "CCanDeviceAddress.h"
#include "CTimeOfDay.h"

#include "dataTypes/CDeviceGuid.h"

#include <QHash>
#include <QList>
#include <QPair>

namespace quorvel::RemLib::CanLib::CanDevice {

// First answer seen on one address during a scan, and how many differing answers followed.
struct CScanPerAddrInfo
{
    quint32 m_guid = 0;
    quint8 m_random1 = 0;
    int m_count = 1;
};

// Scan state of one ident type: interval, flags, times and the address-conflict count.
class KESSEN_EXPORT CScanHelper
{
public:
    // Records one answer; true when it reveals a conflict. With byInterface false one CAN
    // address reached through two interfaces counts as one address.
    bool onScanned(quint32 deviceKey, const CoreLib::DataTypes::CDeviceGuid &guid, quint8 random1,
                   bool byInterface);
    // Turns the per-address table into the conflict counts.
    void stopAddressConflictCount();
    // The count of one CAN address; address 0 gives the sum of all counts.
    int addressConflictCount(quint16 canAddress) const;
    // Appends one (address, count) pair per conflict; returns the sum.
    int addressConflictedDevices(QList<QPair<unsigned short, int>> &out) const;
    void clearPerAddress() { m_perAddress.clear(); }

    int m_scanInterval = 30000;
    bool m_scanning = false;
    bool m_autoScanning = false;
    bool m_active = false;
    CTimeOfDay m_lastScanEnd;
    CTimeOfDay m_lastActivity;
    QHash<quint16, int> m_conflictCounts;
    QHash<quint32, CScanPerAddrInfo> m_perAddress;
};

} // namespace quorvel::RemLib::CanLib::CanDevice
