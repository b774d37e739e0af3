#pragma once

#include "kessen_global.h"

#include "CanDevice/CCanDeviceAddress.h"

#include "DriverTypes.h"

namespace quorvel::RemLib::CanLib::Speaker {

// Speaker key: device key in the low half, device channel in the high half.
class KESSEN_EXPORT CSpeakerAddress
{
public:
    CSpeakerAddress() = default;
    CSpeakerAddress(const CSpeakerAddress &other) = default;
    CSpeakerAddress &operator=(const CSpeakerAddress &other) = default;
    CSpeakerAddress(const CanDevice::CCanDeviceAddress &device, RemoteDriver::DeviceChannel channel)
        : CSpeakerAddress(device.key(), channel)
    { }
    CSpeakerAddress(quint32 deviceKey, RemoteDriver::DeviceChannel channel)
        : m_key(quint64(quint32(channel)) << 32 | deviceKey)
    { }
    CSpeakerAddress(quint64 key)
        : m_key(key)
    { }

    operator quint64() const { return m_key; }
    quint64 key() const { return m_key; }
    quint32 deviceKey() const { return quint32(m_key); }
    RemoteDriver::DeviceChannel channel() const { return RemoteDriver::DeviceChannel(m_key >> 32); }
    // The key with its device key replaced.
    CSpeakerAddress withDeviceKey(quint32 deviceKey) const
    {
        return CSpeakerAddress((m_key & 0xFFFFFFFF00000000ULL) | deviceKey);
    }

private:
    quint64 m_key = 0;
};

} // namespace quorvel::RemLib::CanLib::Speaker
