#pragma once

// CServicePortCtrl: watches the serial ports for the service adapters of the older
// amplifiers (USB 0403:B920 for Mirra and Holma, 0403:FD62 for Kelo) and reports the ports
// that appear and disappear. The timer's scans list the ports on the watch's own thread and
// report on the main thread; a scan asked for directly runs at once.

#include "DataModel/serviceData.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include <memory>

namespace quorvel::CoreLib::ComPort {
class CSerialPortDetection;
}

namespace P7742::Controller {

class CServicePortScanWorker;

class CServicePortCtrl : public QObject
{
    Q_OBJECT

public:
    using CSerialPortDetection = quorvel::CoreLib::ComPort::CSerialPortDetection;

    static constexpr int kFirstScanMs = 500;
    static constexpr int kScanIntervalMs = 5000;

    // Scans the machine's ports: the first scan 500 ms from now, then every 5000 ms.
    explicit CServicePortCtrl(QObject *parent = nullptr);
    // Scans through the given detection (owned), for example one on other roots.
    explicit CServicePortCtrl(std::unique_ptr<CSerialPortDetection> detection, QObject *parent = nullptr);
    ~CServicePortCtrl() override;

    // Stores the interval; switching on arms the timer with it, switching off stops it. An
    // unchanged state changes only the interval of the next re-arming.
    void setAutomaticScan(bool on, int milliseconds);
    bool isAutomaticScan() const { return m_automaticScan; }
    int scanInterval() const { return m_scanInterval; }
    // The interval the timer is armed with; -1 while it is stopped.
    int armedInterval() const { return m_timer.isActive() ? m_timer.interval() : -1; }

    // One scan: reports the ports added and removed since the last one. A listing of the
    // timer's still under way then reports nothing.
    void scanAndUpdateLists();

    // The ports last seen, of each adapter kind.
    const QStringList &portsB920() const { return m_portsB920; }
    const QStringList &portsFD62() const { return m_portsFD62; }

public slots:
    // One scan at once (as scanAndUpdateLists), then the timer armed again while the scan is on.
    void on_automaticScanTimerTimeout();
    // The port's details as key/value lines; success false when they cannot be read.
    void on_servicePortRequestInfo(QString portName, bool &success, QList<QPair<QString, QString>> &portInfo);

signals:
    void servicePortAdded(P7742::DataModel::CServicePortsRecord record);
    void servicePortRemoved(QString portName);

private:
    // The timer's scan: the listing goes to the watch's thread (started on the first one).
    void startListing();
    void onListed(quint64 scan, const QStringList &b920, const QStringList &fd62);
    // Reports what differs from the last lists and keeps the new ones.
    void applyLists(const QStringList &b920, const QStringList &fd62);

    std::unique_ptr<CSerialPortDetection> m_detection;
    // The watch's thread and its worker; the thread is ended before the worker and the
    // detection go.
    std::unique_ptr<CServicePortScanWorker> m_worker;
    QThread m_thread;
    // The number of the latest scan; a listing that reports an older one is dropped.
    quint64 m_scan = 0;
    QTimer m_timer;
    bool m_automaticScan = true;
    int m_scanInterval = kScanIntervalMs;
    QStringList m_portsB920;
    QStringList m_portsFD62;
};

} // namespace P7742::Controller
