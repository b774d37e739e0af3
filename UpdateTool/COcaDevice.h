#pragma once

#include "COcaDeviceServiceDescriptor.h"

#include "dataTypes/CRemId.h"

#include <optional>

namespace quorvel::TovanUpdate {

// One amplifier of the tool's device list, as the window shows it.
class COcaDevice
{
public:
    enum DeviceState : int {
        Idle = 0,
        UpdateInProgress = 1,
        UpdateSuccessful = 2,
        UpdateFailed = 3,
    };

    COcaDevice() = default;
    COcaDevice(const COcaDeviceServiceDescriptor &descriptor, bool needsUpdate,
               const CoreLib::DataTypes::CRemId &remId);

    static QString deviceStateToString(int state);
    QString deviceStateString() const { return deviceStateToString(state); }

    COcaDeviceServiceDescriptor descriptor;
    CoreLib::DataTypes::CRemId remId;
    quint16 sessionId = 0;
    bool needsUpdate = false;
    int state = Idle;
    int progress = 0;
    // The interfaces that announce this device now (the same amplifier seen on two).
    QList<qint32> interfaces;
    // Under update: the announcement the device had when its session dropped, until it is back
    // with another. The same records again are its old presence, not its return.
    std::optional<COcaDeviceServiceDescriptor> leftWith;
};

} // namespace quorvel::TovanUpdate
