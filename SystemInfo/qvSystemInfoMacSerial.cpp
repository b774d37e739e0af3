// Serial device section and the USB-serial driver check.
#include "qvSystemInfoMac.h"

#include "RegistryValues.h"

namespace quorvel::SystemInfo::MacSysInfo {

using namespace Platform;

QString ioKitGetRs232SerialDevices(bool rs232Only)
{
    QString info = QStringLiteral("RS232 Serial Devices Info (from sysfs)") + sNewLine;
    const auto held = readers();
    const DeviceRegistry &reg = *held->registry;
    std::vector<int> ids;
    int code = 0;
    if (!reg.reachable() || !reg.servicesOfClass(QStringLiteral("IOSerialBSDClient"), ids, code)) {
        qWarning("ioKitGetSerialBsdDevicesIterator returned 0x%08x\n", unsigned(code ? code : 5));
        return info;
    }
    for (int id : ids) {
        const RegistryValue type = reg.searchRecursive(id, QStringLiteral("IOSerialBSDClientType"));
        if (!type.isValid()) {
            qWarning("Could not determine the serialBsdType!");
        } else if (rs232Only && directView(type) != QLatin1String("IORS232SerialStream")) {
            continue;
        }
        const RegistryValue callout = reg.searchRecursive(id, QStringLiteral("IOCalloutDevice"));
        if (callout.isValid()) {
            const QString path = directView(callout);
            info += QStringLiteral("Device Name: '%1'").arg(path) + sNewLine;
            if (!readers()->fileSystems->fileExists(path)) {
                qWarning("!!Device does not exist as file!!");
                info += QStringLiteral("!!Device does not exist as file!!") + sNewLine;
            }
            const int parent = reg.parent(id);
            if (parent >= 0) {
                const RegistryValue channel = reg.property(parent, QStringLiteral("channel"));
                if (isString(channel))
                    info += QStringLiteral("channel: '%1'").arg(directView(channel)) + sNewLine;
                const int grandparent = reg.parent(parent);
                if (grandparent >= 0) {
                    const QString cls = reg.className(grandparent);
                    if (!cls.isEmpty())
                        info += QStringLiteral("Parent driver class: '%1'").arg(cls) + sNewLine;
                    const RegistryValue provider = reg.property(grandparent, QStringLiteral("IOProviderClass"));
                    if (isString(provider))
                        info += QStringLiteral("Provider Class: '%1'").arg(directView(provider)) + sNewLine;
                    const RegistryValue vendor = reg.property(grandparent, QStringLiteral("idVendor"));
                    if (isInt64(vendor)) {
                        const unsigned int v = unsigned(vendor.toLongLong());
                        QString l = QStringLiteral("USB Vendor ID: 0x%1").arg(v, 4, 16, QLatin1Char('0'));
                        const QString name = convertUsbVendorIdToName(v);
                        if (!name.isEmpty())
                            l += QStringLiteral(" = %1").arg(name);
                        info += l + sNewLine;
                    }
                    const RegistryValue product = reg.property(grandparent, QStringLiteral("idProduct"));
                    if (isInt64(product))
                        info += QStringLiteral("USB Product ID: 0x%1")
                                    .arg(unsigned(product.toLongLong()), 4, 16, QLatin1Char('0'))
                            + sNewLine;
                }
            }
        } else {
            const char *text = "ioCalloutDeviceName == NULL!! Maybe no correct driver installed for that RS232 device!";
            qWarning("%s", text);
            info += QLatin1String(text) + sNewLine;
        }
        info += QString(40, QLatin1Char('_')) + sNewLine;
    }
    return info;
}

QString checkFtdiDriver()
{
    QString info = QStringLiteral("FTDI driver") + sNewLine;
    constexpr int kBufferSize = 512;
    const auto held = readers();
    const DriverInfo &driver = *held->serialDriver;
    const char *const keys[] = {"CFBundleVersion", "CFBundleName"};
    for (int i = 0; i < 2; ++i) {
        char buffer[kBufferSize] = {};
        const QString key = QLatin1String(keys[i]);
        const int r = driver.value(keys[i], buffer, kBufferSize);
        switch (r) {
        case 0:
            info += QStringLiteral("%1: %2").arg(key, QString::fromUtf8(buffer)) + sNewLine;
            continue;
        case -1:
            info += (i == 0 ? QStringLiteral("No driver installed.")
                            : QStringLiteral("Unexpected error code %1 for key %2").arg(r).arg(key))
                + sNewLine;
            break;
        case -2:
            info += QStringLiteral("Key %1 not found").arg(key) + sNewLine;
            break;
        case -3:
            info += QStringLiteral("Buffer size %1 to small for value for key %2").arg(kBufferSize).arg(key)
                + sNewLine;
            break;
        default:
            info += QStringLiteral("Unexpected error code %1 for key %2").arg(r).arg(key) + sNewLine;
            break;
        }
        break;
    }
    return info;
}

} // namespace quorvel::SystemInfo::MacSysInfo
