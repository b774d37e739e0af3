#pragma once

#include "COcaLib.h"
#include "OcaLib/COcaRemote.h"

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

// The driver property that holds a channel's speaker id.
inline const QString kSpeakerId = QStringLiteral("Config_SpeakerId");

} // namespace quorvel::RemLib::OcaLib
