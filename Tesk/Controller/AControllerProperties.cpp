// The device-property road back from the devices: a reported value reaches the project's
// record and the managers.
#include "Controller/AController.h"

#include "CDeviceProperty.h"
#include "Controller/P7742Globals.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/project.h"

namespace P7742::Controller {

using namespace P7742::DataModel;
using quorvel::RemLib::RemoteDriver::CDeviceProperty;

void AController::processDevicePropertyChanged(const CDeviceProperty &property)
{
    // The snapshot manager hears every change first, once it exists.
    CProject *project = currentProject();
    const bool hasValue = property.validMembers().testFlag(quorvel::RemLib::RemoteDriver::ValidValue);
    // Without a device manager there is no project device to compare with: a reported
    // value is taken as it comes.
    const bool accepted = appOnlineMode != AOOM_Online || manager(MS_Device) == nullptr;
    if (project && hasValue && accepted) {
        const QString id = property.key().toString();
        CDevicePropertyRecord stored(CDevicePropertyRecord::M_Value);
        stored.setKey(property.key());
        if (getRecord(&stored) && stored.value() != property.value()) {
            CDevicePropertyRecord change;
            change.setKey(property.key());
            change.setValue(property.value());
            setRecord(id, &change);
        }
    }
    // The device, remote and source managers and a running check follow once they exist.
}

} // namespace P7742::Controller
