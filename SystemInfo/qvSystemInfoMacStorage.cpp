// Disk, serial-ATAPI and volume sections and the disk-size formatter.
#include "qvSystemInfoMac.h"

#include "RegistryValues.h"

namespace quorvel::SystemInfo::MacSysInfo {

using namespace Platform;

QString diskSizeConvertUserFriendly(unsigned long long bytes)
{
    if (bytes >= 1000000000ULL)
        return QStringLiteral("%1.%2 GB").arg(bytes / 1000000000ULL).arg((bytes % 1000000000ULL) / 100000000ULL);
    if (bytes >= 1000000ULL)
        return QStringLiteral("%1.%2 MB").arg(bytes / 1000000ULL).arg((bytes % 1000000ULL) / 100000ULL);
    if (bytes < 1000ULL)
        return QStringLiteral("%1 Byte").arg(bytes);
    return QStringLiteral("%1.%2 KB").arg(bytes / 1024).arg(((bytes % 1024) * 10) / 1024);
}

namespace {

// Fetches the services of a class, logging as the storage sections do.
bool services(const char *className, std::vector<int> &ids)
{
    int code = 0;
    if (!readers()->registry->servicesOfClass(QString::fromLatin1(className), ids, code)) {
        qWarning("IOServiceGetMatchingServices returned %d\n", code);
        return false;
    }
    return true;
}

void stringLine(QString &info, const char *label, const RegistryValue &v)
{
    if (isString(v))
        info += QLatin1String(label) + fullText(v) + sNewLine;
}

} // namespace

QString ioKitSataDiskDevices()
{
    QString info = QStringLiteral("AHCI disk (from sysfs)") + sNewLine;
    const auto held = readers();
    const DeviceRegistry &reg = *held->registry;
    std::vector<int> ids;
    if (!services("AppleAHCIDiskDriver", ids))
        return info;
    int disk = 1;
    for (int id : ids) {
        QVariantMap props;
        if (!reg.properties(id, props))
            continue;
        info += QStringLiteral("#%1").arg(disk) + sNewLine;
        stringLine(info, "  Model:         ", props.value(QStringLiteral("Model")));
        stringLine(info, "  Kernel name:   ", reg.searchRecursive(id, QStringLiteral("BSD Name")));
        const RegistryValue size = reg.searchRecursive(id, QStringLiteral("Size"));
        if (isInt64(size))
            info += QStringLiteral("  Size:          ")
                + diskSizeConvertUserFriendly(quint64(size.toLongLong())) + sNewLine;
        stringLine(info, "  Revision:      ", props.value(QStringLiteral("Revision")));
        stringLine(info, "  Serial Number: ", props.value(QStringLiteral("Serial Number")));
        const RegistryValue ncq = props.value(QStringLiteral("NCQ"));
        if (isBool(ncq))
            info += QStringLiteral("  NCQ:           ")
                + (ncq.toBool() ? QStringLiteral("YES") : QStringLiteral("NO")) + sNewLine;
        const RegistryValue depth = props.value(QStringLiteral("Queue Depth"));
        if (isInt32(depth))
            info += QStringLiteral("  Queue Depth:   %1").arg(depth.toInt()) + sNewLine;
        const RegistryValue characteristics =
            reg.searchRecursive(id, QStringLiteral("Device Characteristics"));
        if (isDict(characteristics))
            stringLine(info, "  Medium Type:   ",
                       characteristics.toMap().value(QStringLiteral("Medium Type")));
        const int parent = reg.parent(id);
        QVariantMap parentProps;
        if (parent >= 0 && reg.properties(parent, parentProps)) {
            const RegistryValue protocol = parentProps.value(QStringLiteral("Protocol Characteristics"));
            if (isDict(protocol)) {
                const QVariantMap p = protocol.toMap();
                const RegistryValue port = p.value(QStringLiteral("AHCI Port Number"));
                if (isInt32(port))
                    info += QStringLiteral("  AHCI Port Number:          %1").arg(port.toInt()) + sNewLine;
                stringLine(info, "  Physical interconnect:     ", p.value(QStringLiteral("Physical Interconnect")));
                stringLine(info, "  Physical interconnect Loc: ",
                           p.value(QStringLiteral("Physical Interconnect Location")));
                stringLine(info, "  Port Speed:                ", p.value(QStringLiteral("Port Speed")));
            }
        }
        ++disk;
    }
    return info;
}

QString ioKitSerialAtapiDevices()
{
    QString info = QStringLiteral("AHCI Serial ATAPI (from sysfs)") + sNewLine;
    const auto held = readers();
    const DeviceRegistry &reg = *held->registry;
    std::vector<int> ids;
    if (!services("IOAHCISerialATAPI", ids))
        return info;
    int device = 1;
    for (int id : ids) {
        QVariantMap props;
        if (!reg.properties(id, props))
            continue;
        info += QStringLiteral("#%1").arg(device) + sNewLine;
        stringLine(info, "  Model:                     ", props.value(QStringLiteral("Model")));
        stringLine(info, "  Revision:                  ", props.value(QStringLiteral("Revision")));
        stringLine(info, "  Serial Number:             ", props.value(QStringLiteral("Serial Number")));
        stringLine(info, "  Physical Interconnect:     ",
                   props.value(QStringLiteral("Physical Interconnect")));
        stringLine(info, "  Physical Interconnect Loc: ",
                   props.value(QStringLiteral("Physical Interconnect Location")));
        ++device;
    }
    return info;
}

bool getFileSystemInfo(const QString &path, FileSystemInfo *info)
{
    return info && readers()->fileSystems->figures(path, *info);
}

int getFileSystemCaseSensitivity(const QString &path)
{
    return readers()->fileSystems->caseSensitivity(path);
}

QString listFileSystemVolumesInfo()
{
    QString info = QStringLiteral("Volumes") + sNewLine;
    QStringList paths;
    if (!readers()->fileSystems->volumes(paths))
        return info;
    constexpr quint64 kMissing = ~quint64(0);
    constexpr quint32 kMissingBlockSize = 0xFFFFFFFFu;
    auto count = [](quint64 n) { return n == kMissing ? QStringLiteral("-") : QString::number(n); };
    for (const QString &path : paths) {
        info += path + sNewLine;
        FileSystemInfo fs;
        if (!getFileSystemInfo(path, &fs))
            continue;
        info += QStringLiteral("  Mount to:         ") + fs.mountedOn + sNewLine;
        info += QStringLiteral("  Mount from:       ") + fs.mountedFrom + sNewLine;
        info += QStringLiteral("  Type:             ") + fs.typeName + sNewLine;
        QString sensitivity;
        switch (getFileSystemCaseSensitivity(path)) {
        case 1: sensitivity = QStringLiteral("case sensitive"); break;
        case 2: sensitivity = QStringLiteral("case preserving"); break;
        case 0: sensitivity = QStringLiteral("not case sensitive"); break;
        default: sensitivity = QStringLiteral("---"); break;
        }
        info += QStringLiteral("  Case sensitivity: ") + sensitivity + sNewLine;
        info += QStringLiteral("  Block size:       %1").arg(fs.blockSize) + sNewLine;
        info += QStringLiteral("  Blocks total:     %1").arg(fs.blocks) + sNewLine;
        info += QStringLiteral("  Blocks free:      %1").arg(fs.blocksFree) + sNewLine;
        info += QStringLiteral("  Blocks avail:     %1").arg(fs.blocksAvailable) + sNewLine;
        info += QStringLiteral("  File nodes total: %1").arg(count(fs.files)) + sNewLine;
        info += QStringLiteral("  File nodes free:  %1").arg(count(fs.filesFree)) + sNewLine;
        if (fs.blockSize == kMissingBlockSize)
            continue;
        const struct
        {
            const char *label;
            quint64 blocks;
        } sizes[] = {{"  Size:             ", fs.blocks},
                     {"  Free:             ", fs.blocksFree},
                     {"  Avail:            ", fs.blocksAvailable}};
        for (const auto &s : sizes) {
            if (s.blocks != kMissing)
                info += QLatin1String(s.label)
                    + diskSizeConvertUserFriendly(quint64(fs.blockSize) * s.blocks) + sNewLine;
        }
    }
    return info;
}

} // namespace quorvel::SystemInfo::MacSysInfo
