// The GUI's requests for firmware updates and service functions, dispatched by data group to
// the roads of the amplifiers, the interface boxes and the service ports.
#include "Controller/AController.h"

namespace P7742::Controller {

namespace {

bool isFirmwareGroup(DataGroup group)
{
    return group == DG_Device || group == DG_Interface || group == DG_ServicePort;
}

} // namespace

// The firmware-update and service-functions controls that run the roads are not part of the
// application yet: a served group is answered as "not possible".

void AController::serviceFunctionRequest(DataGroup group, const QStringList &)
{
    if (group != DG_Device && group != DG_ServicePort) {
        qWarning("AController::serviceFunctionRequest() is not expected to be called with dataGroup=%d", int(group));
        return;
    }
    qWarning("AController::serviceFunctionRequest: service functions are not available");
}

bool AController::deviceFirmwareUpdate(DataGroup group, const QStringList &, const QStringList &)
{
    if (!isFirmwareGroup(group)) {
        qWarning("AController::deviceFirmwareUpdate() is not expected to be called with dataGroup=%d", int(group));
        return false;
    }
    qWarning("AController::deviceFirmwareUpdate: firmware updates are not available");
    return false;
}

bool AController::firmwareUpdatePossible(DataGroup group, const QStringList &, const QStringList &)
{
    if (!isFirmwareGroup(group)) {
        qWarning("AController::firmwareUpdatePossible() is not expected to be called with dataGroup=%d", int(group));
        return false;
    }
    return false;
}

} // namespace P7742::Controller
