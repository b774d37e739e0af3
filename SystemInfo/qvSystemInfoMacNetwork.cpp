// Ethernet interface section.
#include "qvSystemInfoMac.h"

#include "RegistryValues.h"

#include <QStringList>

namespace quorvel::SystemInfo::MacSysInfo {

using namespace Platform;

namespace {

QString yesNo(bool b)
{
    return b ? QStringLiteral("Yes") : QStringLiteral("No");
}

QString hexBytes(const QByteArray &bytes)
{
    QStringList parts;
    for (char c : bytes)
        parts << QStringLiteral("%1").arg(quint8(c), 2, 16, QLatin1Char('0'));
    return parts.join(QLatin1Char(':'));
}

} // namespace

QString ioKitEthernetDevices()
{
    QString info = QStringLiteral("Ethernet interfaces (from sysfs)") + sNewLine;
    const auto held = readers();
    const DeviceRegistry &reg = *held->registry;
    std::vector<int> ids;
    int code = 0;
    if (!reg.servicesOfClass(QStringLiteral("IOEthernetInterface"), ids, code)) {
        qWarning("IOServiceGetMatchingServices returned %d\n", code);
        return info;
    }
    int counter = 1;
    for (int id : ids) {
        QVariantMap props;
        if (!reg.properties(id, props))
            continue;
        auto line = [&info](const char *label, const QString &value) {
            info += QLatin1String(label) + value + sNewLine;
        };
        auto stringLine = [&](const char *label, const RegistryValue &v) {
            if (isString(v))
                line(label, fullText(v));
        };
        auto boolLine = [&](const char *label, const RegistryValue &v) {
            if (isBool(v))
                line(label, yesNo(v.toBool()));
        };
        info += QStringLiteral("#%1").arg(counter) + sNewLine;
        stringLine("  Kernel name:      ", props.value(QStringLiteral("BSD Name")));
        boolLine("  Built-in:         ", props.value(QStringLiteral("IOBuiltin")));
        boolLine("  Enabled:          ", props.value(QStringLiteral("IOControllerEnabled")));
        boolLine("  Primary IF:       ", props.value(QStringLiteral("IOPrimaryInterface")));
        const bool wireless = reg.conformsTo(id, QStringLiteral("IO80211Interface"));
        line("  802.11 wireless:  ", yesNo(wireless));
        if (wireless) {
            stringLine("  802.11 Band:           ", props.value(QStringLiteral("IO80211Band")));
            stringLine("  802.11 Country Code:   ", props.value(QStringLiteral("IO80211CountryCode")));
            stringLine("  802.11 Locale:         ", props.value(QStringLiteral("IO80211Locale")));
            stringLine("  802.11 Driver Version: ", props.value(QStringLiteral("IO80211DriverVersion")));
            stringLine("  802.11 SSID:           ", props.value(QStringLiteral("IO80211SSID")));
            const RegistryValue channel = props.value(QStringLiteral("IO80211Channel"));
            if (isInt32(channel))
                line("  802.11 Channel:        ", QString::number(channel.toInt()));
            const RegistryValue bssid = props.value(QStringLiteral("IO80211BSSID"));
            if (isData(bssid))
                line("  802.11 BSSID:          ", hexBytes(bssid.toByteArray()));
        }
        const int parent = reg.parent(id);
        if (parent >= 0) {
            line("  USB Ethernet:     ", yesNo(reg.conformsTo(parent, QStringLiteral("AppleUSBEthernet"))));
            QVariantMap pp;
            if (reg.properties(parent, pp)) {
                stringLine("  Model:            ", pp.value(QStringLiteral("IOModel")));
                stringLine("  Vendor:           ", pp.value(QStringLiteral("IOVendor")));
                stringLine("  Product name:     ", pp.value(QStringLiteral("Product Name")));
                stringLine("  Chip:             ", pp.value(QStringLiteral("Chip")));
                const RegistryValue mac = pp.value(QStringLiteral("IOMACAddress"));
                if (isData(mac))
                    line("  MAC address:      ", hexBytes(mac.toByteArray()));
            }
        }
        ++counter;
    }
    return info;
}

} // namespace quorvel::SystemInfo::MacSysInfo
