// The device object's second homes of a property: a written value mirrored into the device
// and channel records, the speaker ids a channel may take, and speaker ids carried over to
// the other channels of a multi-way loudspeaker.
#include "Controller/DevicePropertyNames.h"
#include "Controller/ADevice.h"

#include "CDeviceProperty.h"
#include "CRemoteDriver.h"
#include "CSpeakerSetupInfo.h"
#include "Controller/CController.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CRemLib.h"
#include "Controller/P7742Globals.h"
#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/deviceProperty.h"
#include "deviceInfo/CDriverPropertyTarget.h"
#include "driverCache/CDriverCache.h"

namespace P7742::Controller {

using namespace P7742::DataModel;
using namespace quorvel::RemLib::RemoteDriver;

namespace {

bool isFirstOfGroup(int channel, int ways)
{
    return ways > 1 && channel >= 1 && (channel - 1) % ways == 0;
}

} // namespace

void ADevice::devicePropertySync(const ARecord *record, bool *modified, bool emitChanged) const
{
    const auto *property = qobject_cast<const CDevicePropertyRecord *>(record);
    if (property == nullptr || !property->checkValidMembers(CDevicePropertyRecord::M_Value))
        return;
    const CDevicePropertyKey key = property->constKey();
    const quint16 deviceId = key.deviceId();
    const int channel = key.channelNumber();
    const QString name = key.propertyName();
    const QVariant value = property->value();

    const bool outputMode = name == kOutputMode;
    const bool firmware = name == kFirmware;
    const bool inputMode = isInputModeProperty(name);
    if (outputMode || name == kDeviceName || inputMode || firmware) {
        CDeviceRecord device;
        device.setValidMembers(0);
        device.setUniqueId(deviceId);
        if (outputMode)
            device.setOutputMode(OutputMode(value.toInt()));
        else if (name == kDeviceName)
            device.setName(value.toString());
        else if (inputMode)
            device.setInputMode2(value.toInt());
        else
            device.setFirmwareString(value.toString());
        const quint64 changed = setRecord(deviceId, &device, modified, nullptr, emitChanged);
        if ((outputMode || firmware) && changed != 0)
            deviceOutputModeChanged(deviceId);
        return;
    }
    if (name == kSpeakerId) {
        CSpeakerSetupInfo setup;
        if (const CRemoteDriver *remoteDriver = driver())
            remoteDriver->SpeakerSetupInfo(quint16(value.toUInt()), setup);
        const CDeviceChannelKey channelKey(deviceId, channel);
        CDeviceChannelRecord channelRecord;
        channelRecord.setValidMembers(0);
        channelRecord.setDeviceChannelId(channelKey);
        channelRecord.setSpeakerSetup(&setup);
        if (setRecord(channelRecord.uniqueId(), &channelRecord, modified, nullptr, emitChanged) != 0)
            deviceSpeakerIdChanged(channelKey, setup);
        if (isFirstOfGroup(channel, setup.wayCount())) {
            CDevicePropertyRecord next;
            for (int way = 1; way < setup.wayCount(); ++way) {
                next.setKey(CDevicePropertyKey(deviceId, channel + way, name, key.recordNumber()));
                next.setValue(value);
                setRecord(next.uniqueId(), &next, modified, nullptr, emitChanged);
            }
        }
        return;
    }
    if (name == kChannelName) {
        const CDeviceChannelKey channelKey(deviceId, channel);
        CDeviceChannelRecord channelRecord(CDeviceChannelRecord::M_SpeakerSetup);
        channelRecord.setDeviceChannelId(channelKey);
        if (!getRecord(&channelRecord, nullptr))
            return;
        const int ways = channelRecord.speakerSetup().wayCount();
        channelRecord.setValidMembers(0);
        channelRecord.setChannelName(value.toString());
        setRecord(channelKey.toString(), &channelRecord, modified, nullptr, emitChanged);
        if (isFirstOfGroup(channel, ways)) {
            CDevicePropertyRecord next;
            for (int way = 1; way < ways; ++way) {
                next.setKey(CDevicePropertyKey(deviceId, channel + way, name, key.recordNumber()));
                next.setValue(value);
                setRecord(next.uniqueId(), &next, modified, nullptr, emitChanged);
            }
        }
    }
}

void ADevice::deviceOutputModeChanged(DeviceUniqueId deviceId) const
{
    CDeviceProperty property;
    property.setDeviceId(deviceId);
    property.setPropertyName(kSpeakerId, QString());
    property.setRecord(0);
    AController *controller = this->controller();
    for (int channel = 1; channel <= channelCount(); ++channel) {
        property.setDeviceChannel(channel);
        const QString id = property.key().toString();
        CDevicePropertyRecord record(CDevicePropertyRecord::M_ReferenceCount | CDevicePropertyRecord::M_ControlType);
        record.setUniqueId(id);
        if (!getRecord(&record, nullptr))
            continue;
        const int monitors = record.monitorCount();
        prepareSpeakerPropertyRecord(property, &record);
        setRecord(id, &record, nullptr, nullptr, true);
        if (controller && monitors > 0 && appOpMode != AOM_MonitoringOff)
            controller->setPollDeviceProperty(1, property.key(), this);
    }
}

void ADevice::prepareSpeakerPropertyRecord(const CDeviceProperty &property, ARecord *record) const
{
    auto *propertyRecord = qobject_cast<CDevicePropertyRecord *>(record);
    if (propertyRecord == nullptr || property.uniquePropertyName() != kSpeakerId)
        return;
    CDeviceRecord device(CDeviceRecord::M_OutputMode);
    device.setUniqueId(property.deviceId());
    if (!getRecord(&device, nullptr))
        return;
    SpeakerClassification classification = 15;
    OutputMode mode = device.outputMode();
    prepareSpeakerPropertyRecordHelper(property.deviceChannel(), propertyRecord, classification, mode);
    QList<quint16> speakers;
    if (classification != 0)
        listSpeakersForDevice(speakers, mode, classification);
    propertyRecord->clearValueList();
    for (const quint16 speaker : qAsConst(speakers))
        propertyRecord->addToValueList(int(speaker));
    // A cleared list counts as no list at all; an empty one must replace the stored list too.
    if (speakers.isEmpty()) {
        propertyRecord->addToValueList(0);
        propertyRecord->removeFromValueList(0);
    }
}

void ADevice::deviceSpeakerIdChanged(const CDeviceChannelKey &channel, const CSpeakerSetupInfo &setup) const
{
    AController *controller = this->controller();
    const CRemoteDriver *remoteDriver = driver();
    if (controller == nullptr || remoteDriver == nullptr)
        return;
    // The channel's stored keys as they are held, in the device's order: no text is parsed.
    QList<CDevicePropertyKey> keys;
    const CDevicePropertyKey ofChannel(channel.deviceId(), channel.channelNumber(), QString(), 0xFFFF);
    controller->listDevicePropertyIds(ofChannel, keys, false);
    for (const CDevicePropertyKey &key : qAsConst(keys)) {
        const QString text = key.toString();
        CDeviceProperty property;
        property.setKey(key);
        if (!remoteDriver->devicePropertyInfo(m_driverGuid, property, setup.speakerId()))
            continue;
        property.setKey(key);
        property.setValidMembers(property.validMembers() & ValidMembers(0x31BE));
        CDevicePropertyRecord record;
        record.setValidMembers(0);
        record.setUniqueId(text);
        record.fromDeviceProperty(property);
        record.setValueStringIndex(controller->stringValueIndex(key.deviceId(), record));
        setRecord(text, &record, nullptr, nullptr, true);
    }
}

void ADevice::fixSpeakerIdOnOutputModeChange(const CKey &device, int previousMode, int newMode) const
{
    Q_UNUSED(previousMode)
    const CDevicePropertyKey key(device);
    const CRemoteDriver *remoteDriver = driver();
    AController *controller = this->controller();
    if (!device.isValid() || remoteDriver == nullptr || controller == nullptr)
        return;
    for (int channel = 1; channel <= channelCount(); ++channel) {
        CDeviceChannelRecord record(CDeviceChannelRecord::M_SpeakerSetup);
        record.setDeviceChannelId(CDeviceChannelKey(key.deviceId(), channel));
        if (!getRecord(&record, nullptr))
            continue;
        const quint16 current = record.speakerSetupId();
        const CDriverPropertyTarget target(m_driverGuid, kSpeakerId, DeviceChannel(channel), 0, current);
        const QVariant answer = remoteDriver->driverCache()->validateSpeakerId(target, OutputMode(newMode));
        // A driver without a rule for the model answers nothing valid: the channel keeps
        // its speaker.
        if (!answer.isValid())
            continue;
        const quint16 valid = quint16(answer.toUInt());
        if (valid != current)
            controller->setProperty(CDevicePropertyKey(key.deviceId(), channel, kSpeakerId), int(valid));
    }
}

} // namespace P7742::Controller
