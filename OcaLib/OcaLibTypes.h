#pragma once

#include "tolvar_global.h"

#include "OcaConnectFailure.h"

#include <QFlags>
#include <QHash>
#include <QMetaType>

namespace quorvel::RemLib::OcaLib {

// The device id inside the layer; 0 is no device.
using DeviceUniqueId = quint16;
// The OCP.1 controller session of a connected device; 0 is not connected.
using OcaLibSessionId = quint16;
// Sessions heard from, each with when it was last heard (ms of the layer's clock).
using OcaSessionsHeard = QHash<OcaLibSessionId, qint64>;
// The class number of a driver object, which selects the wrapper class.
using PropertyClassId = int;

// The parameter buffer of the layer's network and controller: one OcaBlob of 65535 bytes with
// its message around it.
constexpr quint32 OcaLibParameterBufferSize = 65544;

// The network interface a device is reached through.
enum OcaIfcHandle : quint8 {
    IFC_First = 1,
    IFC_Last = 252,
    IFC_Virtual = 253,
    IFC_Invalid = 255,
};

enum OcaDeviceSource : qint32 {
    OcaDeviceSourceNone = 0,
    OcaDeviceSourceOffline = 1,
    OcaDeviceSourceFound = 2,
    OcaDeviceSourceConnected = 3,
};

enum OcaDeviceState : quint32 {
    OcaDeviceTimedOut = 0x1,
};
Q_DECLARE_FLAGS(OcaDeviceStates, OcaDeviceState)

// Set per device by the remote library; a device starts with 2.
using OcaDeviceCommunication = qint32;

// The group of settings a reset clears; a reset names exactly one.
enum OcaResetFlag : quint32 {
    OcaResetAll = 1,
    OcaResetChannelAll = 2,
    OcaResetEq = 4,
    OcaResetInputMonitoring = 8,
    OcaResetLoadMonitoring = 16,
    OcaResetSettings = 32,
    OcaResetLog = 64,
    OcaResetPresets = 128,
    OcaResetChannelSome = 256,
    OcaResetEventLog = 512,
    OcaResetDataLog = 1024,
    OcaResetFixed = 2048,
    OcaResetTarvex = 4096,
};

// The preset operations of a device (its class holds them as DevicePresetMethod).
enum OcaDevicePresetMethod : int {
    OcaPresetClear = 1,
    OcaPresetLoad = 2,
    OcaPresetSave = 3,
    OcaPresetLoadWithBackup = 4,
    OcaPresetReadCurrentNumber = 5,
};

enum OcaWinkMode : quint8 {
    OcaWinkModeNone = 0,
    OcaWinkMode1 = 1,
    OcaWinkMode2 = 2,
    OcaWinkMode3 = 3,
};

// What a completion routine did with a handle.
enum CallbackReturnValue : int {
    CallbackHandled = 0,
    CallbackNotHandled = 1,
};

// Registers the layer's value types under their names ("DeviceUniqueId", "OcaLibSessionId",
// "OcaSessionsHeard", "COcaDeviceAddress", "COcaDeviceIdent", "CMonitorPropertyData",
// "COcaErrorData"), and the enums the list's and the connect thread's signals carry, so that
// they can be queued.
TOLVAR_EXPORT void registerOcaLibMetaTypes();

} // namespace quorvel::RemLib::OcaLib

Q_DECLARE_OPERATORS_FOR_FLAGS(quorvel::RemLib::OcaLib::OcaDeviceStates)
Q_DECLARE_METATYPE(quorvel::RemLib::OcaLib::OcaDeviceStates)
Q_DECLARE_METATYPE(quorvel::RemLib::OcaLib::OcaDeviceSource)
Q_DECLARE_METATYPE(quorvel::RemLib::OcaLib::OcaIfcHandle)
Q_DECLARE_METATYPE(OcaConnectFailure)
