// Adapter kinds from /sys/class/net.
#include "LinuxNetSysfs.h"

#include <QFileInfo>
#include <QMutex>

namespace quorvel::CoreLib::Network {

namespace {
QMutex s_mutex;
QString s_root = QStringLiteral("/sys");
} // namespace

QString LinuxNetSysfs::root()
{
    const QMutexLocker lock(&s_mutex);
    return s_root;
}

void LinuxNetSysfs::setRoot(const QString &root)
{
    const QMutexLocker lock(&s_mutex);
    s_root = root.isEmpty() ? QStringLiteral("/sys") : root;
}

QString LinuxNetSysfs::displayName(const QString &interfaceName)
{
    if (interfaceName.isEmpty() || interfaceName.contains(QLatin1Char('/')) ||
        interfaceName == QLatin1String(".") || interfaceName == QLatin1String(".."))
        return QString();
    const QString folder = root() + QStringLiteral("/class/net/") + interfaceName;
    if (!QFileInfo::exists(folder + QStringLiteral("/device")))
        return QString();
    if (QFileInfo::exists(folder + QStringLiteral("/wireless")) ||
        QFileInfo::exists(folder + QStringLiteral("/phy80211")))
        return QStringLiteral("Wi-Fi");
    return QStringLiteral("Ethernet");
}

} // namespace quorvel::CoreLib::Network
