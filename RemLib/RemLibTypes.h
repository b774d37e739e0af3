#pragma once

// Plain types of the device API shared by the modules and the library object.

#include "havrel_global.h"

#include "dataTypes/EAccessLevel.h"
#include "RemoteControlTypes.h"

#include <QFlags>
#include <QMetaType>
#include <QtGlobal>

namespace quorvel::RemLib {

// Device id within a module (system-wide on the library object); 0 names no device.
using DeviceUniqueId = quint16;
// Loudspeaker id of the driver database.
using SpeakerId = quint16;

// How a device entered its module.
enum DeviceSource : qint32 {
    DS_Unknown = 0,
    DS_Offline = 1, // added by the application, not found on a network
    DS_Scan = 2, // found by a scan, not connected
    DS_Connected = 3,
};

// Why a found device has no connection; DCF_None while connected or when nothing failed.
enum DeviceConnectFailure : qint32 {
    DCF_None = 0,
    DCF_Other = 1, // the module could not tell
    DCF_SessionLimit = 2, // the module's connections are at their limit
    DCF_DescriptorLimit = 3, // the process or the system has no file descriptor left
    DCF_Refused = 4,
    DCF_Unreachable = 5,
    DCF_TimedOut = 6,
    DCF_Handshake = 7, // connected, but the session could not be set up
};

enum DeviceStateFlag : quint32 {
    DST_Timeout = 0x01,
    DST_AddressConflict = 0x02,
    DST_TypeConflict = 0x04,
    DST_Error = 0x08,
    DST_GuidVersionConflict = 0x10,
};
Q_DECLARE_FLAGS(DeviceState, DeviceStateFlag)

// 0 reports that a conflict has cleared.
enum DeviceConflict : quint32 {
    DC_TypeConflict = 0x01,
    DC_GuidVersionConflict = 0x02,
};
Q_DECLARE_FLAGS(DeviceConflicts, DeviceConflict)

// 0 no state reports and no commands, 1 state reports only, 2 full; -1 unknown device.
using DeviceCommunication = qint32;
using CanDataRate = int;
using CanMaster = int;
using EAccessLevel = CoreLib::EAccessLevel;
using Gui::RemoteControlType;

enum RemoteInterfaceProtocolType : int {
    RIPT_TCP = 0,
    RIPT_UDP = 1,
    RIPT_NA = 2,
    RIPT_Invalid = 3,
};

enum RemoteInterfaceBusType : int {
    RIBT_None = 0,
    RIBT_CAN = 1,
    RIBT_OCA = 2,
};

// Registers every type of the device API that crosses a queued connection; runs once.
HAVREL_EXPORT void registerRemLibMetaTypes();

} // namespace quorvel::RemLib

Q_DECLARE_OPERATORS_FOR_FLAGS(quorvel::RemLib::DeviceState)
Q_DECLARE_OPERATORS_FOR_FLAGS(quorvel::RemLib::DeviceConflicts)
Q_DECLARE_METATYPE(quorvel::RemLib::DeviceSource)
Q_DECLARE_METATYPE(quorvel::RemLib::DeviceConnectFailure)
Q_DECLARE_METATYPE(quorvel::RemLib::DeviceConflicts)
