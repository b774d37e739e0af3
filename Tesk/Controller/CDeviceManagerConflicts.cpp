// Remote ids, device conflicts and device timeouts: the numbering rules per device type, the
// conflict reports of the remote library turned into rows of the device-conflict dialog and
// record changes, and the removal of devices that went away.
#include "Controller/CDeviceManager.h"

#include "CWaitCursor.h"
#include "Controller/CApplication.h"
#include "Controller/CController.h"
#include "Controller/CRemLib.h"
#include "Controller/CSlicedWorkQueue.h"
#include "Controller/P7742Globals.h"
#include "DataModel/device.h"
#include "DataModel/project.h"
#include "DataModel/userPreferences.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QSet>
#include <QTimer>

#include <array>

namespace P7742::Controller {

using namespace P7742::DataModel;
using quorvel::CoreLib::DeviceType;
using quorvel::CoreLib::DataTypes::CRemId;
using quorvel::RemLib::DeviceConflicts;

namespace {

// Kinds of row in the device-conflict dialog.
enum DeviceConflictType : int {
    DCT_AddressConflict = 1,
    DCT_TypeConflict = 2,
    DCT_FirmwareOutdated = 3,
};

// Flags of a conflict report.
enum DeviceConflictFlag : quint32 {
    DCF_TypeDiffers = 0x1,
    DCF_VersionDiffers = 0x2,
};

// The remote-id rules of the device types that have a numbering.
struct RemIdRule
{
    DeviceType type;
    CRemId::RemIdMode mode;
    bool can;
    bool network;
};

constexpr std::array<RemIdRule, 8> kRemIdRules = { {
    { DeviceType::Holma, CRemId::RemIdMode::Can, true, false },
    { DeviceType::Mirra, CRemId::RemIdMode::Can, true, false },
    { DeviceType::Kelo, CRemId::RemIdMode::Can, true, false },
    { DeviceType::Tovan, CRemId::RemIdMode::RemId, true, true },
    { DeviceType::Pessa, CRemId::RemIdMode::RemId, true, true },
    { DeviceType::Ulvo, CRemId::RemIdMode::RemId, true, true },
    { DeviceType::Wendo, CRemId::RemIdMode::RemId, true, true },
    { DeviceType::Vantor, CRemId::RemIdMode::RemId, false, true },
} };

const RemIdRule *remIdRule(DeviceType type)
{
    for (const RemIdRule &rule : kRemIdRules) {
        if (rule.type == type)
            return &rule;
    }
    return nullptr;
}

// The first id of a mode's range and the last.
CRemId firstRemId(CRemId::RemIdMode mode)
{
    CRemId::Range subnets;
    CRemId::Range devices;
    CRemId::minMaxValues(mode, subnets, devices);
    return CRemId(quint8(subnets.first), quint8(devices.first));
}

CRemId lastRemId(CRemId::RemIdMode mode)
{
    CRemId::Range subnets;
    CRemId::Range devices;
    CRemId::minMaxValues(mode, subnets, devices);
    return CRemId(quint8(subnets.second), quint8(devices.second));
}

} // namespace

// --- remote ids ---

CDeviceManager::RemIdMode CDeviceManager::remIdMode(DeviceType type)
{
    const RemIdRule *rule = remIdRule(type);
    return rule ? rule->mode : RemIdMode::None;
}

bool CDeviceManager::remIdRange(DeviceType type, CRemId &first, CRemId &last)
{
    const RemIdRule *rule = remIdRule(type);
    if (rule == nullptr) {
        if (type != DeviceType::Unknown)
            qCritical("%s: Unknown device model %s", "remIdRange",
                      qPrintable(quorvel::CoreLib::deviceEnumToString(type)));
        return false;
    }
    first = firstRemId(rule->mode);
    last = lastRemId(rule->mode);
    return true;
}

bool CDeviceManager::supportedRemoteModes(DeviceType type, bool &can, bool &network)
{
    const RemIdRule *rule = remIdRule(type);
    if (rule == nullptr)
        return false;
    can = rule->can;
    network = rule->network;
    return true;
}

bool CDeviceManager::findUnusedRemId(CRemId &result, DeviceType type) const
{
    return findUnusedRemId(result, remIdMode(type));
}

bool CDeviceManager::findUnusedRemId(CRemId &result, RemIdMode mode) const
{
    // Without a numbering the only candidate would be 0.00, the broadcast address of a
    // subnet: never a device's id.
    if (mode == RemIdMode::None)
        return false;
    QSet<quint16> used;
    for (const DeviceUniqueId id : allDeviceIds()) {
        CDeviceRecord record(CDeviceRecord::M_RemId);
        record.setUniqueId(id);
        if (controller()->getRecord(&record))
            used.insert(record.remId().id());
    }
    CRemId candidate = firstRemId(mode);
    while (used.contains(candidate.id())) {
        if (!candidate.increment(mode))
            return false;
    }
    result = candidate;
    return true;
}

// --- the device-conflict phase ---

void CDeviceManager::onInitDeviceConflictDialog()
{
    if (m_deviceConflictDialogActive)
        return;
    m_deviceConflictDialogActive = true;
    if (CRemLib *remLib = controller()->remLib()) {
        m_deviceScanInterval = remLib->deviceScanInterval();
        if (m_deviceScanInterval > 2)
            remLib->setDeviceScanInterval(2);
    }
    QTimer::singleShot(m_deviceConflictDialogDelay, this, &CDeviceManager::onShowDeviceConflictDialog);
}

void CDeviceManager::onShowDeviceConflictDialog()
{
    // Gone offline since the phase began (a remote id on both networks does so): going offline
    // emptied the dialog's rows, and the dialog would only cover the message that says why.
    if (appOnlineMode == AOOM_Offline) {
        onDeviceConflictDialogClosed();
        return;
    }
    if (AGuiInterface *gui = controller()->gui())
        gui->showDeviceConflictDialog();
}

void CDeviceManager::onDeviceConflictWinkDevices(const QList<CRemId> &remIds) const
{
    CRemLib *remLib = controller()->remLib();
    const CUserPreferences *preferences = controller()->userPreferences();
    if (remLib == nullptr)
        return;
    const bool beep = preferences && preferences->winkAmplifierBuzz();
    const int seconds = preferences ? preferences->winkTime() : 5;
    for (const CRemId &remId : remIds)
        remLib->deviceWink(remId, beep, seconds);
}

void CDeviceManager::onDeviceConflictQuit()
{
    // The quit of the user: the main window closes first (it may ask to save, or refuse).
    if (QCoreApplication *app = QCoreApplication::instance())
        QCoreApplication::postEvent(app, new QCloseEvent);
}

void CDeviceManager::onDeviceConflictDialogClosed()
{
    if (CRemLib *remLib = controller()->remLib())
        remLib->setDeviceScanInterval(m_deviceScanInterval);
    m_deviceConflictDialogActive = false;
    clearConflictTables();
}

void CDeviceManager::clearConflictTables()
{
    m_addressConflicts.clear();
    m_firmwareOutdatedDevices.clear();
    m_typeConflictDevices.clear();
}

// --- type, version and firmware conflicts ---

void CDeviceManager::onDeviceConflict(const CRemId &remId, DeviceConflicts conflicts)
{
    if (controller()->currentProject() == nullptr)
        return;
    emit resolveDeviceConflict(deviceId(remId), quint32(conflicts));
}

void CDeviceManager::onResolveDeviceConflict(quint16 id, quint32 conflicts)
{
    CDeviceRecord record(CDeviceRecord::M_Status | CDeviceRecord::M_Flags);
    record.setUniqueId(id);
    if (!controller()->getRecord(&record))
        return;
    const bool inProject = record.isInProject();
    if ((conflicts & DCF_TypeDiffers) == 0) {
        record.setValidMembers(0);
        record.setModelNotEqual(false);
        controller()->setRecord(id, &record, nullptr, nullptr, true);
        onDeviceTypeConflict(id, false);
    } else if (inProject) {
        record.setValidMembers(0);
        record.setModelNotEqual(true);
        controller()->setRecord(id, &record, nullptr, nullptr, true);
        onDeviceTypeConflict(id, true);
    } else {
        removeDevice(id);
        return;
    }
    if (conflicts & DCF_VersionDiffers) {
        CRemLib *remLib = controller()->remLib();
        CDeviceRecord guid;
        guid.setUniqueId(id);
        guid.setValidMembers(0);
        guid.setGuid(remLib ? remLib->deviceGUID(id) : CDeviceGuid());
        controller()->setRecord(id, &guid, nullptr, nullptr, true);
    }
}

void CDeviceManager::trackConflict(QList<DeviceUniqueId> &devices, int kind, DeviceUniqueId deviceId, bool conflict)
{
    AGuiInterface *gui = controller()->gui();
    if (conflict && !devices.contains(deviceId)) {
        onInitDeviceConflictDialog();
        devices.append(deviceId);
        if (gui)
            gui->addConflictedDevice(kind, deviceId, 1);
    } else if (!conflict && devices.removeOne(deviceId)) {
        if (gui)
            gui->removeConflictedDevice(kind, deviceId, 1);
    }
}

void CDeviceManager::onDeviceTypeConflict(quint16 deviceId, bool conflict)
{
    trackConflict(m_typeConflictDevices, DCT_TypeConflict, deviceId, conflict);
}

void CDeviceManager::onDeviceFirmwareOutdatedConflict(quint16 deviceId, bool conflict)
{
    trackConflict(m_firmwareOutdatedDevices, DCT_FirmwareOutdated, deviceId, conflict);
}

void CDeviceManager::onDataChanged(DataType dataType, const QVariant &id, quint64 changes, const QVariant &v)
{
    Q_UNUSED(v)
    if (dataType != DT_Device)
        return;
    bool ok = false;
    const uint deviceId = id.toUInt(&ok);
    if (!ok || deviceId == 0 || deviceId > 0xFFFF)
        return;
    if (changes & CDeviceRecord::M_Status) {
        CDeviceRecord record(CDeviceRecord::M_Status | CDeviceRecord::M_Flags);
        record.setUniqueId(deviceId);
        if (controller()->getRecord(&record) && record.isInProject())
            onDeviceFirmwareOutdatedConflict(DeviceUniqueId(deviceId), !record.isFirmwareSupported());
    }
    if (changes & CDeviceRecord::M_Guid) {
        resetDeviceInitFlag(DeviceUniqueId(deviceId));
        emit postDeviceInitRequest(DeviceUniqueId(deviceId));
    }
}

bool CDeviceManager::hearsEach(DataType dataType, bool added, quint64 changes) const
{
    return !added && dataType == DT_Device && (changes & (CDeviceRecord::M_Status | CDeviceRecord::M_Guid)) != 0;
}

// --- address conflicts ---

void CDeviceManager::onDeviceAddressConflict(int deviceCount)
{
    if (deviceCount < 0)
        return;
    onInitDeviceConflictDialog();
    const auto old = m_addressConflicts;
    QList<QPair<quint16, int>> reported;
    if (CRemLib *remLib = controller()->remLib())
        remLib->addressConflictedDevices(reported);
    m_addressConflicts.clear();
    for (const auto &entry : qAsConst(reported)) {
        const CRemId remId(entry.first);
        m_addressConflicts.insert({ deviceId(remId), remId.id() }, entry.second);
    }
    // The dialog goes from the old counts to the new ones.
    AGuiInterface *gui = controller()->gui();
    if (gui == nullptr)
        return;
    for (auto it = old.cbegin(); it != old.cend(); ++it) {
        const DeviceUniqueId device = it.key().first;
        const int before = it.value();
        const auto now = m_addressConflicts.constFind(it.key());
        if (now == m_addressConflicts.cend())
            gui->removeConflictedDevice(DCT_AddressConflict, device, before);
        else if (now.value() < before)
            gui->removeConflictedDevice(DCT_AddressConflict, device, before - now.value());
        else if (now.value() > before)
            gui->addConflictedDevice(DCT_AddressConflict, device, now.value() - before);
    }
    for (const auto &entry : qAsConst(reported)) {
        const QPair<DeviceUniqueId, quint16> key { deviceId(CRemId(entry.first)), CRemId(entry.first).id() };
        if (!old.contains(key))
            gui->addConflictedDevice(DCT_AddressConflict, key.first, entry.second);
    }
}

// --- device scans and the overall conflict ---

void CDeviceManager::onScanningDevices(bool finished)
{
    AGuiInterface *gui = controller()->gui();
    if (!finished) {
        if (gui)
            emit gui->deviceScanStarted(0);
        return;
    }
    if (gui)
        emit gui->deviceScanFinished(0);
    if (m_deviceConflictDialogActive) {
        QList<QPair<quint16, int>> conflicted;
        CRemLib *remLib = controller()->remLib();
        if (remLib && remLib->addressConflictedDevices(conflicted) == 0 && !m_addressConflicts.isEmpty())
            onDeviceAddressConflict(0);
    } else if (appOnlineMode == AOOM_Online) {
        sendDeviceInitIfNotDone(0);
    }
}

void CDeviceManager::takeOverallRemIdConflicts(QVector<quint32> *remIds)
{
    if (remIds == nullptr)
        return;
    m_pendingOverallRemIdConflicts.emplace_back(remIds);
    QMetaObject::invokeMethod(this, &CDeviceManager::deliverOverallRemIdConflicts, Qt::QueuedConnection);
}

void CDeviceManager::deliverOverallRemIdConflicts()
{
    if (m_pendingOverallRemIdConflicts.empty())
        return;
    std::unique_ptr<QVector<quint32>> first = std::move(m_pendingOverallRemIdConflicts.front());
    m_pendingOverallRemIdConflicts.erase(m_pendingOverallRemIdConflicts.begin());
    onOverallRemIdConflicts(first.release());
}

void CDeviceManager::onOverallRemIdConflicts(QVector<quint32> *remIds)
{
    // The report hands the vector over: it is freed here, once.
    std::unique_ptr<QVector<quint32>> owned(remIds);
    if (!owned || owned->isEmpty())
        return;
    const CRemId remId(quint16(owned->first() >> 16));
    controller()->onRequestAppOnlineModeChange(AOOM_Offline);
    AGuiInterface *gui = controller()->gui();
    if (gui == nullptr)
        return;
    GUI::CMessageBoxButtons::StandardButtons buttons(GUI::CMessageBoxButtons::Ok);
    emit gui->displayMessage(
        tr("<b>More than one device with ID %1 detected.</b><br><br>Tesk switched to Offline mode.<br> Resolve "
           "conflict by changing the ID before switching back to Online mode.<br><br>Device may have been "
           "connected using both the qvCAN and the OCA interfaces.")
            .arg(remId.toString()),
        tr("Device conflict"), buttons, AGuiInterface::MT_Warning);
}

// --- online, offline and the main window ---

void CDeviceManager::onAppOnlineModeChanged(ApplicationOnlineOperationMode oldMode,
                                            ApplicationOnlineOperationMode newMode)
{
    if (oldMode != AOOM_Online || newMode != AOOM_Offline)
        return;
    for (const DeviceUniqueId id : allDeviceIds()) {
        CDeviceRecord record(CDeviceRecord::M_Status);
        record.setUniqueId(id);
        if (!controller()->getRecord(&record))
            continue;
        record.setValidMembers(0);
        record.setTimeout(false);
        record.setModelNotEqual(false);
        controller()->setRecord(id, &record, nullptr, nullptr, true);
    }
    if (m_deviceConflictDialogActive) {
        // An open dialog is emptied too, which closes it: it would cover the message that
        // says why the application went offline, and its rows no longer hold.
        takeConflictsFromDialog();
        clearConflictTables();
    }
}

void CDeviceManager::takeConflictsFromDialog()
{
    AGuiInterface *gui = controller()->gui();
    if (gui == nullptr)
        return;
    for (auto it = m_addressConflicts.cbegin(); it != m_addressConflicts.cend(); ++it)
        gui->removeConflictedDevice(DCT_AddressConflict, it.key().first, it.value());
    for (const DeviceUniqueId id : qAsConst(m_typeConflictDevices))
        gui->removeConflictedDevice(DCT_TypeConflict, id, 1);
    for (const DeviceUniqueId id : qAsConst(m_firmwareOutdatedDevices))
        gui->removeConflictedDevice(DCT_FirmwareOutdated, id, 1);
}

void CDeviceManager::onMainWindowShow()
{
    if (CRemLib *remLib = controller()->remLib())
        m_deviceScanInterval = remLib->deviceScanInterval();
}

// --- timeouts and the removal of absent devices ---

void CDeviceManager::onDeviceTimeout(quint16 deviceId, bool timeout, int seconds)
{
    Q_UNUSED(seconds)
    CDeviceRecord record(CDeviceRecord::M_Status | CDeviceRecord::M_Flags);
    record.setUniqueId(deviceId);
    if (!controller()->getRecord(&record))
        return;
    if (record.isTimeout() != timeout) {
        record.setValidMembers(0);
        record.setTimeout(timeout);
        controller()->setRecord(deviceId, &record, nullptr, nullptr, true);
    }
    if (timeout && !record.isInProject())
        startDeviceTimeoutRemovalTimer();
}

void CDeviceManager::onDeviceConnectFailure(quint16 deviceId, quorvel::RemLib::DeviceConnectFailure failure)
{
    CDeviceRecord record(CDeviceRecord::M_ConnectFailure);
    record.setUniqueId(deviceId);
    if (!controller()->getRecord(&record) || record.connectFailure() == failure)
        return;
    record.setValidMembers(0);
    record.setConnectFailure(failure);
    controller()->setRecord(deviceId, &record, nullptr, nullptr, true);
}

void CDeviceManager::startDeviceTimeoutRemovalTimer()
{
    if (!m_deviceTimeoutRemovalTimer) {
        m_deviceTimeoutRemovalTimer = std::make_unique<QTimer>();
        m_deviceTimeoutRemovalConnection = connect(m_deviceTimeoutRemovalTimer.get(), &QTimer::timeout, this,
                                                   &CDeviceManager::onDeviceTimeoutRemovalTimer);
        m_deviceTimeoutRemovalTimer->start(m_deviceTimeoutRemovalPeriod);
    } else if (!m_deviceTimeoutRemovalTimer->isActive()) {
        m_deviceTimeoutRemovalTimer->start(m_deviceTimeoutRemovalPeriod);
    }
}

void CDeviceManager::stopDeviceTimeoutRemovalTimer()
{
    dropDeviceTimeoutRemovalTimer(false);
}

void CDeviceManager::dropDeviceTimeoutRemovalTimer(bool fromItsSignal)
{
    if (!m_deviceTimeoutRemovalTimer)
        return;
    m_deviceTimeoutRemovalTimer->stop();
    disconnect(m_deviceTimeoutRemovalConnection);
    if (fromItsSignal)
        m_deviceTimeoutRemovalTimer.release()->deleteLater();
    else
        m_deviceTimeoutRemovalTimer.reset();
}

bool CDeviceManager::isDeviceTimeoutRemovalTimerRunning() const
{
    return m_deviceTimeoutRemovalTimer && m_deviceTimeoutRemovalTimer->isActive();
}

void CDeviceManager::onDeviceTimeoutRemovalTimer()
{
    // The sweep runs inside the timer's signal when the timer started it.
    dropDeviceTimeoutRemovalTimer(sender() == m_deviceTimeoutRemovalTimer.get());
    // Behind what the library reported before, so that each device is judged as it left it; a
    // large rig's waiting reports are then worked in their slices, not in the timer's turn.
    controller()->deviceWork().run([this] { sweepTimedOutDevices(allDeviceIds()); });
}

void CDeviceManager::sweepTimedOutDevices(QList<DeviceUniqueId> ids)
{
    CSlicedWorkQueue &work = controller()->deviceWork();
    while (!ids.isEmpty()) {
        // The rest in a later slice, each device judged when its turn comes.
        if (work.turnSpent()) {
            work.queue([this, ids] { sweepTimedOutDevices(ids); });
            return;
        }
        const DeviceUniqueId id = ids.takeFirst();
        CDeviceRecord record(CDeviceRecord::M_Status | CDeviceRecord::M_Flags);
        record.setUniqueId(id);
        if (!controller()->getRecord(&record) || record.isInProject() || record.isFileDevice())
            continue;
        if (!record.isFound() || record.isTimeout() || appOnlineMode == AOOM_Offline)
            removeDevice(id);
    }
}

void CDeviceManager::removeAllDevicesForInterface(const QString &interfaceName)
{
    const quorvel::Gui::CWaitCursor busy;
    CProject *project = controller()->currentProject();
    if (project == nullptr)
        return;
    QList<quorvel::CoreLib::DataTypes::CKey> keys;
    project->dataSet().listDeviceIds(keys);
    for (const auto &key : qAsConst(keys)) {
        const DeviceUniqueId id = key.deviceId();
        CDeviceRecord record(CDeviceRecord::M_InterfaceName);
        record.setUniqueId(id);
        if (controller()->getRecord(&record) && record.interfaceName() == interfaceName)
            removeDevice(id);
    }
}

} // namespace P7742::Controller
