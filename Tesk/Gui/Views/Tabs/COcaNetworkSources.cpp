// The system's sources of the OCA network page.
#include "COcaNetworkSources.h"

#include "InterfaceRecords.h"

#include "DataModel/interface.h"

#include "network/CNetworkInterface.h"
#include "qvSystemInfoMac.h"

namespace P7742::GUI::Views::Tabs::InterfacesTabs {

COcaNetworkSources COcaNetworkSources::system()
{
    COcaNetworkSources sources;
    sources.daemonVersion = [](int &error, QString &version) {
        quorvel::SystemInfo::MacSysInfo::checkBonjour(error, version);
    };
    sources.adapterRows = [] { return quorvel::CoreLib::Network::CNetworkInterface::getNetworkIfInfos(true, true, true); };
    sources.servicesDropped = [](const QString &interfaceId) {
        using DataModel::CInterfaceRecord;
        CInterfaceRecord record;
        return readInterfaceRecord(record, interfaceId, CInterfaceRecord::VM_ServicesDropped) ? record.servicesDropped()
                                                                                               : 0;
    };
    return sources;
}

} // namespace P7742::GUI::Views::Tabs::InterfacesTabs
