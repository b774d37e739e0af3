// The public boundary of libsyvet: the documented API from the public headers alone.
#include "qvNetworkIfInfo.h"
#include "qvSystemInfo.h"
#include "qvSystemInfoMac.h"
#include "scanOpenGLInfo.h"

#include <cstdio>

int main()
{
    int bugfix = 0, minor = 0, major = 0;
    quorvel::SystemInfo::libVersion(bugfix, minor, major);
    const bool ok = quorvel::SystemInfo::libVersionString() == QLatin1String("1.2.12") && bugfix == 12
        && minor == 2 && major == 1
        && quorvel::SystemInfo::MacSysInfo::diskSizeConvertUserFriendly(0) == QLatin1String("0 Byte")
        && quorvel::SystemInfo::separator().size() == 73;
    std::puts(ok ? "probe ok" : "probe failed");
    return ok ? 0 : 1;
}
