// The service-port road of the firmware update control: one older amplifier on a serial
// service port, updated by the serial service thread after the firmware's update descriptor
// (with the Holma security codes of the settings), its lines and questions relayed, and its
// bounded stop at the clean-up.
#include "Controller/CFirmwareUpdateCtrl.h"

#include "CAppSettings.h"
#include "Controller/AController.h"
#include "Controller/AGuiInterface.h"
#include "DataModel/firmwareRecord.h"
#include "DataModel/serviceData.h"
#include "deviceService/CAmpComHolma.h"
#include "deviceService/CFwUpdateDescriptor.h"
#include "deviceService/CHolmaSecurity.h"
#include "deviceService/CParseFwUpdateFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

namespace P7742::Controller {

using DataModel::CFirmwareRecord;
using DataModel::CServicePortsRecord;
using quorvel::CoreLib::DeviceType;
using quorvel::CoreLib::DeviceService::CFwUpdateDescriptor;

const QString CFirmwareUpdateCtrl::holmaSecurityTableKey = QStringLiteral("SerialService/HolmaSecurityTable");

bool CFirmwareUpdateCtrl::readServicePort(const QString &id, CServicePortsRecord &port) const
{
    if (!m_controller)
        return false;
    port.setPort(id);
    return m_controller->getRecord(&port);
}

bool CFirmwareUpdateCtrl::firmwareUpdatePossibleServicePorts(CProjectManager *, const QStringList &portIds,
                                                             const QStringList &firmwareIds) const
{
    if (!m_controller || m_controller->currentProject() == nullptr || portIds.size() != 1 || firmwareIds.size() != 1)
        return false;
    CServicePortsRecord port(CServicePortsRecord::M_Model);
    const CFirmwareRecord *firmware = firmwareRecordOf(firmwareIds.first());
    return readServicePort(portIds.first(), port) && firmware && port.model() == firmware->model()
        && firmware->availability() == CFirmwareRecord::AV_Local;
}

bool CFirmwareUpdateCtrl::deviceFirmwareUpdateServicePorts(CProjectManager *, const QStringList &portIds,
                                                           const QStringList &firmwareIds)
{
    onFwUpdateGuiTerminated(); // a road still prepared ends first
    clearRequest();
    CServicePortsRecord port(CServicePortsRecord::M_Model);
    const CFirmwareRecord *firmware = firmwareIds.size() == 1 ? firmwareRecordOf(firmwareIds.first()) : nullptr;
    if (!m_controller || m_controller->currentProject() == nullptr || portIds.size() != 1 || firmware == nullptr
        || !readServicePort(portIds.first(), port) || port.model() != firmware->model()
        || firmware->availability() != CFirmwareRecord::AV_Local) {
        prepareNoRoad();
        return true;
    }
    if (port.model() == DeviceType::Unknown) {
        m_initError = QStringLiteral("Unknown device '%1'").arg(quint32(port.model()));
        logLine(m_initError);
    }
    CFwUpdateDescriptor descriptor;
    const CFirmwareRecord copy(*firmware);
    setupServicePortFwUpdateDescriptor(port.model(), copy, descriptor);
    initFirmwareUpdateServicePorts(port.port(), port.model(), descriptor);
    updateGuiInfoServicePortUpdate(port, *firmware);
    return true;
}

bool CFirmwareUpdateCtrl::setupServicePortFwUpdateDescriptor(DeviceType model, const CFirmwareRecord &firmware,
                                                             CFwUpdateDescriptor &descriptor)
{
    const QString path = updateFileOf(firmware);
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        m_initError = tr("Update file %1 does not exist.").arg(path);
        return false;
    }
    quorvel::CoreLib::DeviceService::CParseFwUpdateFile reader;
    if (!reader.parseXmlFile(path)) {
        m_initError = reader.errorString();
        logLine(m_initError);
        return false;
    }
    descriptor = reader.fwUpdateDescriptor();
    if (descriptor.m_folder.isEmpty())
        descriptor.m_folder = QFileInfo(path).absolutePath();
    if (model == DeviceType::Holma && descriptor.m_securityEntries.isEmpty())
        fillHolmaSecurityCodes(descriptor);
    return true;
}

void CFirmwareUpdateCtrl::fillHolmaSecurityCodes(CFwUpdateDescriptor &descriptor)
{
    // The codes guard the amplifier: never logged, never shown.
    const QStringList entries = CAppSettings().value(holmaSecurityTableKey).toStringList();
    descriptor.m_securityEntries.clear();
    for (int i = 0; i < entries.size(); ++i) {
        const QString &entry = entries.at(i);
        const int colon = entry.indexOf(QLatin1Char(':'));
        quorvel::CoreLib::DeviceService::CHolmaSecurity security;
        security.m_version = entry.left(colon).trimmed();
        if (colon <= 0 || security.m_version.isEmpty()
            || !quorvel::CoreLib::DeviceService::CAmpComHolma::parseSecurityCode(entry.mid(colon + 1), security.m_code)) {
            qWarning("Setting %s: entry %d is not \"<version>:<code>\"; skipped", qUtf8Printable(holmaSecurityTableKey), i);
            continue;
        }
        descriptor.m_securityEntries.append(security);
    }
}

void CFirmwareUpdateCtrl::initFirmwareUpdateServicePorts(const QString &portName, DeviceType model,
                                                         const CFwUpdateDescriptor &descriptor)
{
    m_ampComThread = m_roads.servicePort ? m_roads.servicePort(portName, model, descriptor) : nullptr;
    if (!m_ampComThread) {
        prepareNoRoad();
        return;
    }
    logLine(tr("Using firmware file '%1'.").arg(descriptor.m_firmwareFile));
    AServicePortFirmwareThread *thread = m_ampComThread.get();
    connect(thread, &AServicePortFirmwareThread::loggingInfo, this, &CFirmwareUpdateCtrl::onLoggingInfo);
    connect(thread, &AServicePortFirmwareThread::statusInfo, this, &CFirmwareUpdateCtrl::onStatusInfo);
    connect(thread, &AServicePortFirmwareThread::askRetry, this, &CFirmwareUpdateCtrl::onRequestUserAction);
    connect(thread, &AServicePortFirmwareThread::finished, this, &CFirmwareUpdateCtrl::onAmpComThreadFinished);
    connectDialog(true);
}

void CFirmwareUpdateCtrl::updateGuiInfoServicePortUpdate(const CServicePortsRecord &port, const CFirmwareRecord &firmware)
{
    m_headersTableOfDevices = QStringList({ QStringLiteral("Model"), QStringLiteral("Port"), QStringLiteral("New version") });
    m_tableOfDevices = { QStringList({ quorvel::CoreLib::deviceEnumToString(port.model()), port.port(),
                                       firmware.version() }) };
    m_notice = tr("Updating your firmware will reset the selected amplifiers to factory default settings and interrupt "
                  "your audio program!\n\nDuring the update procedure make sure the power supply of the involved "
                  "devices is not interrupted and the connection to the service port is not disrupted.");
}

void CFirmwareUpdateCtrl::onLoggingInfo(QString logString)
{
    logLine(logString);
}

void CFirmwareUpdateCtrl::onStatusInfo(QString statusStr, int progress)
{
    statusLine(statusStr);
    AGuiInterface *facade = gui();
    if (facade == nullptr)
        return;
    if (progress >= 0)
        facade->emitFwUpdateProgress(progress);
    else if (progress == -1)
        facade->emitFwUpdateProgressReset();
    else if (progress == -2)
        facade->emitFwUpdateProgressUnknown();
}

void CFirmwareUpdateCtrl::onRequestUserAction(QString message)
{
    if (AGuiInterface *facade = gui())
        facade->emitFwUpdateRequestUserAction(message);
}

void CFirmwareUpdateCtrl::onAmpComThreadFinished()
{
    if (AGuiInterface *facade = gui())
        facade->emitFwUpdateFinished(m_ampComThread && m_ampComThread->fwUpdateSuccess());
    allowSleep();
}

void CFirmwareUpdateCtrl::cleanUpFwUpdateServicePorts()
{
    if (!m_ampComThread)
        return;
    m_ampComThread->cancelAction();
    m_ampComThread->sendReplyRetry(0); // an open question ends as Cancel
    m_ampComThread->disconnect(this);
    connectDialog(false);
    QElapsedTimer waited;
    waited.start();
    while (m_ampComThread->isRunning() && waited.elapsed() < kServiceThreadStopMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    if (!m_ampComThread->isRunning()) {
        m_ampComThread.reset();
        return;
    }
    // Never forced: a terminated thread may leave the port locked. It goes once it has ended.
    AServicePortFirmwareThread *thread = m_ampComThread.release();
    connect(thread, &AServicePortFirmwareThread::finished, thread, &QObject::deleteLater);
    qWarning("The serial service thread has not ended %d ms after its cancel; it is deleted once it ends",
             kServiceThreadStopMs);
}

} // namespace P7742::Controller
