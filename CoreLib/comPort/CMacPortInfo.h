#pragma once

#include "strund_global.h"

#include <QString>

namespace quorvel::CoreLib::ComPort {

// What is known about one serial port: its driver and, for USB adapters, the USB device.
class STRUND_EXPORT CMacPortInfo
{
public:
    qint32 m_kind = 0; // 1 when the port sits on a USB device
    QString m_port;
    QString m_driverBundle;
    QString m_driverName;
    QString m_driverVersion;
    QString m_driverInfo;
    QString m_usbProduct;
    QString m_usbVendor;
    QString m_usbSerialNumber;
    quint32 m_vendorId = 0;
    quint32 m_productId = 0;
};

} // namespace quorvel::CoreLib::ComPort
