#include "OcaLibTypes.h"

#include "CMonitorPropertyData.h"
#include "COcaDeviceAddress.h"
#include "COcaDeviceIdent.h"
#include "COcaErrorData.h"
#include "COcaInterface.h"
#include "qvOcaFilterLxProperty.h"

namespace quorvel::RemLib::OcaLib {

void registerOcaLibMetaTypes()
{
    static const bool done = [] {
        qRegisterMetaType<DeviceUniqueId>("DeviceUniqueId");
        qRegisterMetaType<OcaLibSessionId>("OcaLibSessionId");
        qRegisterMetaType<OcaSessionsHeard>("OcaSessionsHeard");
        COcaDeviceAddress address;
        Q_UNUSED(address)
        COcaDeviceIdent::registerMetaType();
        CMonitorPropertyData::registerMetaType();
        COcaErrorData::registerMetaType();
        qRegisterMetaType<const CqvOcaFilterLxBand *>();
        qRegisterMetaType<OcaDeviceStates>("OcaDeviceStates");
        qRegisterMetaType<OcaDeviceSource>("OcaDeviceSource");
        qRegisterMetaType<OcaIfcHandle>("OcaIfcHandle");
        qRegisterMetaType<OcaConnectFailure>("OcaConnectFailure");
        qRegisterMetaType<OcaScanState>("OcaScanState");
        return true;
    }();
    Q_UNUSED(done)
}

} // namespace quorvel::RemLib::OcaLib
