// Report assembly, separator and version of the library.
#include "qvSystemInfo.h"

#include "qvNetworkIfInfo.h"
#include "qvSystemInfoMac.h"
#include "scanOpenGLInfo.h"

namespace quorvel::SystemInfo {

const QString sNewLine = QStringLiteral("\n");

namespace {
constexpr int kMajor = SYVET_VERSION_MAJOR;
constexpr int kMinor = SYVET_VERSION_MINOR;
constexpr int kBugfix = SYVET_VERSION_PATCH;
} // namespace

QString separator()
{
    return QString(72, QLatin1Char('-')) + sNewLine;
}

void libVersion(int &bugfix, int &minor, int &major)
{
    bugfix = kBugfix;
    minor = kMinor;
    major = kMajor;
}

QString libVersionString()
{
    return QStringLiteral("%1.%2.%3").arg(kMajor).arg(kMinor).arg(kBugfix);
}

QString platformName()
{
    return MacSysInfo::platformName();
}

QString allInfos(bool withoutOpenGL)
{
    const QString sep = separator();
    QString info = MacSysInfo::allInfos();
    info += QStringLiteral("###### System informations retrieved using Qt #######") + sNewLine;
    using Block = QString (*)();
    static const Block blocks[] = {qtDateTime,        qtGlobal,       qtCoreApplication,
                                   qtLocale,          qtScreens,      qtDesktop,
                                   qtDesktopServices, qtPrinterInfo,  qtHostInfo,
                                   NetworkInfo::allInfos, qtSystemEnvironment};
    for (Block block : blocks)
        info += block() + sep;
    if (!withoutOpenGL) {
        QString openGL;
        {
            CScanOpenGLInfo scan(nullptr);
            scan.getInfo(openGL);
        }
        info += openGL + sep;
    }
    return info;
}

} // namespace quorvel::SystemInfo
