#pragma once

#include <QtGlobal>

namespace quorvel::CoreLib::DataTypes {

// Kind of a key; stored as the first 32-bit word of the key data block.
enum class KeyType : quint32 {
    None = 0,
    Device = 1,
    DeviceChannel = 2,
    DeviceChannelRemId = 3,
    DeviceProperty = 4,
    DevicePropertyRemId = 5,
    Group = 6,
    GroupProperty = 7,
    RemoteItem = 8,
    View = 9,
    PropertyBase = 10,
    Snapshot = 11,
    SourceGroup = 12,
    Loudspeaker = 13,
    TarvexData = 14,
};

} // namespace quorvel::CoreLib::DataTypes
