#pragma once
// The device a property entry, a poll entry or a take entry of a list belongs to, and the entry under
// another device id: what the library's list calls split and rename their runs by.

#include "ARemoteModule.h"
#include "RemLibTypes.h"
#include "CDeviceProperty.h"

#include "dataTypes/CDevicePropertyKey.h"

#include <QPair>

namespace quorvel::RemLib::DeviceEntries {

using PollEntry = QPair<CoreLib::DataTypes::CDevicePropertyKey, SpeakerId>;

inline DeviceUniqueId deviceOf(const RemoteDriver::CDeviceProperty &property)
{
    return property.deviceId();
}

inline DeviceUniqueId deviceOf(const PollEntry &poll)
{
    return poll.first.deviceId();
}

inline DeviceUniqueId deviceOf(const ARemoteModule::CPropertyTake &take)
{
    return take.key.deviceId();
}

inline CoreLib::DataTypes::CDevicePropertyKey withId(CoreLib::DataTypes::CDevicePropertyKey key, DeviceUniqueId id)
{
    key.setDeviceId(id);
    return key;
}

inline RemoteDriver::CDeviceProperty withId(const RemoteDriver::CDeviceProperty &property, DeviceUniqueId id)
{
    RemoteDriver::CDeviceProperty copy(property);
    copy.setDeviceId(id);
    return copy;
}

inline PollEntry withId(const PollEntry &poll, DeviceUniqueId id)
{
    return PollEntry(withId(poll.first, id), poll.second);
}

inline ARemoteModule::CPropertyTake withId(ARemoteModule::CPropertyTake take, DeviceUniqueId id)
{
    take.key.setDeviceId(id);
    return take;
}

} // namespace quorvel::RemLib::DeviceEntries
