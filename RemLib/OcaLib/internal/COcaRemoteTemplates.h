#pragma once

#include "COcaLib.h"
#include "OcaLib/COcaRemote.h"

#include <QHash>
#include <QPair>

namespace quorvel::RemLib::OcaLib {

// Id 0 check, lock, call, unlock: the one helper behind every thin device-list forward.
template<typename R, typename Fn>
R COcaRemote::onDevice(DeviceUniqueId device, R neutral, Fn &&fn) const
{
    if (device == 0)
        return neutral;
    COcaLibLock lock;
    COcaLib *lib = lock.lib();
    return lib != nullptr ? R(fn(lib->deviceList())) : neutral;
}

// The object number of a property on a device: false without a layer or for a name the
// device's driver does not know.
inline bool resolveOno(COcaLib *lib, const CMonitorPropertyData &data, DeviceUniqueId device,
                       COcaObjectNumber &ono)
{
    return lib != nullptr && lib->monitorData2Ono(data, device, ono);
}

// The object numbers of the device in hand's properties by name, each name looked up in the
// driver once (a list names a device's own properties again for each of its channels, and each
// channel's the same names); a name the driver does not know stays unknown.
class COnoByName
{
public:
    bool resolve(COcaLib *lib, DeviceUniqueId device, const QString &name, int channel, int record,
                 COcaObjectNumber &ono)
    {
        if (device != m_device) {
            m_device = device;
            m_known.clear();
        }
        auto found = m_known.constFind(name);
        if (found == m_known.constEnd()) {
            CMonitorPropertyData data;
            data.setPropertyName(name);
            data.setChannelNumber(channel);
            data.setRecordNumber(record);
            COcaObjectNumber resolved;
            const bool known = resolveOno(lib, data, device, resolved);
            found = m_known.insert(name, qMakePair(known, resolved));
        }
        if (!found->first)
            return false;
        ono = found->second;
        ono.setChannelNumber(unsigned(channel));
        ono.setRecordNumber(unsigned(record));
        return true;
    }

private:
    DeviceUniqueId m_device = 0;
    QHash<QString, QPair<bool, COcaObjectNumber>> m_known;
};

// The driver property that holds a channel's speaker id.
inline const QString kSpeakerId = QStringLiteral("Config_SpeakerId");

} // namespace quorvel::RemLib::OcaLib
