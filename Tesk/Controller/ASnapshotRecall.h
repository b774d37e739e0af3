#pragma once

// ASnapshotRecall: what the remote manager and the controller need of the snapshot manager:
// recalling a snapshot that a snapshot item's switch names, and hearing the device property
// changes first. The object in the snapshot slot that implements it hears both.

#include <QtGlobal>

namespace quorvel::RemLib::RemoteDriver {
class CDeviceProperty;
}

namespace P7742::Controller {

class ASnapshotRecall
{
public:
    virtual ~ASnapshotRecall() = default;

    // Sends the stored values of the snapshot to the devices; false when it could not be
    // recalled (whole or in part).
    virtual bool sendSnapshot(quint64 snapshotId) = 0;
    // Hears every device property change before the controller passes it on (a storing of
    // system settings collects the values it awaits); nothing by default.
    virtual void devicePropertyChanged(const quorvel::RemLib::RemoteDriver::CDeviceProperty &property)
    {
        Q_UNUSED(property)
    }
};

} // namespace P7742::Controller
