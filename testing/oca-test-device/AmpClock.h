#pragma once

#include "OcaDeviceTimeManager.h"

#include <atomic>
#include <cstdint>

// The device-time manager of a simulated amplifier: its clock (OCA time of day, NTP seconds
// and fraction, 32 bits each) runs from the host's clock and keeps a time once set.
class AmpClock : public OcaDeviceTimeManager
{
public:
    AmpClock();
    OcaStatus GetDeviceTimeValue(std::uint64_t &value) const override;
    OcaStatus SetDeviceTimeValue(std::uint64_t value) override;

private:
    // The clock's time minus the monotonic clock, in NTP units.
    std::atomic<std::int64_t> m_offset { 0 };
};
