// Reads of property records and table cells, the first filling of a property record, the
// value-text lists and the removals of the record API (templates and loudspeakers through
// their managers, every other group refused).
#include "Controller/AController.h"

#include "CDefaultValueParam.h"
#include "CDeviceProperty.h"
#include "Controller/ADevice.h"
#include "Controller/ALoudspeakerRecords.h"
#include "Controller/ATemplateRecords.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CRemLib.h"
#include "Controller/P7742Globals.h"
#include "DataModel/commonData.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/interface.h"
#include "DataModel/project.h"
#include "dataTypes/CDevicePropertyKey.h"

namespace P7742::Controller {

using namespace P7742::DataModel;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::RemLib::RemoteDriver::CDeviceProperty;

namespace {

// The speaker whose value-text list a record uses: a device-wide record and a channel without
// a speaker setup use the first speaker.
quint16 valueListSpeaker(int channelNumber, bool channelRead, quint16 channelSpeakerId)
{
    return channelNumber >= 1 && channelRead && channelSpeakerId != 0 ? channelSpeakerId : quint16(1);
}

} // namespace

QVariant AController::getProperty(DataGroup group, int column, const QString &text, const QString &uniqueId) const
{
    Q_UNUSED(text)
    if (currentProject() == nullptr)
        return QVariant(false);
    if (group != DG_AmplifierProperty)
        return QVariant();
    CDevicePropertyRecord record;
    record.setUniqueId(uniqueId);
    record.setValidMembers(record.columnValidMember(column));
    if (!getRecord(&record))
        return QVariant();
    return record.columnValue(column);
}

QVariant AController::value(DataGroup group, int column, const QString &uniqueId) const
{
    qWarning("AController::value is not completely implemented");
    if (group != DG_Interface || currentProject() == nullptr)
        return QVariant();
    CInterfaceRecord record;
    record.setUniqueId(uniqueId);
    record.setValidMembers(~0ull);
    if (!getRecord(&record))
        return QVariant();
    switch (column) {
    case 0:
        return record.model();
    case 1:
        return uniqueId;
    case 2:
        return record.firmware();
    case 3:
        return record.port();
    case 4:
        return int(record.flags());
    default:
        return QVariant();
    }
}

bool AController::initializeDeviceProperty(CDevicePropertyRecord &record, bool useDefault)
{
    return initializeDeviceProperty(record, useDefault, nullptr);
}

bool AController::initializeDeviceProperty(CDevicePropertyRecord &record, bool useDefault,
                                           const ChannelSpeaker *speaker, ADevice *device,
                                           LibraryLookups *lookups)
{
    const CDevicePropertyKey key = record.constKey();
    if (device == nullptr && key.isValid())
        device = deviceObject(key.deviceId());
    if (device == nullptr)
        return false;
    if (!(lookups ? describeWith(*device, record, *lookups) : device->devicePropertyInfo(record, false))) {
        if (device->deviceType() == quorvel::CoreLib::DeviceType::Holma
            && key.propertyName() == QLatin1String("Config_ChannelName"))
            record.setPropertyType(CDevicePropertyRecord::PT_Property);
        return false;
    }
    const ChannelSpeaker channel = speaker ? *speaker : channelSpeaker(key.deviceId(), key.channelNumber());
    const quint16 speakerId = channel.read ? channel.id : 0;
    quint32 state = 0;
    const QVariant current = remLib() ? remLib()->deviceProperty(key, speakerId, &state) : QVariant();
    if (current.isValid() && !useDefault) {
        record.setValue(current);
    } else {
        // The channel's speaker setup as read above (the first speaker where it holds none).
        const quorvel::RemLib::CDefaultValueParam param(key);
        record.setValue(device->defaultDevicePropertyValue(&param, channel.read && channel.held ? channel.id : 1));
    }
    if (record.valueStringIndex() == -1)
        record.setValueStringIndex(
            m_valueStrings.index(*device, record, valueListSpeaker(record.channelNumber(), channel.read, channel.id)));
    DevicePropertyFlags flags = record.checkValidMembers(CDevicePropertyRecord::M_Flags) ? record.flags()
                                                                                        : DevicePropertyFlags();
    if (appOnlineMode != AOOM_Online || state != 0)
        flags |= DPF_Loaded;
    record.setFlags(flags);
    CDeviceManager *devices = deviceManager();
    if (lookups == nullptr) {
        devices->devicePropertyInit(record);
        return true;
    }
    // Read once for the pass: nothing in it moves the device in or out of the project.
    if (lookups->inProject < 0)
        lookups->inProject = devices->isInProject(key.deviceId()) ? 1 : 0;
    devices->devicePropertyInit(record, lookups->inProject == 1);
    return true;
}

bool AController::describeWith(ADevice &device, CDevicePropertyRecord &record, LibraryLookups &lookups)
{
    // As CRemLib::devicePropertyInfo(property) asks for each property: whether the library
    // holds the device, its GUID and the channel's speaker (the first one for none).
    CRemLib *lib = remLib();
    if (lib == nullptr)
        return false;
    const quint16 deviceId = record.constKey().deviceId();
    if (!lookups.read) {
        lookups.read = true;
        lookups.contained = lib->containsDevice(deviceId);
        if (lookups.contained)
            lookups.guid = lib->deviceGUID(deviceId);
    }
    if (!lookups.contained)
        return false;
    const int channel = record.constKey().channelNumber();
    auto found = lookups.speakers.constFind(channel);
    if (found == lookups.speakers.constEnd()) {
        const quint16 speaker = lib->speakerId(deviceId, channel);
        found = lookups.speakers.insert(channel, speaker == 0 ? quint16(1) : speaker);
    }
    return device.devicePropertyInfo(record, lookups.guid, found.value());
}

bool AController::devicePropertyInfo(CDeviceProperty &property) const
{
    return m_remLib && m_remLib->devicePropertyInfo(property);
}

bool AController::listDevicePropertyIds(quint16 deviceId, QStringList &ids, bool fullKey) const
{
    CProject *project = currentProject();
    return project && project->dataSet().listAmplifierPropertyIds(deviceId, ids, fullKey);
}

bool AController::listDevicePropertyIds(const CDevicePropertyKey &pattern, QList<CDevicePropertyKey> &keys,
                                        bool prefix) const
{
    CProject *project = currentProject();
    return project && project->dataSet().listAmplifierPropertyIds(pattern, keys, prefix);
}

int AController::propertyCount(DataGroup group, const QString &text) const
{
    Q_UNUSED(group)
    Q_UNUSED(text)
    qWarning("AController::propertyCount is not implemented");
    return 0;
}

int AController::stringValueIndex(quint16 deviceId, const CDevicePropertyRecord &record)
{
    const int channel = record.channelNumber();
    return stringValueIndex(deviceId, record, channel >= 1 ? channelSpeaker(deviceId, channel) : ChannelSpeaker());
}

int AController::stringValueIndex(quint16 deviceId, const CDevicePropertyRecord &record,
                                  const ChannelSpeaker &speaker)
{
    return m_valueStrings.index(deviceId, record, valueListSpeaker(record.channelNumber(), speaker.read, speaker.id),
                                this);
}

AController::ChannelSpeaker AController::channelSpeaker(quint16 deviceId, int channel) const
{
    // Read in place: a channel record filled with its speaker setup always holds one, so the
    // setup's id is all a read of the record would give (no record, no copy of the setup).
    ChannelSpeaker speaker;
    const CProject *project = currentProject();
    if (project == nullptr || deviceId == 0 || channel < 0)
        return speaker;
    const CDeviceChannel *held = project->dataSet().commonData()->deviceChannel(CDeviceChannelKey(deviceId, channel));
    if (held == nullptr)
        return speaker;
    speaker.read = true;
    speaker.held = true;
    speaker.id = held->speakerSetup().speakerId();
    return speaker;
}

int AController::stringValueIndex(const CDeviceProperty &property)
{
    return m_valueStrings.index(property, this);
}

QString AController::valueToString(double index, const QVariant &value) const
{
    bool ok = false;
    const int number = value.toInt(&ok);
    if (index <= 0 || !ok)
        return QString();
    return m_valueStrings.stringValue(int(index), double(number));
}

bool AController::removeRecord(DataGroup group, const QVariant &id, bool *removed, QVariant *extra)
{
    Q_UNUSED(removed)
    switch (int(group)) {
    case 0:
        qCritical("For removing devices, use CDeviceManager::removeDevice instead! (%s @ %d)", __FILE__, __LINE__);
        break;
    case 1:
        qCritical("Removing device channels not supported using AController::removeRecord. (%s @ %d)", __FILE__,
                  __LINE__);
        break;
    case 2:
        qCritical("Removing Interface not supported. (%s @ %d)", __FILE__, __LINE__);
        break;
    case 3:
    case 4:
        qCritical("Removing Firmware not supported (%s @ %d)", __FILE__, __LINE__);
        break;
    case 5:
        qCritical("Removing device property not supported (%s @ %d)", __FILE__, __LINE__);
        break;
    case 6:
        qCritical("No DataGroup for DG_InterfaceProperty available. (%s @ %d)", __FILE__, __LINE__);
        break;
    case 7:
    case 8:
    case 10:
        qCritical("removeRecord not implemented yet (%s @ %d)", __FILE__, __LINE__);
        break;
    case 9:
        qCritical("For removing remote controls use CRemoteManager::removeRemoteItem() instead. (%s @ %d)", __FILE__,
                  __LINE__);
        break;
    case 11:
        qCritical("Removing project Info not supported (%s @ %d)", __FILE__, __LINE__);
        break;
    case 12:
        qCritical("For removing picture use CResourceManager::removePicture() instead. (%s @ %d)", __FILE__,
                  __LINE__);
        break;
    case 13:
        qCritical("For removing snapshot use CSnapshotManager::removeSnapshot() instead. (%s @ %d)", __FILE__,
                  __LINE__);
        break;
    case 18: {
        // The extra value names the template table.
        ATemplateRecords *templates = templateRecords();
        return templates && templates->removeTemplate(id.toULongLong(), extra ? extra->toInt() : 0);
    }
    case 19:
        // Removed by the source manager; the answer stays false all the same.
        if (auto *loudspeakers = dynamic_cast<ALoudspeakerRecords *>(slotObject(MS_Source)))
            loudspeakers->removeLoudspeakers(quorvel::CoreLib::DataTypes::CLoudspeakerKey(id.toULongLong()));
        break;
    default:
        qCritical("Undefined DataGroup for calling %s", "removeRecord");
        break;
    }
    return false;
}

} // namespace P7742::Controller
