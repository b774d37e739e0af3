#include "COcaDevice.h"

namespace quorvel::TovanUpdate {

COcaDevice::COcaDevice(const COcaDeviceServiceDescriptor &descriptor, bool needsUpdate,
                       const CoreLib::DataTypes::CRemId &remId)
    : descriptor(descriptor)
    , remId(remId)
    , needsUpdate(needsUpdate)
    , interfaces { descriptor.interfaceIndex }
{ }

QString COcaDevice::deviceStateToString(int state)
{
    switch (state) {
    case Idle:
        return QStringLiteral("Idle");
    case UpdateInProgress:
        return QStringLiteral("Update in progress");
    case UpdateSuccessful:
        return QStringLiteral("Update successful");
    case UpdateFailed:
        return QStringLiteral("Update failed");
    }
    return QStringLiteral("%1 = unknown state").arg(state);
}

} // namespace quorvel::TovanUpdate
