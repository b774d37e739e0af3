#pragma once

#include "CRemId.h"

#include <QHash>

namespace quorvel::CoreLib::Tools {

// Hands out device ids (1-65534; 0 = none) and keeps the two-way relation between a
// device id and its remote id. Owners may read both maps and add to them directly; an
// entry goes only through the calls below. Not locked: one thread at a time.
class STRUND_EXPORT CDeviceIdManager
{
public:
    CDeviceIdManager();

    // wanted when it is free and not 0, else the lowest free id; 0 when none is left.
    // Records nothing.
    quint16 createNewUniqueId(quint16 wanted = 0) const;

    // Seen from the remote id: it now belongs to deviceId. The remote id that deviceId
    // had before keeps its entry.
    void setId(quint16 deviceId, const DataTypes::CRemId &remId);
    // Seen from the device: deviceId now has remId. The device id that remId had before
    // keeps its entry.
    void setRemId(const DataTypes::CRemId &remId, quint16 deviceId);

    void remove(quint16 deviceId);
    void remove(const DataTypes::CRemId &remId);

    QHash<quint16, quint32> m_remIdMap; // remote id word -> device id
    QHash<quint16, quint32> m_deviceIdMap; // device id -> remote id word

private:
    // A device id that may have left m_deviceIdMap.
    void released(quint32 deviceId);

    // Every id from 1 up to below this one is a key of m_deviceIdMap: the search for the
    // lowest free id starts here instead of at 1 (a rig's ids are handed out one by one).
    mutable quint32 m_takenBelow = 1;
};

} // namespace quorvel::CoreLib::Tools
