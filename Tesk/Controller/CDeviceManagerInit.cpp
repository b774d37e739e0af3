// Device initialisation and monitoring: the project-held values written to a device once it
// is reachable, the initialised status that records it, and the properties monitored for
// every device while the application monitors.
#include "Controller/DevicePropertyNames.h"
#include "Controller/CDeviceManager.h"

#include "CDeviceProperty.h"
#include "CRemoteDriver.h"
#include "Controller/CApplication.h"
#include "Controller/CController.h"
#include "Controller/CRemLib.h"
#include "Controller/P7742Globals.h"
#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/project.h"
#include "COcaLib.h"
#include "dataTypes/CKey.h"
#include "driverCache/CDriverCache.h"

#include <QDateTime>
#include <QPointer>

namespace P7742::Controller {

using namespace P7742::DataModel;
using quorvel::CoreLib::DeviceType;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::RemLib::ARemoteModule;
using quorvel::RemLib::RemoteDriver::CDeviceProperty;

QStringList CDeviceManager::m_deviceInitPropertiesPollOnce;
QStringList CDeviceManager::m_deviceInitPropertiesPollOn;
QStringList CDeviceManager::m_devicePropertiesPollOn;

namespace {

const QString kLockCmd = QStringLiteral("Settings_LockCmd");
const QString kDataLinkPreset = QStringLiteral("Settings_DataLinkPreset");
const QString kDataLinkPresetAB = QStringLiteral("Settings_DataLinkPresetAB");
const QString kDataLinkPresetCD = QStringLiteral("Settings_DataLinkPresetCD");

// The data-link presets by output mode: a pair driven 2-way gets preset 4, else 0. The
// whole-device preset follows the two-channel meaning of mode 2.
struct DataLinkPresets
{
    int whole;
    int pairAB;
    int pairCD;
};

DataLinkPresets dataLinkPresets(int outputMode)
{
    const bool abTwoWay = outputMode == 2 || outputMode == 6 || outputMode == 8;
    const bool cdTwoWay = outputMode == 4 || outputMode == 7 || outputMode == 8;
    return { outputMode == 2 ? 4 : 0, abTwoWay ? 4 : 0, cdTwoWay ? 4 : 0 };
}

bool noLockRequested()
{
    const CApplication *app = CApplication::instance();
    return app && app->hasOption(CApplication::O_NoLock);
}

} // namespace

void CDeviceManager::fillDevicePropertyLists()
{
    static bool filled = false;
    if (filled)
        return;
    filled = true;
    m_deviceInitPropertiesPollOnce = QStringList { kLockCmd, kDataLinkPreset, kDataLinkPresetAB, kDataLinkPresetCD };
    // Both input-mode names: a model polls the one it has (the two-channel models both), so
    // that a device found on the network brings its input mode into its record.
    m_deviceInitPropertiesPollOn = QStringList { kOutputMode, kDeviceName, kSpeakerId, kChannelName, kInputModes, kInputMode };
    m_devicePropertiesPollOn = QStringList { QStringLiteral("Settings_InputOverrideMode") };
}

QList<CDeviceManager::DeviceUniqueId> CDeviceManager::allDeviceIds() const
{
    QList<quorvel::CoreLib::DataTypes::CKey> keys;
    controller()->listValueRecordIdentifiers(DG_Device, keys);
    QList<DeviceUniqueId> ids;
    ids.reserve(keys.size());
    for (const auto &key : qAsConst(keys)) {
        if (key.deviceId() != 0)
            ids.append(key.deviceId());
    }
    return ids;
}

// --- monitoring ---

void CDeviceManager::monitorDevice(DeviceUniqueId deviceId, bool on)
{
    // Each list as device properties of this device, in the lists' order.
    struct ListMode
    {
        const QStringList &names;
        ARemoteModule::PollingMode add;
        ARemoteModule::PollingMode remove;
    };
    const ListMode lists[] = {
        { m_deviceInitPropertiesPollOnce, ARemoteModule::PM_Once, ARemoteModule::PM_Once },
        { m_deviceInitPropertiesPollOn, ARemoteModule::PM_Cyclic, ARemoteModule::PM_Off },
        { m_devicePropertiesPollOn, ARemoteModule::PM_Cyclic, ARemoteModule::PM_Off },
    };
    CRemLib *remLib = controller()->remLib();
    if (remLib == nullptr)
        return;
    if (!on) {
        for (const ListMode &list : lists) {
            QList<CDeviceProperty> properties;
            remLib->createDevicePropertiesList(list.names, deviceId, properties);
            for (const CDeviceProperty &property : qAsConst(properties))
                controller()->removeFromMonitoring(property, list.remove);
        }
        return;
    }
    // The lists made and added in one pass: the device and its channels read once for all of
    // them, one batch of notices.
    QVector<const QStringList *> names;
    for (const ListMode &list : lists)
        names.append(&list.names);
    QVector<QList<CDeviceProperty>> properties;
    remLib->createDevicePropertiesLists(names, deviceId, properties);
    QVector<AController::MonitoringList> adds(properties.size());
    for (int i = 0; i < adds.size(); ++i) {
        adds[i].properties.swap(properties[i]);
        adds[i].mode = lists[i].add;
    }
    controller()->addToMonitoring(adds);
}

void CDeviceManager::startDeviceMonitoring(DeviceUniqueId deviceId)
{
    if (m_monitoringStopped)
        return;
    if (deviceId != 0) {
        monitorDevice(deviceId, true);
        return;
    }
    for (const DeviceUniqueId id : allDeviceIds())
        monitorDevice(id, true);
}

void CDeviceManager::stopDeviceMonitoring(DeviceUniqueId deviceId)
{
    if (m_monitoringStopped)
        return;
    if (deviceId != 0) {
        monitorDevice(deviceId, false);
        return;
    }
    for (const DeviceUniqueId id : allDeviceIds())
        monitorDevice(id, false);
}

void CDeviceManager::onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    if (oldMode != AOM_MonitoringOff && newMode == AOM_MonitoringOff) {
        stopDeviceMonitoring(0);
        m_monitoringStopped = true;
    } else if (oldMode == AOM_MonitoringOff && newMode != AOM_MonitoringOff) {
        m_monitoringStopped = false;
        startDeviceMonitoring(0);
        sendDeviceInitIfNotDone(0);
    }
}

bool CDeviceManager::isDeviceInitProperty(const CDevicePropertyKey &key, ARemoteModule::PollingMode mode) const
{
    const QString name = key.propertyName();
    switch (mode) {
    case ARemoteModule::PM_Once:
        return m_deviceInitPropertiesPollOnce.contains(name);
    case ARemoteModule::PM_Cyclic:
        return m_deviceInitPropertiesPollOn.contains(name);
    default:
        return m_deviceInitPropertiesPollOnce.contains(name) || m_deviceInitPropertiesPollOn.contains(name);
    }
}

// --- the init flag ---

void CDeviceManager::sendDeviceInitIfNotDone(quint16 deviceId)
{
    if (m_monitoringStopped)
        return;
    if (deviceId != 0) {
        sendDeviceInitIfNotDoneFor(deviceId);
        return;
    }
    for (const DeviceUniqueId id : allDeviceIds())
        sendDeviceInitIfNotDoneFor(id);
}

void CDeviceManager::onDeviceInitRequest(quint16 deviceId)
{
    // Behind the device work that waits (a list's slices still to go): the init's first write
    // would otherwise work all of it at once, in this one turn of the loop.
    const QPointer<CDeviceManager> self(this);
    controller()->runDeviceWorkInOrder([self, deviceId] {
        if (self)
            self->sendDeviceInitIfNotDone(deviceId);
    });
}

void CDeviceManager::sendDeviceInitIfNotDoneFor(DeviceUniqueId deviceId)
{
    CDeviceRecord record(CDeviceRecord::M_Status);
    record.setUniqueId(deviceId);
    if (!controller()->getRecord(&record) || record.isInitialized() || !record.isConnected())
        return;
    if (!sendDeviceInit(deviceId))
        return;
    // The init wrote records of its own: the status is read again before it is marked.
    CDeviceRecord done(CDeviceRecord::M_Status);
    done.setUniqueId(deviceId);
    if (!controller()->getRecord(&done))
        return;
    done.setValidMembers(0);
    done.setInitialized(true);
    controller()->setRecord(deviceId, &done, nullptr, nullptr, true);
}

void CDeviceManager::resetDeviceInitFlag(quint16 deviceId)
{
    if (deviceId != 0) {
        resetDeviceInitFlagFor(deviceId);
        return;
    }
    for (const DeviceUniqueId id : allDeviceIds())
        resetDeviceInitFlagFor(id);
}

void CDeviceManager::resetDeviceInitFlagFor(DeviceUniqueId deviceId)
{
    CDeviceRecord record(CDeviceRecord::M_Status | CDeviceRecord::M_Flags);
    record.setUniqueId(deviceId);
    if (!controller()->getRecord(&record) || !record.isInProject())
        return;
    record.setValidMembers(0);
    record.setInitialized(false);
    controller()->setRecord(deviceId, &record, nullptr, nullptr, true);
}

// --- the init ---

bool CDeviceManager::wasRefused(const CDevicePropertyKey &key) const
{
    // A write the device refused since it connected is not sent again by an init: the project
    // took the device's value, and the refusal has been told once.
    const auto refused = m_refusedWrites.constFind(key.deviceId());
    return refused != m_refusedWrites.cend() && refused->contains(key.toString());
}

void CDeviceManager::addInitValue(InitWrites &writes, int channel, const QString &name, const QVariant &value) const
{
    CRemLib *remLib = controller()->remLib();
    if (remLib == nullptr || !remLib->isDevicePropertySupportedOnChannel(writes.deviceId, 1, name))
        return;
    const CDevicePropertyKey key(writes.deviceId, channel, name);
    if (!wasRefused(key))
        writes.values.append(qMakePair(key, value));
}

void CDeviceManager::writeInitValues(InitWrites &writes)
{
    if (!writes.values.isEmpty())
        controller()->setProperties(writes.deviceId, writes.values);
    writes.values.clear();
}

bool CDeviceManager::sendDeviceInit(DeviceUniqueId deviceId)
{
    CDeviceRecord device(CDeviceRecord::M_Flags | CDeviceRecord::M_Name | CDeviceRecord::M_Status
                         | CDeviceRecord::M_Model | CDeviceRecord::M_DriverGuid | CDeviceRecord::M_Guid
                         | CDeviceRecord::M_InputMode | CDeviceRecord::M_OutputMode);
    device.setUniqueId(deviceId);
    if (!controller()->getRecord(&device))
        return false;
    if (!device.isInProject())
        return true;

    // The flag is cleared on every way out of the writes below.
    struct SendingInit
    {
        AController *controller;
        explicit SendingInit(AController *c) : controller(c) { controller->setIsSendingDeviceInit(true); }
        ~SendingInit() { controller->setIsSendingDeviceInit(false); }
    } sending(controller());
    // The device's writes leave together when the lock goes: one write to its connection
    // instead of one system call per value. Let go around anything that may wait for the user.
    quorvel::RemLib::OcaLib::COcaLibLock together;

    CRemLib *remLib = controller()->remLib();
    if (remLib && device.model() != DeviceType::Holma && !device.isBrokenFirmwareUpdate())
        remLib->setClock(deviceId, QDateTime::currentDateTimeUtc());
    // The values go to the controller in runs, each as one list. Whether the device takes a
    // name is looked up with channel 1's loudspeaker, which a written output mode or speaker id
    // may change: such a write ends its run, and the names after it are looked up once it is
    // written, as they would be one by one.
    InitWrites writes { deviceId, {} };
    if (!noLockRequested())
        addInitValue(writes, 0, kLockCmd, 1);
    const int outputMode = int(device.outputMode());
    addInitValue(writes, 0, kOutputMode, outputMode);
    writeInitValues(writes);
    addInitValue(writes, 0, inputModeProperty(deviceId), int(device.inputMode2()));
    const DataLinkPresets presets = dataLinkPresets(outputMode);
    addInitValue(writes, 0, kDataLinkPreset, presets.whole);
    addInitValue(writes, 0, kDataLinkPresetAB, presets.pairAB);
    addInitValue(writes, 0, kDataLinkPresetCD, presets.pairCD);
    addInitValue(writes, 0, kDeviceName, device.name());

    bool result = true;
    CProject *project = controller()->currentProject();
    // The channels' keys as the data model holds them, with no text to parse back.
    QList<quorvel::CoreLib::DataTypes::CKey> channels;
    if (project)
        project->dataSet().listDeviceChannelIdsForDevice(deviceId, channels);
    // The data model keeps no driver GUID of its own: the driver names it from the GUID.
    CDeviceGuid driverGuid = device.driverGuid();
    const auto *remoteDriver = remLib ? remLib->remoteDriver() : nullptr;
    if (driverGuid.isNull() && remoteDriver)
        driverGuid = remoteDriver->determineDriverGuid(device.guid());
    for (const auto &channelId : qAsConst(channels)) {
        CDeviceChannelRecord channel(CDeviceChannelRecord::M_Flags | CDeviceChannelRecord::M_ChannelName
                                     | CDeviceChannelRecord::M_SpeakerSetup);
        const CDeviceChannelKey key(channelId);
        channel.setDeviceChannelId(key);
        if (!controller()->getRecord(&channel)) {
            result = false;
            continue;
        }
        if (channel.isMultiWay() && !channel.isFirstChMultiWay())
            continue;
        const quint16 speaker = channel.speakerSetupId();
        if (remLib && remLib->isDevicePropertySupportedOnChannel(deviceId, 1, kSpeakerId)) {
            if (remoteDriver && remoteDriver->driverCache()->isSpeakerSupportedByDevice(speaker, driverGuid)) {
                const CDevicePropertyKey speakerKey(deviceId, key.channelNumber(), kSpeakerId);
                if (!wasRefused(speakerKey))
                    writes.values.append(qMakePair(speakerKey, QVariant(speaker)));
                writeInitValues(writes);
            } else {
                // What came before the dialog is written before it.
                writeInitValues(writes);
                together.unlock();
                emit showUnknownTypeDialog(deviceId, UT_SpeakerNotSupported);
                together.relock();
                result = false;
            }
        }
        addInitValue(writes, key.channelNumber(), kChannelName, channel.channelName());
    }
    writeInitValues(writes);
    return result;
}

} // namespace P7742::Controller
