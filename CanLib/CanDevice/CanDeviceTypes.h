#pragma once

#include <QFlags>
#include <QMetaType>
#include <QtGlobal>

namespace quorvel::RemLib::CanLib::CanDevice {

// Id under which the device list files a device, handed out by its owner.
using DeviceUniqueId = quint16;

// How a device came into the list.
enum CanDeviceSource : qint32 {
    SourceNone = 0,
    // Known to the application, not on a bus (filed under the virtual interface 253).
    SourceKnown = 1,
    SourceScanned = 2,
    SourceConnected = 3,
};

// Frames go out only above 1; state changes are announced only above 0.
using CanDeviceCommunication = qint32;

enum IdentType : qint32 { IdentNormal = 1, IdentStream = 2 };
Q_DECLARE_FLAGS(IdentTypes, IdentType)

// State flags of a device.
enum DeviceStateFlag : quint32 {
    StateTimeout = 0x01,
    StateAddressConflict = 0x02,
    StateModelConflict = 0x04,
    StateUnknownDevice = 0x08,
    StateVersionConflict = 0x10,
};

enum WriteStreamingResult : qint32 {
    WriteStreamingOk = 0,
    WriteStreamingBuildFailed = 4,
    WriteStreamingMissingInput = 5,
};

// 0 every device, anything else only devices of the given hardware type.
enum TagTarget : qint32 { TagAll = 0, TagHardwareType = 1 };

} // namespace quorvel::RemLib::CanLib::CanDevice

Q_DECLARE_OPERATORS_FOR_FLAGS(quorvel::RemLib::CanLib::CanDevice::IdentTypes)
Q_DECLARE_METATYPE(quorvel::RemLib::CanLib::CanDevice::CanDeviceSource)
