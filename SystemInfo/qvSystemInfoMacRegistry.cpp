// Platform, registry-root and graphics-card sections.
#include "qvSystemInfoMac.h"

#include "RegistryValues.h"

#include <QLoggingCategory>

namespace quorvel::SystemInfo::MacSysInfo {

using namespace Platform;

QString ioKitPlatformInfos()
{
    QString info = QStringLiteral("Platform info (from sysfs DMI)") + sNewLine;
    const auto held = readers();
    const DeviceRegistry &reg = *held->registry;
    std::vector<int> ids;
    int code = 0;
    if (!reg.servicesOfClass(QStringLiteral("IOPlatformExpertDevice"), ids, code) || ids.empty())
        return info;
    const RegistryValue serial = reg.property(ids.front(), QStringLiteral("IOPlatformSerialNumber"));
    if (isString(serial))
        info += QStringLiteral("Serial number: '%1'").arg(directView(serial)) + sNewLine;
    const RegistryValue uuid = reg.property(ids.front(), QStringLiteral("IOPlatformUUID"));
    if (isString(uuid))
        info += QStringLiteral("UUID: '%1'").arg(directView(uuid)) + sNewLine;
    return info;
}

QString ioKitRootInfos()
{
    QString info = QStringLiteral("Kernel info (from procfs)") + sNewLine;
    const auto held = readers();
    const DeviceRegistry &reg = *held->registry;
    if (!reg.reachable())
        return info + QStringLiteral("failed to read sysfs");
    const int root = reg.root();
    if (root < 0)
        return info;
    const RegistryValue release = reg.property(root, QStringLiteral("Kernel release"));
    if (isString(release))
        info += QStringLiteral("Kernel release: '%1'").arg(directView(release)) + sNewLine;
    return info;
}

namespace {

quint64 vramSize(const RegistryValue &v)
{
    if (!v.isValid())
        return 0;
    if (isData(v)) {
        const QByteArray bytes = v.toByteArray();
        if (bytes.isEmpty() || bytes.size() > 8)
            return 0;
        quint64 size = 0;
        for (int i = bytes.size() - 1; i >= 0; --i)
            size = (size << 8) | quint8(bytes[i]);
        return size;
    }
    if (isInt32(v)) {
        const qint32 n = v.toInt();
        if (n < 0) {
            qWarning("VRAM size negative: %d", n);
            return 0;
        }
        return quint64(n);
    }
    if (isInt64(v)) {
        const qint64 n = v.toLongLong();
        if (n < 0) {
            qWarning("VRAM size negative: %lld", static_cast<long long>(n));
            return 0;
        }
        return quint64(n);
    }
    if (v.userType() == QMetaType::Short || v.userType() == QMetaType::UInt
        || v.userType() == QMetaType::ULongLong || v.userType() == QMetaType::Double) {
        qWarning("Error unexpected CFNumber type: %ld", long(v.userType()));
        return 0;
    }
    qWarning("Error unexpected type %ld for 'VRAM,totalsize'", long(v.userType()));
    return 0;
}

} // namespace

QString ioKitGraphicsCards()
{
    QString info = QStringLiteral("Graphics card info (from sysfs)") + sNewLine;
    const auto held = readers();
    const DeviceRegistry &reg = *held->registry;
    std::vector<int> ids;
    int code = 0;
    if (!reg.servicesOfClass(QStringLiteral("IOPCIDevice"), ids, code)) {
        qWarning("IOServiceGetMatchingServices returned %d\n", code);
        return info;
    }
    int card = 1;
    for (int id : ids) {
        QVariantMap props;
        if (!reg.properties(id, props))
            continue;
        const RegistryValue name = props.value(QStringLiteral("IOName"));
        if (!isString(name)
            || fullText(name).compare(QLatin1String("display"), Qt::CaseInsensitive) != 0)
            continue;
        const RegistryValue model = props.value(QStringLiteral("model"));
        QString modelText = QStringLiteral("???");
        if (isData(model)) {
            const QByteArray bytes = model.toByteArray();
            const int end = bytes.indexOf('\0');
            modelText = QString::fromUtf8(end < 0 ? bytes : bytes.left(end));
        }
        info += QStringLiteral("Card #%1").arg(card) + sNewLine;
        info += QStringLiteral("   Model:      %1").arg(modelText) + sNewLine;
        info += QStringLiteral("   VRAM total: %1")
                    .arg(memorySizeConvertUserFriendly(
                        vramSize(props.value(QStringLiteral("VRAM,totalsize")))))
            + sNewLine;
        ++card;
    }
    return info;
}

} // namespace quorvel::SystemInfo::MacSysInfo
