// The listing half of the service-port scan, run on the watch's thread.
#include "Controller/CServicePortScanWorker.h"

#include "comPort/CSerialPortDetection.h"

namespace P7742::Controller {

namespace {
// The USB ids of the two service adapters.
constexpr unsigned short kFtdiVendor = 0x0403;
constexpr unsigned short kProductB920 = 0xB920; // Mirra and Holma
constexpr unsigned short kProductFD62 = 0xFD62; // Kelo
} // namespace

CServicePortScanWorker::CServicePortScanWorker(const CSerialPortDetection *detection)
    : m_detection(detection)
{
}

void CServicePortScanWorker::listAdapters(const CSerialPortDetection &detection, QStringList &b920, QStringList &fd62)
{
    // The adapters' two lists only: the other serial ports are not used, and listing them
    // would walk the tty tree a third time.
    b920.clear();
    fd62.clear();
    detection.scanFtdiUsbDevices(kFtdiVendor, kProductB920, b920);
    detection.scanFtdiUsbDevices(kFtdiVendor, kProductFD62, fd62);
}

void CServicePortScanWorker::list(quint64 scan)
{
    QStringList b920, fd62;
    listAdapters(*m_detection, b920, fd62);
    emit listed(scan, b920, fd62);
}

} // namespace P7742::Controller
