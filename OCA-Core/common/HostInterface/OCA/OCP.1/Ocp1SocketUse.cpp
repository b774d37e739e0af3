#include "Ocp1SocketUse.h"

#include "HostInterfaceSockets.h"
#include "OcfLog.h"

namespace {
Ocp1SocketUse gs_socketUse;
}

Ocp1SocketUse::Ocp1SocketUse()
{
    const int result = HostInterfaceSocketLibraryStartup();
    if (result != 0) {
        OCA_LOG_ERROR("Initialisation SSL and socket library failed, errorcode=%d", result);
    }
}

Ocp1SocketUse::~Ocp1SocketUse()
{
    const int result = HostInterfaceSocketLibraryCleanup();
    if (result != 0) {
        OCA_LOG_ERROR("Cleanup SSL and socket library failed, errorcode=%d", result);
    }
}
