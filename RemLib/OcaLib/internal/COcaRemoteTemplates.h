#pragma once

#include "COcaLayerLock.h"
#include "OcaLib/COcaRemote.h"

namespace quorvel::RemLib::OcaLib {

// Id 0 check, lock, call, unlock: the one helper behind every thin device-list forward.
template<typename R, typename Fn>
R COcaRemote::onDevice(DeviceUniqueId device, R neutral, Fn &&fn) const
{
    if (device == 0)
        return neutral;
    COcaLayerLock lock;
    COcaLib *lib = lock.lib();
    return lib != nullptr ? R(fn(lib->m_deviceList)) : neutral;
}

} // namespace quorvel::RemLib::OcaLib
