// The service-port watch: the scan timer, the comparison of each scan with the last one and
// the records of the ports that appear.
#include "Controller/CServicePortCtrl.h"

#include "Controller/CServicePortScanWorker.h"

#include "comPort/CSerialPortDetection.h"

namespace P7742::Controller {

namespace {

using quorvel::CoreLib::DeviceType;

// The names of now that before lacks, in the order of now.
QStringList missingFrom(const QStringList &now, const QStringList &before)
{
    QStringList missing;
    for (const QString &name : now) {
        if (!before.contains(name))
            missing.append(name);
    }
    return missing;
}

} // namespace

CServicePortCtrl::CServicePortCtrl(QObject *parent)
    : CServicePortCtrl(std::make_unique<CSerialPortDetection>(), parent)
{ }

CServicePortCtrl::CServicePortCtrl(std::unique_ptr<CSerialPortDetection> detection, QObject *parent)
    : QObject(parent)
    , m_detection(std::move(detection))
{
    static const int registered = qRegisterMetaType<DataModel::CServicePortsRecord>(
        "P7742::DataModel::CServicePortsRecord");
    Q_UNUSED(registered)
    m_thread.setObjectName(QStringLiteral("service ports"));
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CServicePortCtrl::startListing);
    m_timer.start(kFirstScanMs);
}

CServicePortCtrl::~CServicePortCtrl()
{
    // A listing under way ends first: the worker reads through the detection.
    m_thread.quit();
    m_thread.wait();
}

void CServicePortCtrl::setAutomaticScan(bool on, int milliseconds)
{
    m_scanInterval = milliseconds;
    if (on == m_automaticScan)
        return;
    m_automaticScan = on;
    if (on)
        m_timer.start(m_scanInterval);
    else
        m_timer.stop();
}

void CServicePortCtrl::on_automaticScanTimerTimeout()
{
    scanAndUpdateLists();
    if (m_automaticScan)
        m_timer.start(m_scanInterval);
}

void CServicePortCtrl::startListing()
{
    if (!m_worker) {
        m_worker = std::make_unique<CServicePortScanWorker>(m_detection.get());
        m_worker->moveToThread(&m_thread);
        connect(m_worker.get(), &CServicePortScanWorker::listed, this, &CServicePortCtrl::onListed);
        m_thread.start();
    }
    const quint64 scan = ++m_scan;
    QMetaObject::invokeMethod(m_worker.get(), [worker = m_worker.get(), scan] { worker->list(scan); });
}

void CServicePortCtrl::onListed(quint64 scan, const QStringList &b920, const QStringList &fd62)
{
    // A scan run since this listing began has reported a newer state already.
    if (scan == m_scan)
        applyLists(b920, fd62);
    if (m_automaticScan && !m_timer.isActive())
        m_timer.start(m_scanInterval);
}

void CServicePortCtrl::scanAndUpdateLists()
{
    ++m_scan;
    QStringList b920, fd62;
    CServicePortScanWorker::listAdapters(*m_detection, b920, fd62);
    applyLists(b920, fd62);
}

void CServicePortCtrl::applyLists(const QStringList &b920, const QStringList &fd62)
{
    const QStringList addedB920 = missingFrom(b920, m_portsB920);
    const QStringList removedB920 = missingFrom(m_portsB920, b920);
    const QStringList addedFD62 = missingFrom(fd62, m_portsFD62);
    const QStringList removedFD62 = missingFrom(m_portsFD62, fd62);
    m_portsB920 = b920;
    m_portsFD62 = fd62;

    DataModel::CServicePortsRecord record;
    if (!addedB920.isEmpty()) {
        // The adapter does not tell Mirra from Holma: the user chooses.
        record.setModel(DeviceType::Unknown);
        record.setModelChoice({ DeviceType::Unknown, DeviceType::Mirra, DeviceType::Holma });
        record.setStatus(DataModel::SPS_Found);
        for (const QString &port : addedB920) {
            record.setPort(port);
            emit servicePortAdded(record);
        }
    }
    if (!addedFD62.isEmpty()) {
        record.setModel(DeviceType::Kelo);
        record.setModelChoice({});
        record.setStatus(DataModel::SPS_Found);
        for (const QString &port : addedFD62) {
            record.setPort(port);
            emit servicePortAdded(record);
        }
    }
    for (const QString &port : removedB920)
        emit servicePortRemoved(port);
    for (const QString &port : removedFD62)
        emit servicePortRemoved(port);
}

void CServicePortCtrl::on_servicePortRequestInfo(QString portName, bool &success,
                                                 QList<QPair<QString, QString>> &portInfo)
{
    success = m_detection->getPortInfo(portName, portInfo);
}

} // namespace P7742::Controller
