// USB box detection over sysfs, with the stable by-id names of the serial devices.
#include "CNeskoDeviceDetection.h"

#include "comPort/CSerialPortDetection.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace quorvel::Carnit {

const char *const CNeskoDeviceDetection::UniqueNamePrefix = "Nesko-";

QList<CConfigParamNesko> CNeskoDeviceDetection::scanForDevices() const
{
    QList<CConfigParamNesko> list;
    scanUsbDevicesForNesko(list);
    return list;
}

// The by-id link that resolves to the tty, else the tty's own path.
QString CNeskoDeviceDetection::stablePath(const QString &ttyPath) const
{
    const QString target = QFileInfo(ttyPath).canonicalFilePath();
    const QDir byId(m_devRoot + QLatin1String("/serial/by-id"));
    const QFileInfoList links =
        byId.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &link : links) {
        if (link.isSymLink() && !target.isEmpty() && link.canonicalFilePath() == target)
            return link.absoluteFilePath();
    }
    return ttyPath;
}

int CNeskoDeviceDetection::scanUsbDevicesForNesko(QList<CConfigParamNesko> &list) const
{
    CoreLib::ComPort::CSerialPortDetection detection;
    detection.setSysfsRoot(m_sysfsRoot);
    detection.setDevRoot(m_devRoot);
    QList<QString> ttys;
    detection.scanFtdiUsbDevices(VendorId, ProductId, ttys);
    QStringList paths;
    for (const QString &tty : qAsConst(ttys)) {
        const QString path = stablePath(tty);
        if (QFileInfo::exists(path))
            paths.append(path);
    }
    std::sort(paths.begin(), paths.end());
    for (const QString &path : qAsConst(paths)) {
        CConfigParamNesko param;
        param.setPortName(path);
        list.append(param);
    }
    return paths.size();
}

QString CNeskoDeviceDetection::buildIfUniqueName(const CConfigParamNesko &param) const
{
    const QString name = param.portName();
    return QLatin1String(UniqueNamePrefix) + name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace quorvel::Carnit
