#include "Controller/DevicePropertyNames.h"
#include "Controller/CDeviceManager.h"

#include "CRemoteDriver.h"
#include "CSpeakerSetupInfo.h"
#include "CWaitCursor.h"
#include "Controller/ADevice.h"
#include "Controller/CController.h"
#include "Controller/CDeviceList.h"
#include "Controller/CRemLib.h"
#include "Controller/P7742Globals.h"
#include "DataModel/commonData.h"
#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/project.h"
#include "driverCache/CDriverCache.h"
#include "driverCache/CDriverCacheGuidItemList.h"

#include <QGuiApplication>
#include <QTimer>

#include <optional>
#include <utility>

namespace P7742::Controller {

using namespace P7742::DataModel;
using quorvel::CoreLib::DeviceType;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::RemLib::ARemLib;
using quorvel::RemLib::DeviceSource;

CDeviceManager *CDeviceManager::m_singleton = nullptr;
QList<CDeviceManager *> CDeviceManager::m_living;

namespace {

// Makes (on) or removes one connection of the manager's table. Unique: making it twice
// leaves one.
template<typename Sender, typename Signal, typename Receiver, typename Slot>
void wire(bool on, Sender *sender, Signal signal, Receiver *receiver, Slot slot, Qt::ConnectionType type)
{
    if (sender == nullptr)
        return;
    if (on)
        QObject::connect(sender, signal, receiver, slot, Qt::ConnectionType(type | Qt::UniqueConnection));
    else
        QObject::disconnect(sender, signal, receiver, slot);
}

} // namespace

namespace DeviceManagerParts {

// Writes the channel's in-project flag; the changed members (0: no change or no channel).
quint64 writeChannelInProject(CController &controller, const CDeviceChannelKey &channel, InProjectAction action,
                              bool notify)
{
    if (!channel.isValid())
        return 0;
    CDeviceChannelRecord record(CDeviceChannelRecord::M_Flags);
    record.setDeviceChannelId(channel);
    if (!controller.getRecord(&record))
        return 0;
    record.setInProject(action == IPA_Add);
    return controller.setRecord(channel.toString(), &record, nullptr, nullptr, notify);
}

// The channels' in-project flags written first, then announced together: one list notice for
// each run of equal changes (all of them, as a rule), in channel order.
void setChannelsInProject(CController &controller, const QList<quorvel::CoreLib::DataTypes::CKey> &channels,
                          InProjectAction action)
{
    QVariantList ids;
    quint64 changes = 0;
    for (const auto &channel : channels) {
        const CDeviceChannelKey key(channel);
        const quint64 mask = writeChannelInProject(controller, key, action, false);
        if (mask == 0)
            continue;
        if (mask != changes && !ids.isEmpty())
            controller.emitDataChangedList(DT_DeviceChannel, std::exchange(ids, {}), changes);
        changes = mask;
        ids.append(key.toString());
    }
    if (!ids.isEmpty())
        controller.emitDataChangedList(DT_DeviceChannel, ids, changes);
}

} // namespace DeviceManagerParts

CDeviceManager::CDeviceManager(CController *controller, CDeviceList::Factory deviceFactory)
    : AControllerManager(controller)
{
    m_living.append(this);
    m_singleton = this;
    fillDevicePropertyLists();
    m_deviceList = std::make_unique<CDeviceList>(controller, std::move(deviceFactory));
    m_monitoringStopped = appOpMode == AOM_MonitoringOff;
    static const int registered = qRegisterMetaType<UnknownType>("UnknownType");
    Q_UNUSED(registered)
}

CDeviceManager::~CDeviceManager()
{
    disconnectSignals();
    m_deviceList.reset();
    // No event loop may follow: the timer goes at once.
    disconnect(m_deviceTimeoutRemovalConnection);
    m_deviceTimeoutRemovalTimer.reset();
    // The newest manager that still lives takes over; the device objects of an older
    // controller keep theirs either way.
    m_living.removeAll(this);
    if (m_singleton == this)
        m_singleton = m_living.isEmpty() ? nullptr : m_living.last();
}

void CDeviceManager::connectSignals()
{
    wireSignals(true);
}

void CDeviceManager::disconnectSignals()
{
    wireSignals(false);
}

void CDeviceManager::wireSignals(bool on)
{
    CRemLib *remLib = controller()->remLib();
    AGuiInterface *gui = controller()->gui();
    using M = CDeviceManager;
    using R = quorvel::RemLib::ARemoteModule;
    wire(on, remLib, &R::deviceInterfaceChanged, this, &M::relayDeviceInterfaceChanged, Qt::DirectConnection);
    wire(on, remLib, &R::deviceSourceChanged, this, &M::relayDeviceSourceChanged, Qt::DirectConnection);
    wire(on, remLib, &R::deviceConflict, this, &M::relayDeviceConflict, Qt::DirectConnection);
    wire(on, remLib, &R::deviceAddressConflict, this, &M::onDeviceAddressConflict, Qt::AutoConnection);
    wire(on, remLib, &R::scanningDevices, this, &M::onScanningDevices, Qt::DirectConnection);
    wire(on, remLib, &R::scanningDevicesStreaming, this, &M::onScanningDevices, Qt::DirectConnection);
    wire(on, this, &M::resolveDeviceConflict, this, &M::onResolveDeviceConflict, Qt::QueuedConnection);
    wire(on, remLib, &R::deviceAdded, this, &M::relayDeviceAdded, Qt::DirectConnection);
    wire(on, remLib, &R::deviceTimeout, this, &M::relayDeviceTimeout, Qt::DirectConnection);
    wire(on, remLib, &R::deviceConnectFailure, this, &M::relayDeviceConnectFailure, Qt::DirectConnection);
    // Handled after the report, as a queued delivery would; held here in the meantime.
    wire(on, remLib, &ARemLib::overallRemIdConflicts, this, &M::takeOverallRemIdConflicts, Qt::DirectConnection);
    wire(on, gui, &AGuiInterface::deviceConflictQuit, this, &M::onDeviceConflictQuit, Qt::AutoConnection);
    wire(on, gui, &AGuiInterface::deviceConflictDialogClosed, this, &M::onDeviceConflictDialogClosed,
         Qt::DirectConnection);
    wire(on, gui, &AGuiInterface::scanDevices, this, &M::onScanDevices, Qt::AutoConnection);
    wire(on, gui, &AGuiInterface::scanForFirmwareUpdateBrokenDevices, this, &M::onScanForFirmwareUpdateBrokenDevices,
         Qt::AutoConnection);
    wire(on, this, &M::postDeviceInitRequest, this, &M::onDeviceInitRequest, Qt::QueuedConnection);
    wire(on, this, &M::showUnknownTypeDialog, this, &M::onShowUnknownTypeDialog, Qt::QueuedConnection);
}

// --- look-ups ---

CDeviceManager::CDeviceGuid CDeviceManager::deviceGUID(DeviceUniqueId deviceId) const
{
    CRemLib *remLib = controller()->remLib();
    return remLib ? remLib->deviceGUID(deviceId) : CDeviceGuid();
}

CDeviceManager::DeviceUniqueId CDeviceManager::deviceId(const CRemId &remId) const
{
    CProject *project = controller()->currentProject();
    return project ? project->dataSet().deviceId(remId) : 0;
}

CDeviceManager::CRemId CDeviceManager::remId(DeviceUniqueId deviceId) const
{
    CProject *project = controller()->currentProject();
    return project ? project->dataSet().remId(deviceId) : CRemId();
}

QList<DeviceType> CDeviceManager::supportedDeviceModels() const
{
    QList<DeviceType> models;
    CRemLib *remLib = controller()->remLib();
    if (remLib == nullptr || remLib->remoteDriver() == nullptr)
        return models;
    const auto *guids = remLib->remoteDriver()->driverCache()->guidItems();
    if (guids == nullptr)
        return models;
    for (const QString &model : guids->deviceTypes())
        models.append(quorvel::CoreLib::deviceStringToEnum(model));
    return models;
}

ADevice *CDeviceManager::deviceAt(DeviceUniqueId deviceId) const
{
    return m_deviceList->deviceAt(deviceId);
}

ADevice *CDeviceManager::deviceAt(const CDeviceGuid &guid) const
{
    return m_deviceList->deviceAt(guid);
}

bool CDeviceManager::speakerSupported(const CDeviceChannelKey &channel, quint16 speakerId) const
{
    CDeviceChannelRecord record(CDeviceChannelRecord::M_OutputModeOnChannel
                                | CDeviceChannelRecord::M_SpeakerClassOnChannel);
    record.setDeviceChannelId(channel);
    if (!controller()->getRecord(&record))
        return false;
    QList<quint16> speakers;
    if (ADevice *device = m_deviceList->deviceAt(channel.deviceId()))
        device->listSpeakersForDevice(speakers, record.outputModeOnChannel(), record.speakerClassOnChannel());
    return speakers.contains(speakerId);
}

// --- devices reported, added, placed and removed ---

void CDeviceManager::onDeviceAdded(quint16 deviceId, const CDeviceInfo &info)
{
    CProject *project = controller()->currentProject();
    if (project == nullptr)
        return;
    // The records and the first monitoring of a device take a moment: busy meanwhile (a
    // program without a GUI has no cursor).
    std::optional<quorvel::Gui::CWaitCursor> busy;
    if (m_deviceBatchDepth == 0 && qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        busy.emplace();
    CRemLib *remLib = controller()->remLib();
    const bool added = project->dataSet().addDevice(deviceId, info, remLib);
    CDeviceRecord record(CDeviceRecord::M_Status | CDeviceRecord::M_Flags | CDeviceRecord::M_ChannelCount);
    record.setUniqueId(deviceId);
    if (!added || !controller()->getRecord(&record))
        return;
    const int channels = record.channelCount();
    record.setValidMembers(0);
    record.setGuid(remLib->deviceGUID(deviceId));
    std::unique_ptr<ADeviceData> entry(ADeviceData::createDevice(info.deviceType));
    if (entry && entry->model() == DeviceType::Unknown) {
        record.setEnabled(false);
        emit showUnknownTypeDialog(deviceId, UT_DeviceType);
    }
    if (!info.brokenFirmwareUpdate)
        record.setEditable(true);
    controller()->setRecord(deviceId, &record, nullptr, remLib, false);
    controller()->emitDataAdded(DT_Device, deviceId, QVariant());
    for (int channel = 1; channel <= channels; ++channel)
        controller()->emitDataAdded(DT_DeviceChannel, CDeviceChannelKey(deviceId, channel).toString(), QVariant());
    if (!info.brokenFirmwareUpdate)
        startDeviceMonitoring(deviceId);
}

void CDeviceManager::beginDeviceBatch()
{
    if (m_deviceBatchDepth++ == 0 && qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        m_batchCursor = std::make_unique<quorvel::Gui::CWaitCursor>();
    controller()->beginGatheringChanges(CGatheredChanges::GS_DeviceRecords);
}

void CDeviceManager::flushDeviceBatch()
{
    if (m_deviceBatchDepth == 0)
        return;
    controller()->endGatheringChanges(CGatheredChanges::GS_DeviceRecords);
    controller()->beginGatheringChanges(CGatheredChanges::GS_DeviceRecords);
}

void CDeviceManager::endDeviceBatch()
{
    if (m_deviceBatchDepth == 0)
        return;
    controller()->endGatheringChanges(CGatheredChanges::GS_DeviceRecords);
    if (--m_deviceBatchDepth == 0)
        m_batchCursor.reset();
}

CDeviceManager::DeviceUniqueId CDeviceManager::addToRemLib(const CDeviceInfo &info, DeviceUniqueId deviceId,
                                                           const char *function)
{
    CRemLib *remLib = controller()->remLib();
    if (remLib == nullptr || controller()->currentProject() == nullptr)
        return 0;
    if (remLib->containsDevice(info.remId)) {
        qWarning("%s: Trying to add device %s which is already contained in the RemLib.", function,
                 qPrintable(info.remId.toString()));
        return 0;
    }
    if (this->deviceId(info.remId) != 0) {
        qWarning("%s: Trying to add device %s which is already contained in the DataModel.", function,
                 qPrintable(info.remId.toString()));
        return 0;
    }
    // The library reports the device before it returns: taken in at once (after what waits).
    const CSlicedWorkQueue::CRunNow now(controller()->deviceWork());
    remLib->addDevice(info.remId, info, deviceId, QString());
    return deviceId;
}

namespace {
// Where the device's and its channels' rows are gathered while it is settled and given its
// speakers: written once each instead of at every flag, name and speaker on the way.
P7742::DataModel::CCommonData *projectRows(const AController *controller)
{
    CProject *project = controller->currentProject();
    return project ? project->dataSet().commonData() : nullptr;
}
} // namespace

bool CDeviceManager::settleAddedDevice(DeviceUniqueId deviceId, const CDeviceInfo &info, bool inProject,
                                       CDeviceRecord &record, const char *function)
{
    record.setUniqueId(deviceId);
    if (!controller()->getRecord(&record)) {
        qWarning("%s: failed to access added device %d in the DataModel.", function, int(deviceId));
        return false;
    }
    // Added by hand while online: timed out until the device is seen.
    if (appOnlineMode == AOOM_Online) {
        CDeviceRecord timedOut;
        timedOut.setUniqueId(deviceId);
        timedOut.setValidMembers(0);
        timedOut.setTimeout(true);
        controller()->setRecord(deviceId, &timedOut, nullptr, nullptr, true);
    }
    if (inProject)
        setDeviceInProject(deviceId, IPA_Add);
    controller()->setProperty(CDevicePropertyKey(deviceId, 0, kDeviceName), info.name);
    return true;
}

CDeviceManager::DeviceUniqueId CDeviceManager::addDevice(const CDeviceInfo &info, bool inProject,
                                                         DeviceUniqueId deviceId)
{
    deviceId = addToRemLib(info, deviceId, "addDevice");
    const P7742::DataModel::CCommonData::CGatheredRowWrites rows(projectRows(controller()));
    CDeviceRecord record(CDeviceRecord::M_Flags | CDeviceRecord::M_RemId);
    if (deviceId == 0 || !settleAddedDevice(deviceId, info, inProject, record, "addDevice"))
        return 0;
    CRemLib *remLib = controller()->remLib();
    const int channels = remLib->deviceChannelCount(deviceId);
    for (int channel = 1; channel <= channels; ++channel) {
        CDeviceChannelRecord channelRecord(CDeviceChannelRecord::M_SpeakerSetup);
        channelRecord.setDeviceChannelId(CDeviceChannelKey(deviceId, channel));
        if (!controller()->getRecord(&channelRecord))
            continue;
        remLib->addSpeaker(deviceId, channel, channelRecord.speakerSetupId());
        controller()->setProperty(CDevicePropertyKey(deviceId, channel, kSpeakerId), channelRecord.speakerSetupId());
    }
    if (inProject)
        controller()->setProjectModified(true);
    return deviceId;
}

CDeviceManager::DeviceUniqueId CDeviceManager::addDeviceAndSpeakers(const CDeviceKey &key, const CDeviceInfo &info,
                                                                    OutputMode outputMode,
                                                                    const QList<CSpeakerSetupInfo> &speakers,
                                                                    bool inProject)
{
    const DeviceUniqueId deviceId = addToRemLib(info, key.deviceId(), "addDeviceAndSpeakers");
    const P7742::DataModel::CCommonData::CGatheredRowWrites rows(projectRows(controller()));
    CDeviceRecord record(CDeviceRecord::M_Flags | CDeviceRecord::M_OutputMode | CDeviceRecord::M_RemId);
    if (deviceId == 0 || !settleAddedDevice(deviceId, info, inProject, record, "addDeviceAndSpeakers"))
        return 0;

    CRemLib *remLib = controller()->remLib();
    const int channels = remLib->deviceChannelCount(deviceId);
    // The speaker of each channel: its own entry, or for a later way of a multi-way setup
    // the entry of the channel before.
    QList<quint16> chosen;
    for (int channel = 1; channel <= channels; ++channel) {
        const int index = channel - 1;
        const int ways = index < speakers.size() ? speakers.at(index).wayCount() : 1;
        const bool own = ways <= 1 || (channel - 1) % ways == 0;
        quint16 speaker = 0;
        if (own || chosen.isEmpty())
            speaker = index < speakers.size() ? speakers.at(index).speakerId() : 0;
        else
            speaker = chosen.last();
        chosen.append(speaker);
    }
    {
        const bool wasBlocked = remLib->blockSignals(true);
        for (int channel = 1; channel <= channels; ++channel)
            remLib->addSpeaker(deviceId, channel, chosen.at(channel - 1));
        remLib->blockSignals(wasBlocked);
    }
    // The output mode and the channels' speakers go in as one list, in that order.
    AController::PropertyValues values;
    if (int(outputMode) != int(record.outputMode()))
        values.append(qMakePair(CDevicePropertyKey(deviceId, 0, kOutputMode), QVariant(int(outputMode))));

    const auto *cache = remLib->remoteDriver() ? remLib->remoteDriver()->driverCache() : nullptr;
    // The device's GUIDs are the same for all its channels: read and resolved once.
    CDeviceRecord device(CDeviceRecord::M_Flags | CDeviceRecord::M_Guid | CDeviceRecord::M_DriverGuid);
    device.setUniqueId(deviceId);
    if (channels <= 0 || !controller()->getRecord(&device)) {
        controller()->setProperties(deviceId, values);
        return deviceId;
    }
    // The data model keeps no driver GUID of its own: the driver names it from the GUID.
    CDeviceGuid driverGuid = device.driverGuid();
    if (driverGuid.isNull() && remLib->remoteDriver())
        driverGuid = remLib->remoteDriver()->determineDriverGuid(device.guid());
    // The speakers before the first one the device does not take are written; that one ends
    // the add.
    bool unsupported = false;
    for (int channel = 1; channel <= channels; ++channel) {
        const quint16 speaker = chosen.at(channel - 1);
        if (cache && !cache->isSpeakerSupportedByDevice(speaker, driverGuid)) {
            unsupported = true;
            break;
        }
        values.append(qMakePair(CDevicePropertyKey(deviceId, channel, kSpeakerId), QVariant(speaker)));
    }
    controller()->setProperties(deviceId, values);
    if (unsupported) {
        emit showUnknownTypeDialog(deviceId, UT_SpeakerType);
        return 0;
    }
    return deviceId;
}

void CDeviceManager::setDeviceInProject(quint16 deviceId, InProjectAction action)
{
    if (deviceId == 0)
        return;
    // Its waiting reports first: the device is taken as the library left it.
    const CSlicedWorkQueue::CRunNow now(controller()->deviceWork());
    CDeviceRecord record(CDeviceRecord::M_Status | CDeviceRecord::M_Flags);
    record.setUniqueId(deviceId);
    if (!controller()->getRecord(&record))
        return;
    const bool inProject = record.isInProject();
    if ((action == IPA_Add && inProject) || (action == IPA_Remove && !inProject))
        return;
    CProject *project = controller()->currentProject();
    // The channels' keys as the data model holds them, with no text to parse back.
    QList<quorvel::CoreLib::DataTypes::CKey> channels;
    if (project)
        project->dataSet().listDeviceChannelIdsForDevice(deviceId, channels);
    if (action == IPA_Add) {
        record.setInProject(true);
        record.setInitialized(false);
        controller()->setRecord(deviceId, &record, nullptr, nullptr, true);
        DeviceManagerParts::setChannelsInProject(*controller(), channels, IPA_Add);
        sendDeviceInitIfNotDone(deviceId);
    } else if (action == IPA_Remove) {
        DeviceManagerParts::setChannelsInProject(*controller(), channels, IPA_Remove);
        record.setInProject(false);
        controller()->setRecord(deviceId, &record, nullptr, nullptr, true);
        if (record.status().testFlag(DS_ModelNotEqual))
            removeDevice(deviceId);
        // The group tree and the remote-control items follow by themselves: their managers'
        // data-changed hooks see the in-project flag written above (no call from here, or
        // the device would leave them twice).
        controller()->setProjectModified(true);
        startDeviceTimeoutRemovalTimer();
    }
}

void CDeviceManager::setDeviceChannelInProject(const CDeviceChannelKey &channel, InProjectAction action)
{
    DeviceManagerParts::writeChannelInProject(*controller(), channel, action, true);
}

void CDeviceManager::removeDevices(const QList<DeviceUniqueId> &deviceIds, LibraryRelease release)
{
    CProject *project = controller()->currentProject();
    if (project == nullptr || deviceIds.isEmpty())
        return;
    // What the library reported of them before goes in first, so that none of it comes after.
    const CSlicedWorkQueue::CRunNow now(controller()->deviceWork());
    auto &dataSet = project->dataSet();
    QVector<QStringList> channels(deviceIds.size());
    // Leaving with their library devices: what the views give back at the notices below goes
    // with the devices' own removal from monitoring.
    if (release == LR_WithDevice)
        controller()->setLeavingWithDevice(deviceIds);
    for (int i = 0; i < deviceIds.size(); ++i) {
        controller()->emitDataAboutToBeRemoved(DT_Device, deviceIds.at(i), QVariant());
        dataSet.listDeviceChannelIdsForDevice(deviceIds.at(i), channels[i]);
        for (const QString &channel : qAsConst(channels.at(i)))
            controller()->emitDataAboutToBeRemoved(DT_DeviceChannel, channel, QVariant());
    }
    controller()->removeDevicesFromMonitoring(deviceIds, release);
    controller()->setLeavingWithDevice({});
    // The device count each removal notice gives: the data set's after that device went.
    QVector<int> remaining(deviceIds.size());
    for (int i = 0; i < deviceIds.size(); ++i) {
        dataSet.removeRecord(DG_Device, deviceIds.at(i));
        remaining[i] = dataSet.count(DG_Device);
    }
    if (CRemLib *remLib = controller()->remLib()) {
        for (const DeviceUniqueId id : deviceIds)
            remLib->removeDevice(id);
    }
    for (int i = 0; i < deviceIds.size(); ++i) {
        controller()->emitDataRemoved(DT_Device, deviceIds.at(i), QVariant(remaining.at(i)));
        for (const QString &channel : qAsConst(channels.at(i)))
            controller()->emitDataRemoved(DT_DeviceChannel, channel, QVariant());
    }
}

void CDeviceManager::onDeviceInterfaceChanged(quint16 deviceId, const QString &interfaceName)
{
    CDeviceRecord record(CDeviceRecord::M_Status | CDeviceRecord::M_Model);
    record.setUniqueId(deviceId);
    if (!controller()->getRecord(&record))
        return;
    record.setInterfaceName(interfaceName);
    record.setTimeout(false);
    controller()->setRecord(deviceId, &record, nullptr, nullptr, true);
}

void CDeviceManager::onDeviceSourceChanged(quint16 deviceId, const CDeviceInfo &info, DeviceSource oldSource)
{
    Q_UNUSED(oldSource)
    CDeviceRecord record(CDeviceRecord::M_Status);
    record.setUniqueId(deviceId);
    if (!controller()->getRecord(&record))
        return;
    const DeviceStatusFlags status = record.status();
    record.setValidMembers(0);
    record.setStatus(status);
    record.setTimeout(false);
    switch (info.source) {
    case quorvel::RemLib::DS_Offline:
        record.setStatus(DeviceStatusFlags());
        break;
    case quorvel::RemLib::DS_Scan:
        record.setStatus((record.status() | DS_Found) & ~DeviceStatusFlags(DS_Connected));
        break;
    case quorvel::RemLib::DS_Connected:
        record.setStatus(record.status() | DS_Found | DS_Connected);
        break;
    default:
        break;
    }
    controller()->setRecord(deviceId, &record, nullptr, nullptr, true);
    // A new connection starts with no refused writes: its init writes every value once.
    if (info.source != quorvel::RemLib::DS_Connected)
        forgetRefusals(deviceId, info.source == quorvel::RemLib::DS_Offline);
    if (info.source == quorvel::RemLib::DS_Connected)
        sendDeviceInitIfNotDone(deviceId);
}

void CDeviceManager::forgetRefusals(DeviceUniqueId deviceId, bool reportedValuesToo)
{
    m_refusedWrites.remove(deviceId);
    if (reportedValuesToo)
        m_reportedValues.remove(deviceId);
    if (m_refusalValuesDue.isEmpty())
        return;
    // The keys due start with the device id.
    const QString prefix = QStringLiteral("%1/").arg(deviceId);
    for (auto it = m_refusalValuesDue.begin(); it != m_refusalValuesDue.end();)
        it = it->startsWith(prefix) ? m_refusalValuesDue.erase(it) : std::next(it);
}

// --- device commands ---

bool CDeviceManager::deviceWink(quint16 deviceId, bool beep, int winkTime)
{
    CRemLib *remLib = controller()->remLib();
    return remLib && remLib->deviceWink(deviceId, beep, winkTime);
}

bool CDeviceManager::deviceReset(quint16 deviceId)
{
    CRemLib *remLib = controller()->remLib();
    return remLib && remLib->deviceReset(deviceId);
}

bool CDeviceManager::rebootDevice(quint16 deviceId)
{
    CRemLib *remLib = controller()->remLib();
    return remLib && remLib->rebootDevice(deviceId);
}

bool CDeviceManager::setClock(quint16 deviceId, const QDateTime &dateTime)
{
    CRemLib *remLib = controller()->remLib();
    return remLib && remLib->setClock(deviceId, dateTime);
}

bool CDeviceManager::objectReset(quint16 deviceId, quorvel::RemLib::ARemoteModule::ObjectResetType type, int channel)
{
    CRemLib *remLib = controller()->remLib();
    return remLib && remLib->objectReset(deviceId, type, channel);
}

void CDeviceManager::onScanDevices()
{
    if (CRemLib *remLib = controller()->remLib())
        remLib->scanDevices();
}

void CDeviceManager::onScanForFirmwareUpdateBrokenDevices()
{
    if (CRemLib *remLib = controller()->remLib())
        remLib->scanForFirmwareUpdateBrokenDevices();
}

void CDeviceManager::onScanningDevicesStreaming(bool) {}

void CDeviceManager::onShowUnknownTypeDialog(quint16 deviceId, UnknownType type)
{
    if (AGuiInterface *gui = controller()->gui())
        gui->showUnknownTypeDialog(deviceId, int(type));
}

} // namespace P7742::Controller
