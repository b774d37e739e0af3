// The requests of the firmware tab, the possibility check, the choice of road, the device
// table and the dialog protocol of the firmware update control.
#include "Controller/CFirmwareUpdateCtrl.h"

#include "Controller/AController.h"
#include "Controller/AGuiInterface.h"
#include "ATimer.h"
#include "CClock.h"
#include "Controller/CAmpComFirmwareThread.h"
#include "Controller/CCanFirmwareRoad.h"
#include "Controller/COcaFirmwareRoad.h"
#include "Controller/CRemLib.h"
#include "DataModel/device.h"
#include "DataModel/firmwareRecord.h"
#include "DataModel/project.h"
#include "DataModel/serviceData.h"
#include "dataTypes/CoreLibFunctions.h"
#include "webUpdate/CDownloadProperty.h"

#include <QFileInfo>

#include <memory>
#include <vector>

namespace P7742::Controller {

using DataModel::CDeviceRecord;
using DataModel::CFirmwareRecord;
using quorvel::CoreLib::DeviceType;

namespace {

constexpr unsigned long long kDeviceMembers = CDeviceRecord::M_RemId | CDeviceRecord::M_InterfaceId
    | CDeviceRecord::M_Guid | CDeviceRecord::M_FirmwareString | CDeviceRecord::M_Model | CDeviceRecord::M_Name
    | CDeviceRecord::M_Status;

const QString kOca = QStringLiteral("OCA");

// The device record of a device id text, read from the current project; false when it
// cannot be read.
bool readDevice(const AController &controller, const QString &id, CDeviceRecord &record)
{
    bool number = false;
    const uint deviceId = id.toUInt(&number, 10);
    if (!number || deviceId > 0xFFFFu)
        return false;
    record.setUniqueId(QVariant(deviceId));
    return controller.getRecord(&record);
}

bool connectedWithoutTimeout(const CDeviceRecord &record)
{
    return (int(record.status()) & 6) == 2;
}

} // namespace

CFirmwareUpdateCtrl::Roads CFirmwareUpdateCtrl::Roads::application()
{
    Roads roads;
    roads.can = [](CRemLib *remLib) -> std::unique_ptr<AFirmwareCanRoad> {
        auto *module = remLib ? remLib->canModule() : nullptr;
        return module ? std::make_unique<CCanFirmwareRoad>(module) : nullptr;
    };
    roads.oca = [](CRemLib *remLib) -> std::unique_ptr<AFirmwareOcaRoad> {
        auto *module = remLib ? remLib->ocaModule() : nullptr;
        return module ? std::make_unique<COcaFirmwareRoad>(module) : nullptr;
    };
    roads.servicePort = [](const QString &portName, DeviceType model,
                           const quorvel::CoreLib::DeviceService::CFwUpdateDescriptor &descriptor)
        -> std::unique_ptr<AServicePortFirmwareThread> {
        return std::make_unique<CAmpComFirmwareThread>(portName, model, descriptor);
    };
    return roads;
}

CFirmwareUpdateCtrl::CFirmwareUpdateCtrl(AController *controller, QObject *parent)
    : CFirmwareUpdateCtrl(controller, Roads::application(), [] { return QDateTime::currentDateTime(); }, parent)
{
}

CFirmwareUpdateCtrl::CFirmwareUpdateCtrl(AController *controller, Roads roads, Clock clock, QObject *parent)
    : QObject(parent),
      m_controller(controller),
      m_roads(std::move(roads)),
      m_clock(std::move(clock)),
      m_txQueueTimer(quorvel::Carnit::CClock::newTimer(this)),
      m_streamIdentTimer(quorvel::Carnit::CClock::newTimer(this))
{
    connect(m_txQueueTimer, &quorvel::Carnit::ATimer::timeout, this,
            &CFirmwareUpdateCtrl::onCheckForTransmitQueueEmptyTimer_timeout);
    connect(m_streamIdentTimer, &quorvel::Carnit::ATimer::timeout, this,
            &CFirmwareUpdateCtrl::onCheckForReceivedStreamIdentsTimer_timeout);
}

CFirmwareUpdateCtrl::~CFirmwareUpdateCtrl()
{
    // At exit with a dialog open the road ends as at the dialog's end: the serial thread is
    // cancelled (never destroyed while it blocks), polling comes back, the sleep block goes,
    // and a dialog that outlives the control has nothing to reach any more.
    onFwUpdateGuiTerminated();
}

AGuiInterface *CFirmwareUpdateCtrl::gui() const
{
    return m_controller ? m_controller->gui() : nullptr;
}

CFirmwareRecord *CFirmwareUpdateCtrl::firmwareRecordOf(const QString &id) const
{
    DataModel::CProject *project = m_controller ? m_controller->currentProject() : nullptr;
    DataModel::CServiceData *data = project ? project->dataSet().serviceData() : nullptr;
    return data ? data->amplifierFirmwareData(id) : nullptr;
}

QString CFirmwareUpdateCtrl::updateFileOf(const CFirmwareRecord &firmware)
{
    const auto *download = firmware.downloadProperty();
    return download ? download->m_fileUrl : QString();
}

// --- possibility checks ---

bool CFirmwareUpdateCtrl::firmwareUpdatePossibleAmplifiers(CProjectManager *, const QStringList &deviceIds,
                                                           const QStringList &firmwareIds) const
{
    if (deviceIds.isEmpty() || firmwareIds.size() != 1 || !m_controller)
        return false;
    const CFirmwareRecord *firmware = firmwareRecordOf(firmwareIds.first());
    if (firmware == nullptr || firmware->availability() != CFirmwareRecord::AV_Local
        || m_controller->currentProject() == nullptr)
        return false;
    CDeviceRecord first(kDeviceMembers);
    if (!readDevice(*m_controller, deviceIds.first(), first) || !first.remId().isRemId())
        return false;
    bool allConnected = connectedWithoutTimeout(first);
    bool allOca = first.interfaceId() == kOca;
    for (int i = 1; i < deviceIds.size(); ++i) {
        CDeviceRecord device(kDeviceMembers);
        if (!readDevice(*m_controller, deviceIds.at(i), device))
            continue;
        allOca = allOca && device.interfaceId() == kOca;
        if (device.model() != first.model() || !device.remId().isRemId())
            return false;
        allConnected = allConnected && connectedWithoutTimeout(device);
    }
    if (!allConnected)
        return false;
    const bool fits = first.model() == firmware->model()
        || (first.model() == DeviceType::Lx && firmware->isLxType());
    if (!fits)
        return false;
    return !(first.isLxType() && !allOca);
}

bool CFirmwareUpdateCtrl::firmwareUpdatePossibleInterfaces(CProjectManager *, const QStringList &,
                                                           const QStringList &) const
{
    return false;
}

bool CFirmwareUpdateCtrl::deviceFirmwareUpdateInterfaces(CProjectManager *, const QStringList &, const QStringList &)
{
    // Interface boxes get no update here; the dialog that opens can only close.
    onFwUpdateGuiTerminated();
    clearRequest();
    prepareNoRoad();
    return true;
}

// --- requests ---

void CFirmwareUpdateCtrl::clearRequest()
{
    m_headersTableOfDevices.clear();
    m_tableOfDevices.clear();
    m_notice.clear();
    m_initError.clear();
}

void CFirmwareUpdateCtrl::prepareNoRoad()
{
    m_initError = tr("No firmware update could be prepared.");
    connectDialog(true);
}

bool CFirmwareUpdateCtrl::deviceFirmwareUpdateAmplifiers(CProjectManager *, CRemLib *remLib,
                                                         const QStringList &deviceIds, const QStringList &firmwareIds)
{
    // A road still prepared from an earlier request ends first (its polling comes back).
    onFwUpdateGuiTerminated();
    clearRequest();
    if (!m_controller || m_controller->currentProject() == nullptr || deviceIds.isEmpty() || firmwareIds.size() != 1) {
        prepareNoRoad();
        return true;
    }
    const CFirmwareRecord *firmware = firmwareRecordOf(firmwareIds.first());
    if (firmware == nullptr) {
        prepareNoRoad();
        return true;
    }
    m_updateFile = updateFileOf(*firmware);

    std::vector<std::unique_ptr<CDeviceRecord>> records;
    DeviceRecords devices;
    bool allOca = true;
    for (const QString &id : deviceIds) {
        records.push_back(std::make_unique<CDeviceRecord>(kDeviceMembers));
        readDevice(*m_controller, id, *records.back());
        allOca = allOca && records.back()->interfaceId() == kOca;
        devices.append(records.back().get());
    }
    if (!allOca) {
        m_canLib = m_roads.can ? m_roads.can(remLib) : nullptr;
        if (!m_canLib || !generateCanDeviceKeyList(devices, m_canDeviceKeys)) {
            // Nothing is prepared; a later request may take another road.
            m_canLib.reset();
            m_initError = tr("Failed to generate CAN device key list.");
            qWarning("%s", qUtf8Printable(m_initError));
            logLine(m_initError);
            connectDialog(true);
            return true;
        }
        initFirmwareUpdateCan();
        fillAmplifierTable(devices, *firmware);
        m_notice = tr("Updating your firmware will reset the selected amplifiers to factory default settings and "
                      "interrupt your audio program!\n\nDuring the update procedure make sure the power supply of the "
                      "involved devices is not interrupted and the CAN network is not disrupted.\n\nDo not use any "
                      "other CAN master such as Tesk in the CAN network during the update procedure.");
        return true;
    }
    setOcaModelFlags(devices.first()->model());
    const ZemoUpdateCheckResult check = checkZemoUpdate(devices, *firmware);
    if (check != ZemoCheckPlainUpdate) {
        handleZemoSpecificUpdate(check, devices, *firmware);
        return false;
    }
    m_ocaRemIds.clear();
    for (const CDeviceRecord *device : std::as_const(devices))
        m_ocaRemIds.append(device->remId());
    if (!initFirmwareUpdateOca(remLib) && !m_ocaRemote) {
        prepareNoRoad();
        return true;
    }
    fillAmplifierTable(devices, *firmware);
    m_notice = ocaNotice();
    return true;
}


void CFirmwareUpdateCtrl::fillAmplifierTable(const DeviceRecords &devices, const CFirmwareRecord &firmware)
{
    m_headersTableOfDevices = QStringList({ QStringLiteral("Model"), QStringLiteral("Name"), QStringLiteral("ID"),
                                            QStringLiteral("Current version"), QStringLiteral("New version") });
    m_tableOfDevices.clear();
    for (const CDeviceRecord *device : devices) {
        m_tableOfDevices.append(QStringList({ quorvel::CoreLib::deviceEnumToString(device->model()), device->name(),
                                              device->remId().toString(), device->firmwareString(),
                                              firmware.version() }));
    }
}

// --- dialog protocol ---

void CFirmwareUpdateCtrl::connectDialog(bool on)
{
    AGuiInterface *facade = gui();
    if (facade == nullptr || on == m_dialogConnected)
        return;
    m_dialogConnected = on;
    if (!on) {
        disconnect(facade, nullptr, this, nullptr);
        return;
    }
    // The request for information is answered by reference: a direct connection.
    connect(facade, &AGuiInterface::fwUpdateRequestInfo, this, &CFirmwareUpdateCtrl::onFwUpdateRequestInfo,
            Qt::DirectConnection);
    connect(facade, &AGuiInterface::fwUpdateStart, this, &CFirmwareUpdateCtrl::onStartUpdate);
    connect(facade, &AGuiInterface::fwUpdateCancel, this, &CFirmwareUpdateCtrl::onCancelUpdate);
    connect(facade, &AGuiInterface::fwUpdateRequestUserAnswer, this, &CFirmwareUpdateCtrl::onFwUpdateRequestUserAnswer);
    connect(facade, &AGuiInterface::fwUpdateGuiTerminated, this, &CFirmwareUpdateCtrl::onFwUpdateGuiTerminated);
}

void CFirmwareUpdateCtrl::onFwUpdateRequestInfo(QStringList &headersTableOfDevices, QList<QStringList> &tableOfDevices,
                                                QString &notice, QString &initError)
{
    headersTableOfDevices = m_headersTableOfDevices;
    tableOfDevices = m_tableOfDevices;
    notice = m_notice;
    initError = m_initError;
}

void CFirmwareUpdateCtrl::onStartUpdate()
{
    // The computer stays awake from a start to its end; a refused start has ended already.
    if (m_ampComThread) {
        m_ampComThread->start();
        blockSleep();
    } else if (m_canLib) {
        startFirmwareUpdateCan();
        blockSleep();
    } else if (m_ocaRemote && startFirmwareUpdateOca()) {
        blockSleep();
    }
}

void CFirmwareUpdateCtrl::onCancelUpdate()
{
    if (m_ampComThread) {
        // The thread's own end reports the result.
        m_ampComThread->cancelAction();
        return;
    }
    if (m_canLib) {
        m_streamIdentTimer->stop();
        m_txQueueTimer->stop();
        if (m_canLib->isFirmwareUpdating())
            m_canLib->abortFirmwareUpdate(true);
    } else if (m_ocaRemote) {
        m_ocaRemote->firmwareUpdateAbort();
    } else {
        return;
    }
    cancelEnd();
}

void CFirmwareUpdateCtrl::onFwUpdateRequestUserAnswer(bool continueUpdate)
{
    // Only the serial thread asks: 1 continues, 0 cancels.
    if (m_ampComThread)
        m_ampComThread->sendReplyRetry(continueUpdate ? 1 : 0);
}

void CFirmwareUpdateCtrl::onFwUpdateGuiTerminated()
{
    if (m_ampComThread)
        cleanUpFwUpdateServicePorts();
    else if (m_canLib)
        cleanUpFwUpdateCan();
    else if (m_ocaRemote)
        cleanUpFwUpdateOca();
    connectDialog(false);
    // A run that never reported its end holds no block past its dialog.
    allowSleep();
}

// --- lines to the dialog ---

void CFirmwareUpdateCtrl::logLine(const QString &text)
{
    if (AGuiInterface *facade = gui())
        facade->emitFwUpdateLoggingInfo(text);
}

void CFirmwareUpdateCtrl::statusLine(const QString &text)
{
    if (AGuiInterface *facade = gui())
        facade->emitFwUpdateStatusInfo(text);
}

void CFirmwareUpdateCtrl::logCurrentDateTime(const QString &text)
{
    const QDateTime now = m_clock ? m_clock() : QDateTime::currentDateTime();
    logLine(QStringLiteral("%1%2").arg(text, now.toLocalTime().toString(quorvel::CoreLib::GetDefaultDateTimeFormat())));
}

void CFirmwareUpdateCtrl::relayProgress(int progress)
{
    AGuiInterface *facade = gui();
    if (facade == nullptr)
        return;
    if (progress < 0) {
        facade->emitFwUpdateProgressUnknown();
        m_progressUnknown = true;
        return;
    }
    if (m_progressUnknown) {
        facade->emitFwUpdateProgressReset();
        m_progressUnknown = false;
    }
    facade->emitFwUpdateProgress(progress);
}

void CFirmwareUpdateCtrl::blockSleep()
{
    if (m_sleepBlocked || !m_controller)
        return;
    m_controller->blockAutoSleep();
    m_sleepBlocked = true;
}

void CFirmwareUpdateCtrl::allowSleep()
{
    if (!m_sleepBlocked || !m_controller)
        return;
    m_controller->allowAutoSleep();
    m_sleepBlocked = false;
}

void CFirmwareUpdateCtrl::finishRun(bool success)
{
    if (AGuiInterface *facade = gui()) {
        facade->emitFwUpdateProgressReset();
        facade->emitFwUpdateCancelStateChanged(true);
        facade->emitFwUpdateFinished(success);
    }
    allowSleep();
}

// The dialog hears what every other end sends: its progress reset and Cancel allowed again
// before the failed finish.
void CFirmwareUpdateCtrl::cancelEnd()
{
    const QString text = tr("Firmware update canceled by user.");
    statusLine(text);
    logCurrentDateTime(text + QLatin1Char(' '));
    finishRun(false);
}

bool CFirmwareUpdateCtrl::prepareAmplifierRoad()
{
    m_initError.clear();
    m_pollingRefs = m_controller ? m_controller->pollingRefs() : 0;
    if (m_controller)
        m_controller->stopPolling(true); // no polling traffic beside the update
    connectDialog(true);
    if (QFileInfo::exists(m_updateFile))
        return true;
    m_initError = tr("Cannot open update file %1.").arg(m_updateFile);
    logLine(m_initError);
    return false;
}

void CFirmwareUpdateCtrl::restorePolling()
{
    for (; m_pollingRefs > 0; --m_pollingRefs) {
        if (m_controller)
            m_controller->startPolling();
    }
}

} // namespace P7742::Controller
