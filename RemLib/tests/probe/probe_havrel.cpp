// Uses libhavrel as the application does, through its public headers alone.
#include "ARemLib.h"
#include "ARemoteModule.h"
#include "CanLib/CCanRemote.h"
#include "RemLibVersion.h"

#include <cstdio>

using namespace quorvel::RemLib;

namespace {
// The application's kind of subclass, over no modules.
struct ProbeLib : ARemLib
{
    ProbeLib()
        : ARemLib(nullptr, {}, nullptr)
    {
    }
    bool ok() const
    {
        return moduleType() == QStringLiteral("ARemLib") && m_moduleDeviceManager->newUniqueId(0) == 1
            && !m_moduleDeviceManager->moduleDeviceKey(1).isValid() && deviceCount() == 0;
    }
};
} // namespace

int main()
{
    int major = 0, minor = 0, bugfix = 0;
    libVersion(major, minor, bugfix);
    CRemoteInterface ifc;
    ifc.portId = CRemoteInterface::buildIpPortStr(QStringLiteral("10.0.0.5"), 50001, RIPT_UDP);
    QString address, port;
    RemoteInterfaceProtocolType protocol = RIPT_Invalid;
    const CRemoteModuleErrorData error(QStringLiteral("m"), 1);
    if (major != 12 || minor != 2 || bugfix != 1 || !ifc.ipAddress(address, port, protocol)
        || protocol != RIPT_UDP || CRemoteModuleErrorData::m_metaTypeId == 0
        || quint32(CDeviceInfo().deviceType) != 0xA7000000u) {
        std::fprintf(stderr, "probe: libhavrel records\n");
        return 1;
    }
    if (!ProbeLib().ok()) {
        std::fprintf(stderr, "probe: libhavrel library object\n");
        return 1;
    }
    std::puts("libhavrel public API: ok");
    return 0;
}
