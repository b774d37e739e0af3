#pragma once

#include "strund_global.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

namespace quorvel::CoreLib::ComPort {

class CMacPortInfo;

// Finds the serial ports and describes one. Keeps no state but the sysfs and /dev roots
// (settable for tests); every call looks afresh.
class STRUND_EXPORT CSerialPortDetection : public QObject
{
    Q_OBJECT
public:
    explicit CSerialPortDetection(QObject *parent = nullptr);

    void setSysfsRoot(const QString &root) { m_sysfsRoot = root; }
    void setDevRoot(const QString &root) { m_devRoot = root; }

    // Each list emptied first: other RS-232 ports, FTDI 0403:B920 ports, FTDI 0403:FD62 ports.
    void scanForDevices(QList<QString> &others, QList<QString> &ftdiB920,
                        QList<QString> &ftdiFD62) const;
    // USB-serial (ttyUSB*, ttyACM*) and real UARTs (ttyS* of a type other than 0); without
    // rs232Only every tty with a device. Only paths whose device node exists.
    int scanRs232SerialDevices(QList<QString> &paths, bool rs232Only) const;
    int scanFtdiUsbDevices(unsigned short vendorId, unsigned short productId,
                           QList<QString> &paths) const;
    // Key/value lines of a port; false with an empty list when it is not found.
    bool getPortInfo(const QString &path, QList<QPair<QString, QString>> &info) const;
    bool portInfo(const QString &path, CMacPortInfo &info) const;

    int scanDevDirForTtyS(QList<QString> &paths) const;
    int scanDevDirForUsbserial(QList<QString> &paths) const;
    static bool isAccessPermitted(const QString &path);

private:
    QString m_sysfsRoot;
    QString m_devRoot;
};

} // namespace quorvel::CoreLib::ComPort
