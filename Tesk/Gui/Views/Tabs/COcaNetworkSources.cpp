// The system's sources of the OCA network page.
#include "COcaNetworkSources.h"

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
    return sources;
}

} // namespace P7742::GUI::Views::Tabs::InterfacesTabs
