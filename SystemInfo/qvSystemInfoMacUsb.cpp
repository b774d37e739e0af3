// USB device section and the vendor-name table.
#include "qvSystemInfoMac.h"

#include "RegistryValues.h"

#include <cstring>

namespace quorvel::SystemInfo::MacSysInfo {

using namespace Platform;

QString convertUsbVendorIdToName(unsigned int vendorId)
{
    static const struct
    {
        unsigned int id;
        const char *name;
    } vendors[] = {
        {0x03f0, "Hewlett-Packard"}, {0x0403, "FTDI (Future Technology Devices International Limited)"},
        {0x0409, "NEC Corp."}, {0x043d, "Lexmark International, Inc."}, {0x045e, "Microsoft Corp."},
        {0x046a, "Cherry GmbH"}, {0x046b, "American Megatrends, Inc."}, {0x046d, "Logitech, Inc."},
        {0x0471, "Philips"}, {0x047d, "Kensington"}, {0x0499, "Yamaha Corp."}, {0x04a9, "Canon, Inc."},
        {0x04b3, "IBM Corp."}, {0x04b8, "Seiko Epson Corp."}, {0x04bb, "I-O Data Device, Inc."},
        {0x04c1, "U.S. Robotics (3Com)"}, {0x04da, "Panasonic (Matsushita)"}, {0x04dd, "Sharp Corp."},
        {0x04e8, "Samsung Electronics Co., Ltd"}, {0x04f9, "Brother Industries, Ltd"},
        {0x050d, "Belkin Components"}, {0x0525, "Netchip Technology, Inc."}, {0x054c, "Sony Corp."},
        {0x0557, "ATEN International Co., Ltd"}, {0x055f, "Mustek Systems, Inc."},
        {0x0565, "Peracom Networks, Inc."}, {0x056c, "eTEK Labs"}, {0x057c, "AVM GmbH"},
        {0x0582, "Roland Corp."}, {0x0586, "ZyXEL Communications Corp."}, {0x058f, "Alcor Micro Corp."},
        {0x059b, "Iomega Corp."}, {0x059f, "LaCie, Ltd"}, {0x05a7, "Bose Corp."}, {0x05ac, "Apple Inc."},
        {0x05da, "Microtek International, Inc."}, {0x05dc, "Lexar Media, Inc."},
        {0x05e3, "Genesys Logic, Inc."}, {0x0665, "Cypress Semiconductor"},
        {0x067b, "Prolific Technology, Inc."}, {0x06cd, "Keyspan"},
        {0x0711, "Magic Control Technology Corp."}, {0x0729, "Amitm"}, {0x0763, "M-Audio"},
        {0x0781, "SanDisk Corp."}, {0x07b3, "Plustek, Inc."}, {0x07b8, "Abocom Systems, Inc."},
        {0x07cd, "Elatec"}, {0x0846, "NetGear, Inc."}, {0x085a, "Xircom"}, {0x0921, "GoHubs, Inc."},
        {0x0944, "KORG, Inc."}, {0x09e1, "Pinnacle Systems"}, {0x0a5c, "Broadcom Corp."},
        {0x0b39, "Omnidirectional Control Technology, Inc."}, {0x0baf, "U.S. Robotics (3Com)"},
        {0x0bed, "Silicon Labs"}, {0x0d49, "Maxtor"}, {0x0dc4, "Macpower Peripherals, Ltd"},
        {0x1342, "Mobility"}, {0x1645, "Entrega"}, {0x2478, "Tripp-Lite"}, {0x6189, "Sitecom"},
        {0x9710, "MosChip Semiconductor"}};
    for (const auto &v : vendors) {
        if (v.id == vendorId)
            return QString::fromLatin1(v.name);
    }
    return QString();
}

int ioKitGetUsbDevInfo(unsigned int device, usbDeviceInfoStruct_t *info)
{
    *info = usbDeviceInfoStruct_t();
    const auto held = readers();
    const DeviceRegistry &reg = *held->registry;
    const int id = int(device);
    const struct
    {
        const char *key;
        quint32 *field;
        const char *typeWarning;
        const char *readWarning;
    } numbers[] = {
        {"idVendor", &info->vendorId, "vendorId: not expected numberType=%d\n",
         "vendorId CFNumberGetValue failed!\n"},
        {"idProduct", &info->productId, "productId: not expected numberType=%d\n",
         "productId CFNumberGetValue failed!\n"},
        {"locationID", &info->locationId, "locationId: not expected numberType=%d\n",
         "locationId CFNumberGetValue failed!\n"},
        {"USB Address", &info->address, "address: not expected numberType=%d\n",
         "USB address CFNumberGetValue failed!\n"},
        {"Device Speed", &info->speed, "USB Device Speed: not expected numberType=%d\n",
         "USB Device Speed CFNumberGetValue failed!\n"},
    };
    for (const auto &n : numbers) {
        const RegistryValue v = reg.property(id, QLatin1String(n.key));
        if (!v.isValid())
            continue;
        if (!isInt32(v)) {
            qWarning(n.typeWarning, v.userType());
            continue;
        }
        *n.field = quint32(v.toInt());
    }
    const QString name = reg.name(id);
    if (name.isNull())
        return 5;
    const QByteArray utf8 = name.toUtf8().left(int(sizeof info->deviceName) - 1);
    std::memcpy(info->deviceName, utf8.constData(), size_t(utf8.size()));
    const RegistryValue product = reg.property(id, QStringLiteral("USB Product Name"));
    if (isString(product))
        info->productName = directView(product);
    const RegistryValue vendor = reg.property(id, QStringLiteral("USB Vendor Name"));
    if (isString(vendor))
        info->vendorName = directView(vendor);
    return 0;
}

QString ioKitUsbDevices()
{
    QString info = QStringLiteral("Attached USB devices (from sysfs):") + sNewLine;
    const auto held = readers();
    const DeviceRegistry &reg = *held->registry;
    std::vector<int> ids;
    int code = 0;
    if (!reg.reachable() || !reg.servicesOfClass(QStringLiteral("IOUSBDevice"), ids, code)) {
        qWarning("ioKitGetUsbDevIterator returned 0x%08x\n", unsigned(code ? code : 5));
        return info;
    }
    static const char *const speeds[] = {"low (up to 1.5Mbit/s)", "full (up to 12Mbit/s)",
                                         "high (up to 480Mbit/s)", "super speed (up to 4000Mbit/s)"};
    for (int id : ids) {
        usbDeviceInfoStruct_t dev;
        const int r = ioKitGetUsbDevInfo(unsigned(id), &dev);
        if (r != 0) {
            qWarning("ioKitGetUsbDevInfo returned 0x%08x\n", unsigned(r));
            continue;
        }
        info += QStringLiteral("Device name: '%1'").arg(QString::fromUtf8(dev.deviceName)) + sNewLine;
        QString vendorLine = QStringLiteral("Vendor ID: 0x%1 ").arg(dev.vendorId, 4, 16, QLatin1Char('0'));
        const QString vendorName = convertUsbVendorIdToName(dev.vendorId);
        if (!vendorName.isEmpty())
            vendorLine += QStringLiteral(" = %1").arg(vendorName);
        info += vendorLine + sNewLine;
        info += QStringLiteral("Product ID:  0x%1").arg(dev.productId, 4, 16, QLatin1Char('0')) + sNewLine;
        info += QStringLiteral("Location ID: 0x%1").arg(dev.locationId, 8, 16, QLatin1Char('0')) + sNewLine;
        info += QStringLiteral("USB Address: 0x%1 (bus number)").arg(dev.address, 2, 16, QLatin1Char('0'))
            + sNewLine;
        info += QStringLiteral("Speed:       0x%1 = ").arg(dev.speed)
            + QString::fromLatin1(dev.speed < 4 ? speeds[dev.speed] : "unknown") + sNewLine;
        if (!dev.productName.isEmpty())
            info += QStringLiteral("USB Product Name: '%1'").arg(dev.productName) + sNewLine;
        if (!dev.vendorName.isEmpty())
            info += QStringLiteral("USB Vendor Name: '%1'").arg(dev.vendorName) + sNewLine;
        info += QString(40, QLatin1Char('_')) + sNewLine;
    }
    return info;
}

} // namespace quorvel::SystemInfo::MacSysInfo
