#pragma once

// CServicePortScanWorker: lists the service adapters' ports on the service-port watch's own
// thread, so that the walk of the tty tree (a few milliseconds of file-system calls, far more
// on a loaded machine) never holds the main loop.

#include <QObject>
#include <QStringList>

namespace quorvel::CoreLib::ComPort {
class CSerialPortDetection;
}

namespace P7742::Controller {

class CServicePortScanWorker : public QObject
{
    Q_OBJECT

public:
    using CSerialPortDetection = quorvel::CoreLib::ComPort::CSerialPortDetection;

    // Lists through detection (not owned; it keeps no state, so the watch may use it
    // meanwhile).
    explicit CServicePortScanWorker(const CSerialPortDetection *detection);

    // The ports of each adapter kind as the tree shows them now.
    static void listAdapters(const CSerialPortDetection &detection, QStringList &b920, QStringList &fd62);

public slots:
    // Lists the ports and reports them with the scan's number.
    void list(quint64 scan);

signals:
    void listed(quint64 scan, const QStringList &b920, const QStringList &fd62);

private:
    const CSerialPortDetection *const m_detection;
};

} // namespace P7742::Controller
