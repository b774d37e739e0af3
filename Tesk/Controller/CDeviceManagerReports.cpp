// The device manager's relays of the remote library's device reports: each report is handled
// through the controller's sliced device work, so that a rig's worth of them (a listing, the
// sources of an Offline) leaves the event loop its turns while keeping their order.
#include "Controller/CController.h"
#include "Controller/CDeviceManager.h"

#include <QPointer>

namespace P7742::Controller {

void CDeviceManager::relayDeviceAdded(quint16 deviceId, const CDeviceInfo &info)
{
    const QPointer<CDeviceManager> self(this);
    controller()->runDeviceWork([self, deviceId, info] {
        if (self)
            self->onDeviceAdded(deviceId, info);
    });
}

void CDeviceManager::relayDeviceInterfaceChanged(quint16 deviceId, const QString &interfaceName)
{
    const QPointer<CDeviceManager> self(this);
    controller()->runDeviceWork([self, deviceId, interfaceName] {
        if (self)
            self->onDeviceInterfaceChanged(deviceId, interfaceName);
    });
}

void CDeviceManager::relayDeviceSourceChanged(quint16 deviceId, const CDeviceInfo &info,
                                              quorvel::RemLib::DeviceSource oldSource)
{
    const QPointer<CDeviceManager> self(this);
    controller()->runDeviceWork([self, deviceId, info, oldSource] {
        if (self)
            self->onDeviceSourceChanged(deviceId, info, oldSource);
    });
}

void CDeviceManager::relayDeviceConnectFailure(quint16 deviceId, quorvel::RemLib::DeviceConnectFailure failure)
{
    const QPointer<CDeviceManager> self(this);
    controller()->runDeviceWork([self, deviceId, failure] {
        if (self)
            self->onDeviceConnectFailure(deviceId, failure);
    });
}

void CDeviceManager::relayDeviceTimeout(quint16 deviceId, bool timeout, int seconds)
{
    const QPointer<CDeviceManager> self(this);
    controller()->runDeviceWork([self, deviceId, timeout, seconds] {
        if (self)
            self->onDeviceTimeout(deviceId, timeout, seconds);
    });
}

void CDeviceManager::relayDeviceConflict(const CRemId &remId, quorvel::RemLib::DeviceConflicts conflicts)
{
    const QPointer<CDeviceManager> self(this);
    controller()->runDeviceWork([self, remId, conflicts] {
        if (self)
            self->onDeviceConflict(remId, conflicts);
    });
}

} // namespace P7742::Controller
