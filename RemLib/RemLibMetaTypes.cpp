// Registration of the device API's types for queued connections.
#include "ARemoteModule.h"
#include "CDeviceInfo.h"
#include "CRemoteInterface.h"
#include "CRemoteModuleErrorData.h"
#include "RemLibTypes.h"

namespace quorvel::RemLib {

void registerRemLibMetaTypes()
{
    static const bool once = [] {
        CRemoteModuleErrorData::registerMetaType();
        qRegisterMetaType<CDeviceInfo>("quorvel::RemLib::CDeviceInfo");
        qRegisterMetaType<CRemoteInterface>("quorvel::RemLib::CRemoteInterface");
        qRegisterMetaType<QList<CRemoteInterface>>("QList<quorvel::RemLib::CRemoteInterface>");
        qRegisterMetaType<DeviceSource>("quorvel::RemLib::DeviceSource");
        qRegisterMetaType<DeviceConnectFailure>("quorvel::RemLib::DeviceConnectFailure");
        qRegisterMetaType<DeviceConflicts>("quorvel::RemLib::DeviceConflicts");
        qRegisterMetaType<RemoteDriver::CDeviceProperty>(
            "quorvel::RemLib::RemoteDriver::CDeviceProperty");
        return true;
    }();
    Q_UNUSED(once)
}

} // namespace quorvel::RemLib
