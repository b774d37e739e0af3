// Monitoring of device properties: the project's property records and the remote library's
// monitor and polling references, kept in step by counted adds and removals.
#include "Controller/AController.h"

#include "CDeviceProperty.h"
#include "CMonitorPropertyInfo.h"
#include "CRemoteModuleErrorData.h"
#include "Controller/ADevice.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CRemLib.h"
#include "DataModel/commonData.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/project.h"
#include "dataTypes/CDevicePropertyKey.h"

#include <QHash>
#include <QPair>
#include <QVector>

namespace P7742::Controller {

using namespace P7742::DataModel;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::RemLib::ARemoteModule;
using quorvel::RemLib::CMonitorPropertyInfo;
using quorvel::RemLib::RemoteDriver::CDeviceProperty;

namespace {

bool isExtended(const QString &name)
{
    return name.startsWith(QLatin1String("X_"));
}

CDeviceProperty propertyOf(const CDevicePropertyKey &key)
{
    CDeviceProperty property;
    property.setKey(key);
    return property;
}

} // namespace

// One pass's reads and notices: a device object and a channel's speaker setup are read once,
// when a property first needs them; nothing is announced until the pass is over, so no
// listener changes a channel in between.
struct AController::MonitoringPass
{
    struct Notice
    {
        QVariant id;
        bool added = false;   // a new record
        bool changed = false; // its loaded value
    };
    ADevice *device(AController &controller, quint16 deviceId)
    {
        auto found = devices.constFind(deviceId);
        if (found == devices.constEnd())
            found = devices.insert(deviceId, controller.deviceObject(deviceId));
        return found.value();
    }
    const ChannelSpeaker &speaker(const AController &controller, quint16 deviceId, int channel)
    {
        const QPair<quint16, int> key(deviceId, channel);
        auto found = speakers.find(key);
        if (found == speakers.end())
            found = speakers.insert(key, controller.channelSpeaker(deviceId, channel));
        return found.value();
    }
    QHash<quint16, ADevice *> devices;
    QHash<QPair<quint16, int>, ChannelSpeaker> speakers;
    QVector<Notice> notices;
};

bool AController::addToMonitoring(const CDeviceProperty &property, int mode)
{
    MonitoringPass pass;
    const bool taken = addInPass(property, mode, pass);
    announce(pass);
    return taken;
}

int AController::addToMonitoring(const QList<CDeviceProperty> &properties, int mode, QList<bool> *taken)
{
    MonitoringPass pass;
    int count = 0;
    for (const CDeviceProperty &property : properties) {
        const bool one = addInPass(property, mode, pass);
        count += one ? 1 : 0;
        if (taken)
            taken->append(one);
    }
    announce(pass);
    return count;
}

int AController::addToMonitoring(const QList<CDevicePropertyKey> &keys, int mode, QList<bool> *taken)
{
    QList<CDeviceProperty> properties;
    properties.reserve(keys.size());
    for (const CDevicePropertyKey &key : keys)
        properties.append(propertyOf(key));
    if (taken == nullptr)
        return addToMonitoring(properties, mode, nullptr);
    // An invalid key is refused as its single add refuses it, before anything is read.
    QList<bool> answers;
    QList<CDeviceProperty> valid;
    for (int i = 0; i < keys.size(); ++i) {
        if (keys.at(i).isValid())
            valid.append(properties.at(i));
    }
    const int count = addToMonitoring(valid, mode, &answers);
    int next = 0;
    for (const CDevicePropertyKey &key : keys)
        taken->append(key.isValid() && answers.value(next++, false));
    return count;
}

bool AController::addInPass(const CDeviceProperty &property, int mode, MonitoringPass &pass)
{
    if (isExtended(property.uniquePropertyName()))
        return false;
    CProject *project = currentProject();
    ADevice *device = project ? pass.device(*this, property.deviceId()) : nullptr;
    if (device == nullptr || project == nullptr)
        return false;
    const CDevicePropertyKey key = property.key();
    const bool supported = device->isDevicePropertySupported(key);
    CDevicePropertyRecord record;
    record.setKey(key);
    record.setValidMembers(0);
    const bool existed = getRecord(&record);
    if (!supported)
        return false;
    // The channel's speaker setup, read once in the pass for the first filling and the polling.
    const ChannelSpeaker &speaker = pass.speaker(*this, key.deviceId(), key.channelNumber());
    if (!existed)
        initializeDeviceProperty(record, false, &speaker, device);
    if (property.validMembers().testFlag(quorvel::RemLib::RemoteDriver::ValidUnit) && !property.unit().isEmpty())
        record.setUnit(property.unit());
    // A record the data model cannot hold (no driver description) is not announced.
    const bool stored = project->dataSet().addDeviceProperty(&record);
    bool loaded = false;
    bool counted = false;
    const bool held = monitorDeviceProperty(true, property, &loaded, false, nullptr, &counted, false);
    pollDeviceProperty(mode, key, *device, speaker);
    MonitoringPass::Notice notice;
    notice.added = !existed && stored;
    notice.changed = loaded;
    if (notice.added || notice.changed) {
        // The key's text, built once for both notices.
        notice.id = notice.changed ? QVariant(record.uniqueId().toString()) : record.uniqueId();
        pass.notices.append(notice);
    }
    // Without a record nothing was monitored. A remote library that did not take the add has
    // left its count as it was, unless it keeps none: then the add counts as taken.
    if (!held)
        return false;
    CMonitorPropertyInfo info;
    return counted || !m_remLib || !m_remLib->monitorDevicePropertyInfo(property, info);
}

void AController::announce(const MonitoringPass &pass)
{
    // Each property as its single add announces it: its loaded value, then the new record.
    for (const MonitoringPass::Notice &notice : pass.notices) {
        if (notice.changed)
            emitDataChanged(DT_DeviceProperty, notice.id, CDevicePropertyRecord::M_Value);
        if (notice.added)
            emitDataAdded(DT_DeviceProperty, notice.id);
    }
}

void AController::addToMonitoring(quint16 deviceId, const QStringList &names, int mode)
{
    if (!m_remLib)
        return;
    QList<CDeviceProperty> properties;
    m_remLib->createDevicePropertiesList(names, deviceId, properties);
    addToMonitoring(properties, mode);
}

void AController::addToMonitoring(const QList<quint16> &deviceIds, const QStringList &names, int mode)
{
    for (const quint16 deviceId : deviceIds)
        addToMonitoring(deviceId, names, mode);
}

void AController::addToMonitoring(const QString &key, int mode)
{
    addToMonitoring(CDevicePropertyKey(key), mode);
}

bool AController::addToMonitoring(const CDevicePropertyKey &key, int mode)
{
    return key.isValid() && addToMonitoring(propertyOf(key), mode);
}

void AController::addToMonitoring(const QStringList &keys, int mode)
{
    for (const QString &text : keys)
        addToMonitoring(CDevicePropertyKey(text), mode);
}

void AController::removeFromMonitoring(const CDeviceProperty &property, int mode)
{
    if (isExtended(property.uniquePropertyName()) || mode == ARemoteModule::PM_Cyclic)
        return;
    if (currentProject() == nullptr)
        return;
    ADevice *device = deviceObject(property.deviceId());
    const ChannelSpeaker speaker =
        device ? channelSpeaker(property.deviceId(), property.deviceChannel()) : ChannelSpeaker();
    releaseMonitoring(property, mode, device, speaker, isSupportedOn(device, speaker, property.uniquePropertyName()));
}

bool AController::isSupportedOn(const ADevice *device, const ChannelSpeaker &speaker, const QString &name)
{
    // Without a device object or a speaker setup on the channel there is nothing to refuse it.
    return !device || !speaker.read || !speaker.held || device->isDevicePropertySupported(speaker.id, name);
}

void AController::releaseMonitoring(const CDeviceProperty &property, int mode, ADevice *device,
                                    const ChannelSpeaker &speaker, bool supported)
{
    CProject *project = currentProject();
    bool stillMonitored = false;
    if (supported) {
        // The property's own key, not one parsed back from its text; its channel's speaker
        // setup as already read (a device-wide property polls without one).
        const CDevicePropertyKey &key = property.key();
        if (mode != ARemoteModule::PM_Once && device)
            pollDeviceProperty(mode, key, *device, key.channelNumber() == 0 ? ChannelSpeaker() : speaker);
        else if (mode != ARemoteModule::PM_Once)
            setPollDeviceProperty(mode, key, device);
        monitorDeviceProperty(false, property);
        CMonitorPropertyInfo info;
        stillMonitored = m_remLib && m_remLib->monitorDevicePropertyInfo(property, info);
    }
    // One use less of the record, found by its key (no parse of the text).
    CCommonData *properties = project->dataSet().commonData();
    properties->removeAmplifierProperty(property.key(), false);
    if (!stillMonitored && properties->devicePropertyUseCount(property.key()) == 0)
        emitDataRemoved(DT_DeviceProperty, property.key().toString());
}

void AController::removeFromMonitoring(quint16 deviceId, const QStringList &names, int mode)
{
    if (!m_remLib)
        return;
    QList<CDeviceProperty> properties;
    m_remLib->createDevicePropertiesList(names, deviceId, properties);
    for (const CDeviceProperty &property : qAsConst(properties))
        removeFromMonitoring(property, mode);
}

void AController::removeFromMonitoring(const QList<quint16> &deviceIds, const QStringList &names, int mode)
{
    for (const quint16 deviceId : deviceIds)
        removeFromMonitoring(deviceId, names, mode);
}

void AController::removeFromMonitoring(const QString &key, int mode)
{
    removeFromMonitoring(CDevicePropertyKey(key), mode);
}

void AController::removeFromMonitoring(const CDevicePropertyKey &key, int mode)
{
    if (key.isValid())
        removeFromMonitoring(propertyOf(key), mode);
}

void AController::removeFromMonitoring(const QStringList &keys, int mode)
{
    for (const QString &text : keys)
        removeFromMonitoring(CDevicePropertyKey(text), mode);
}

int AController::removeDeviceFromMonitoring(quint16 deviceId)
{
    CProject *project = currentProject();
    if (project == nullptr || deviceId == 0)
        return 0;
    // The device's keys as they are held: no text is parsed on the way.
    QList<CDevicePropertyKey> keys;
    project->dataSet().listAmplifierPropertyIds(CDevicePropertyKey(deviceId, -1, QString(), 0xFFFF), keys, false);
    CCommonData *properties = project->dataSet().commonData();
    ADevice *device = deviceObject(deviceId);
    // The keys come channel by channel: each channel's speaker setup is read once.
    int speakerChannel = -1;
    ChannelSpeaker speaker;
    for (const CDevicePropertyKey &key : qAsConst(keys)) {
        if (!key.isValid() || properties->devicePropertyUseCount(key) == 0)
            continue;
        const CDeviceProperty property = propertyOf(key);
        CMonitorPropertyInfo info;
        const int monitors = m_remLib && m_remLib->monitorDevicePropertyInfo(property, info) ? info.monitorCount : 0;
        if (monitors == 0 || isExtended(property.uniquePropertyName()))
            continue;
        if (device && property.deviceChannel() != speakerChannel) {
            speakerChannel = property.deviceChannel();
            speaker = channelSpeaker(deviceId, speakerChannel);
        }
        const bool supported = isSupportedOn(device, speaker, property.uniquePropertyName());
        for (int i = 0; i < monitors; ++i)
            releaseMonitoring(property, ARemoteModule::PM_Off, device, speaker, supported);
    }
    // A failed remote call can leave the counts apart: whatever the project still holds of
    // the device goes too, announced.
    for (const CDevicePropertyKey &key : qAsConst(keys)) {
        if (properties->removeAmplifierProperty(key, true))
            emitDataRemoved(DT_DeviceProperty, key.toString());
    }
    return keys.size();
}

bool AController::monitorDeviceProperty(bool add, const CDeviceProperty &property, bool *loaded, bool final,
                                        QVariant *announced, bool *counted, bool notify)
{
    if (counted)
        *counted = false;
    if (currentProject() == nullptr)
        return false;
    CDevicePropertyRecord record(CDevicePropertyRecord::M_Value | CDevicePropertyRecord::M_Flags);
    record.setKey(property.key());
    if (!getRecord(&record)) {
        if (loaded)
            *loaded = false;
        return false;
    }
    const bool isLoaded = record.isLoaded();
    if (loaded)
        *loaded = isLoaded;
    if (m_remLib) {
        if (add || !final) {
            const bool taken = m_remLib->monitorDeviceProperty(add, property);
            if (counted)
                *counted = taken;
        } else {
            CMonitorPropertyInfo info;
            if (m_remLib->monitorDevicePropertyInfo(property, info)) {
                for (int i = 0; i < info.pollingCount; ++i)
                    m_remLib->setDevicePropertyPolling(ARemoteModule::PM_Off, property);
                for (int i = 0; i < info.monitorCount; ++i)
                    m_remLib->monitorDeviceProperty(false, property);
            }
        }
    }
    // The key's text only for the notice.
    if (add && isLoaded && notify) {
        const QString id = record.uniqueId().toString();
        emitDataChanged(DT_DeviceProperty, id, CDevicePropertyRecord::M_Value);
        if (announced)
            *announced = id;
    }
    return true;
}

bool AController::setPollDeviceProperty(int mode, const CDevicePropertyKey &key, const ADevice *device)
{
    if (!key.isValid() || !m_remLib)
        return false;
    if (device == nullptr)
        device = deviceObject(key.deviceId());
    if (device == nullptr)
        return m_remLib->setDevicePropertyPolling(ARemoteModule::PollingMode(mode), key, 1);
    return pollDeviceProperty(mode, key, *device,
                              key.channelNumber() == 0 ? ChannelSpeaker()
                                                       : channelSpeaker(key.deviceId(), key.channelNumber()));
}

bool AController::pollDeviceProperty(int mode, const CDevicePropertyKey &key, const ADevice &device,
                                     const ChannelSpeaker &speaker)
{
    if (!key.isValid() || !m_remLib)
        return false;
    const auto pollingMode = ARemoteModule::PollingMode(mode);
    // A device-wide property polls with the first speaker; a channel's with its speaker setup.
    if (key.channelNumber() == 0) {
        return device.isDevicePropertySupported(1, key.propertyName())
            && m_remLib->setDevicePropertyPolling(pollingMode, key, 1);
    }
    if (!speaker.read || !speaker.held || !device.isDevicePropertySupported(speaker.id, key.propertyName()))
        return false;
    return m_remLib->setDevicePropertyPolling(pollingMode, key, speaker.id);
}

bool AController::setPollDeviceProperty(int mode, const QString &key, const ADevice *device)
{
    return setPollDeviceProperty(mode, CDevicePropertyKey(key), device);
}

bool AController::setPollDeviceProperty(int mode, const CDeviceProperty &property, const ADevice *device)
{
    return setPollDeviceProperty(mode, property.key(), device);
}

int AController::startPolling()
{
    return m_remLib ? m_remLib->startPolling() : 0;
}

int AController::stopPolling(bool final)
{
    return m_remLib ? m_remLib->stopPolling(final) : 0;
}

int AController::pollingRefs() const
{
    return m_remLib ? m_remLib->pollingRefs() : 0;
}

void AController::onRemoteErrorMessage(const quorvel::RemLib::CRemoteModuleErrorData &data)
{
    Q_UNUSED(data)
}

} // namespace P7742::Controller
