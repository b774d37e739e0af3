// The device-property road: writes of a property by key and by table cell, and the road back
// from the devices, on which a reported value reaches the project's record and the managers.
#include "Controller/DevicePropertyNames.h"
#include "Controller/AController.h"
#include "Controller/ARemoteItemHooks.h"
#include "Controller/ASnapshotRecall.h"

#include "CDeviceProperty.h"
#include "Controller/ADevice.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CRemLib.h"
#include "Controller/CSystemCheckManager.h"
#include "Controller/AGuiInterface.h"
#include "Controller/P7742Globals.h"
#include "DataModel/commonData.h"
#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/project.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CDeviceKey.h"
#include "dataTypes/CDevicePropertyKey.h"

#include <optional>

namespace P7742::Controller {

using namespace P7742::DataModel;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CDeviceKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::RemLib::RemoteDriver::CDeviceProperty;

namespace {
// False for a value whose copies compare unequal (a NaN).
bool equalToItself(const QVariant &value)
{
    const QVariant &same = value;
    return value == same;
}
} // namespace

struct AController::PropertyTake
{
    struct Records
    {
        CDevicePropertyRecord stored;
        CDevicePropertyRecord change;
    };
    // Made at the first take that reads the property.
    std::optional<Records> records;
    // A local write's echo: the project's property holds the written value already, unless a
    // held property changed or came anew since the write (the count then differs).
    bool settled = false;
    quint64 settledAt = 0;
};

CDeviceManager *AController::deviceManager() const
{
    return m_deviceManager;
}

ADevice *AController::deviceObject(quint16 deviceId) const
{
    CDeviceManager *devices = deviceManager();
    return devices ? devices->deviceAt(deviceId) : nullptr;
}

bool AController::setProperty(const CDevicePropertyKey &key, const QVariant &value)
{
    return setProperties(key.deviceId(), PropertyValues{qMakePair(key, value)}) != 0;
}

int AController::setProperties(quint16 deviceId, const PropertyValues &values)
{
    // Only the device object of the amplifier's model stores a value (it simulates the
    // dependent values offline) and sends it. One object serves every device of a model.
    ADevice *device = values.isEmpty() ? nullptr : deviceObject(deviceId);
    if (device == nullptr)
        return 0;
    CDevicePropertyRecord record;
    // The entry's value and loaded bit, read before each write (see below).
    CDevicePropertyRecord current(CDevicePropertyRecord::M_Value | CDevicePropertyRecord::M_Flags);
    PropertyTake take;
    CDeviceProperty echo;
    std::optional<CDeviceProperty> blank; // made for a second value only
    bool echoed = false;
    LibraryLookups lookups;
    CProject *project = currentProject();
    const CCommonData *held = project ? project->dataSet().commonData() : nullptr;
    int changed = 0;
    for (const auto &item : values) {
        const CDevicePropertyKey &key = item.first;
        const QVariant &value = item.second;
        if (key.deviceId() != deviceId)
            continue;
        record.setKey(key);
        record.setValue(value);
        const quint64 before = held ? held->devicePropertyChanges() : 0;
        // An entry the device has not reported yet counts every value given to it as a change
        // (a device's first value must reach the records that mirror it). A local write of the
        // value it holds changes nothing in it: the record is not written, so no notice, no
        // mirroring and no simulation follow; the device still gets the value below.
        current.setKey(key);
        const bool unchanged = held && getRecord(&current) && !current.flags().testFlag(DPF_Loaded)
            && current.value() == value && equalToItself(value);
        // The record's own id: the key's text, built once, which names the entry by the key.
        const quint64 written =
            unchanged ? 0 : device->setRecord(record.uniqueId(), &record, nullptr, nullptr, true);
        if (written != 0)
            ++changed;
        // Only this write changed a held property (a changing write counts once): the entry
        // holds the value now, or there is none. A value unequal to itself (a NaN) is compared
        // again as ever.
        take.settledAt = held ? held->devicePropertyChanges() : 0;
        take.settled = held && take.settledAt - before == (written != 0 ? 1u : 0u) && equalToItself(value);
        device->setDeviceProperty(key, value);
        // The local echo takes the road of a value reported by the device, described as
        // CRemLib::devicePropertyInfo(property) describes it: the channel's speaker read at
        // each value (a value may change it), the first one for none.
        if (echoed) {
            if (!blank)
                blank.emplace();
            echo = *blank;
        }
        echoed = true;
        echo.setKey(key);
        if (CRemLib *lib = remLib()) {
            if (!lookups.read) {
                lookups.read = true;
                lookups.contained = lib->containsDevice(deviceId);
                if (lookups.contained)
                    lookups.guid = lib->deviceGUID(deviceId);
            }
            if (lookups.contained) {
                const quint16 speaker = lib->speakerId(deviceId, echo.deviceChannel());
                lib->devicePropertyInfo(lookups.guid, echo, speaker == 0 ? quint16(1) : speaker);
            }
        }
        echo.setKey(key);
        echo.setValue(value);
        processDevicePropertyChanged(echo, false, &take);
    }
    return changed;
}

bool AController::setProperty(const CDevicePropertyRecord &record)
{
    return setProperty(record.constKey(), record.value());
}

bool AController::setProperty(const QVariant &value, DataGroup group, int column, const QString &uniqueId)
{
    if (group != DG_AmplifierProperty || !checkUserWriteAccess(QVariant()))
        return false;
    CDevicePropertyKey key(uniqueId);
    switch (column) {
    case 1:
        key.setChannelNumber(value.toInt());
        break;
    case 2:
        key.setRecordNumber(quint16(value.toUInt()));
        break;
    default: // the name and the value leave the key as it is
        break;
    }
    return setProperty(key, value);
}

bool AController::setValue(const QVariant &value, DataGroup group, int column, const QString &uniqueId)
{
    if (currentProject() == nullptr)
        return false;
    if (uniqueId.isEmpty()) {
        qWarning("No unique id in %s, %d", __FILE__, __LINE__);
        return false;
    }
    if (!checkUserWriteAccess(QVariant()))
        return false;
    if (group == DG_DeviceChannel) {
        const CDeviceChannelKey channel(uniqueId);
        if (!channel.isValid())
            return false;
        switch (column) {
        case 2: // the device's name, shown on each of its channels
            return setProperty(CDevicePropertyKey(channel.deviceId(), 0, kDeviceName), value);
        case 5: {
            CDeviceChannelRecord record(CDeviceChannelRecord::M_Flags);
            record.setDeviceChannelId(channel);
            if (!getRecord(&record))
                return false;
            if (!record.isCustomChannelNameSupported()) {
                qWarning("AController::setValue: setting user channel not support by the device: %d",
                         int(channel.deviceId()));
                return false;
            }
            return setProperty(CDevicePropertyKey(channel.deviceId(), channel.channelNumber(), kChannelName), value);
        }
        case 7:
            return setProperty(CDevicePropertyKey(channel.deviceId(), channel.channelNumber(), kSpeakerId), value);
        default:
            return false;
        }
    }
    if (group == DG_Device) {
        const CDeviceKey device(uniqueId);
        if (!device.isValid())
            return false;
        if (column == 2)
            return setProperty(CDevicePropertyKey(device.deviceId(), 0, kDeviceName), value);
        if (column == 4)
            return setProperty(CDevicePropertyKey(device.deviceId(), 0, kOutputMode), value);
    }
    return false;
}

void AController::onDevicePropertyChanged(const CDeviceProperty &property)
{
    processDevicePropertyChanged(property, true);
}

void AController::relayDevicePropertyChanged(const CDeviceProperty &property)
{
    runDeviceWorkInOrder([this, property] { processDevicePropertyChanged(property, true); });
}

void AController::relayDevicePropertyWriteFailed(const CDeviceProperty &property, int status, const QString &reason)
{
    runDeviceWorkInOrder(
        [this, property, status, reason] { onDevicePropertyWriteFailed(property, status, reason); });
}

QString AController::writeRefusalText(const CDeviceProperty &property, int status, const QString &reason,
                                      bool nameKnown, QString *brief) const
{
    const CDevicePropertyKey key = property.key();
    CDeviceProperty info;
    info.setKey(key);
    const QString name = devicePropertyInfo(info) && !info.displayName().isEmpty() ? info.displayName()
        : !property.displayName().isEmpty()                                          ? property.displayName()
                                                                                     : key.propertyName();
    CDeviceRecord device(CDeviceRecord::M_Name | CDeviceRecord::M_RemId);
    device.setUniqueId(key.deviceId());
    QString amplifier = QString::number(key.deviceId());
    if (getRecord(&device)) {
        // A refused name the record still holds is not the amplifier's: the remote id names it.
        amplifier = device.name().isEmpty() || !nameKnown
            ? device.remId().toString()
            : QStringLiteral("%1 (%2)").arg(device.name(), device.remId().toString());
    }
    const QString why = reason.isEmpty() ? tr("error %1").arg(status) : reason;
    if (key.channelNumber() <= 0) {
        if (brief)
            *brief = tr("%1 of amplifier %2").arg(name, amplifier);
        return tr("Amplifier %1 refused the change of %2 (%3). The change is undone: the amplifier keeps its value.")
            .arg(amplifier, name, why);
    }
    CDeviceChannelRecord channel(CDeviceChannelRecord::M_ChNumDisplay);
    channel.setDeviceChannelId(CDeviceChannelKey(key.deviceId(), key.channelNumber()));
    QString letter = getRecord(&channel) ? channel.chNumDisplay() : QString();
    if (letter.isEmpty())
        letter = QString(QChar(QLatin1Char('A').unicode() + key.channelNumber() - 1));
    if (brief)
        *brief = tr("%1 on channel %2 of amplifier %3").arg(name, letter, amplifier);
    return tr("Amplifier %1 refused the change of %2 on channel %3 (%4). The change is undone: the amplifier "
              "keeps its value.")
        .arg(amplifier, name, letter, why);
}

void AController::tellWriteRefusal(const CDeviceProperty &property, int status, const QString &reason,
                                   bool nameKnown)
{
    QString brief;
    const QString text = writeRefusalText(property, status, reason, nameKnown, &brief);
    qWarning("%s", qPrintable(text));
    if (m_gui)
        m_gui->emitPropertyWriteRefused(property.key().toString(), text, brief);
}

void AController::tellWaitingRefusal(const QString &key, bool nameKnown)
{
    const auto waiting = m_refusalsAwaitingName.constFind(key);
    if (waiting == m_refusalsAwaitingName.cend())
        return;
    const WaitingRefusal refusal = *waiting;
    m_refusalsAwaitingName.erase(waiting);
    CDeviceProperty property;
    property.setKey(CDevicePropertyKey(key));
    property.setPropertyName(property.key().propertyName(), refusal.displayName);
    tellWriteRefusal(property, refusal.status, refusal.reason, nameKnown);
}

void AController::onDevicePropertyWriteFailed(const CDeviceProperty &property, int status, const QString &reason)
{
    const CDevicePropertyKey key = property.key();
    CDeviceManager *devices = deviceManager();
    // A setting the project keeps takes the device's value too, whether it comes with the
    // refusal or after it, and no init sends the refused write again.
    if (devices)
        devices->writeRefused(key);
    // The device's value goes back into the record, the records that mirror it (the device
    // manager's: a device's name, input mode, a channel's name) and the remote items, so the
    // controls and lists show it. The managers that act on a device's change hear nothing:
    // the device holds what it held, and one that writes when a value differs from its own
    // (the running system check switching the power on) would write again at once, refused
    // again, without end.
    const bool hasValue = property.validMembers().testFlag(quorvel::RemLib::RemoteDriver::ValidValue);
    // Without a value, a setting the project keeps goes back to what the device reported
    // last (a device that answers reads of it with the refusal too sends nothing more); a
    // value that still follows is taken as well.
    CDeviceProperty held;
    if (!hasValue && devices) {
        const QVariant reported = devices->lastReportedValue(key);
        if (reported.isValid()) {
            held = property;
            held.setValue(reported);
        }
    }
    const CDeviceProperty &taken = hasValue ? property : held;
    if (taken.validMembers().testFlag(quorvel::RemLib::RemoteDriver::ValidValue)) {
        takeDevicePropertyValue(taken, true);
        if (devices) {
            if (hasValue)
                devices->refusedValueTaken(key);
            devices->devicePropertyChanged(taken);
        }
        if (ARemoteItemHooks *remote = remoteItemHooks())
            remote->devicePropertyChanged(taken);
    }
    const bool valueKnown = taken.validMembers().testFlag(quorvel::RemLib::RemoteDriver::ValidValue);
    const bool projectHeld = devices && devices->isProjectHeldProperty(key.deviceId(), key.propertyName())
        && devices->isInProject(key.deviceId());
    if (!valueKnown && projectHeld) {
        // Neither the refusal nor an earlier report says what the device holds: it is read
        // (the value that comes is due, the project takes it).
        if (CRemLib *lib = remLib())
            lib->forceDevicePropertyChanged(property);
        // A refused name is told once the device's own is known, so that the notice names the
        // amplifier by it; when none comes in time, by its remote id.
        if (key.propertyName() == kDeviceName) {
            const QString waiting = key.toString();
            m_refusalsAwaitingName.insert(waiting, WaitingRefusal { property.displayName(), status, reason });
            QTimer::singleShot(kRefusedNameWaitMs, this, [this, waiting] { tellWaitingRefusal(waiting, false); });
            return;
        }
    }
    // A name the record may still hold for a refused one is not the amplifier's.
    const bool nameAwaited = !m_refusalsAwaitingName.isEmpty()
        && m_refusalsAwaitingName.contains(CDevicePropertyKey(key.deviceId(), 0, kDeviceName).toString());
    tellWriteRefusal(property, status, reason, !nameAwaited && (valueKnown || key.propertyName() != kDeviceName));
}

void AController::processDevicePropertyChanged(const CDeviceProperty &property, bool reportedByDevice)
{
    processDevicePropertyChanged(property, reportedByDevice, nullptr);
}

void AController::processDevicePropertyChanged(const CDeviceProperty &property, bool reportedByDevice,
                                               PropertyTake *take)
{
    // The snapshot manager hears every change first.
    if (m_snapshotRecall)
        m_snapshotRecall->devicePropertyChanged(property);
    takeDevicePropertyValue(property, reportedByDevice, take);
    // The name a refusal's notice waited for: the record holds it now.
    if (reportedByDevice && !m_refusalsAwaitingName.isEmpty())
        tellWaitingRefusal(property.key().toString(), true);
    if (CDeviceManager *devices = deviceManager())
        devices->devicePropertyChanged(property);
    if (ARemoteItemHooks *remote = remoteItemHooks())
        remote->devicePropertyChanged(property);
    // The source manager takes nothing from a property change. The running check hears the
    // change last.
    if (auto *check = qobject_cast<CSystemCheckManager *>(slotObject(MS_SystemCheck)))
        check->devicePropertyChanged(property);
}

void AController::takeDevicePropertyValue(const CDeviceProperty &property, bool reportedByDevice)
{
    takeDevicePropertyValue(property, reportedByDevice, nullptr);
}

void AController::takeDevicePropertyValue(const CDeviceProperty &property, bool reportedByDevice,
                                          PropertyTake *take)
{
    CProject *project = currentProject();
    const bool hasValue = property.validMembers().testFlag(quorvel::RemLib::RemoteDriver::ValidValue);
    // Online, the device manager decides whether a reported value may reach the project
    // (the project's own values win); offline every value is taken.
    CDeviceManager *devices = deviceManager();
    if (reportedByDevice && hasValue && devices && appOnlineMode == AOOM_Online)
        devices->noteReportedValue(property);
    const bool accepted = hasValue
        && (appOnlineMode != AOOM_Online || devices == nullptr || devices->devicePropertyMatching(property));
    if (project && hasValue && accepted) {
        // The echo of a local write that nothing has changed since has nothing to take: the
        // entry holds the value written (or there is none).
        if (take && take->settled) {
            const CCommonData *held = project->dataSet().commonData();
            if (held && held->devicePropertyChanges() == take->settledAt)
                return;
        }
        std::optional<PropertyTake> own;
        PropertyTake &reading = take ? *take : own.emplace();
        if (!reading.records)
            reading.records.emplace();
        CDevicePropertyRecord &stored = reading.records->stored;
        CDevicePropertyRecord &change = reading.records->change;
        // Records used before hold nothing of their last property.
        stored.setValue(QVariant());
        stored.setFlags(DevicePropertyFlags());
        stored.setValidMembers(CDevicePropertyRecord::M_Value | CDevicePropertyRecord::M_Flags);
        stored.setKey(property.key());
        if (getRecord(&stored)) {
            // The value where it differs, and the loaded bit for a value a device reported.
            // The property's own flags describe the driver object (their bit 0x10000 is the
            // driver's "outdated", not the record's "loaded"), so they decide nothing here.
            // A device's first value goes with the loaded bit even when the record's initial
            // value equals it, so the records that mirror the property (a device's input mode,
            // name, ...) take it too: they started from their own initial values.
            change.setValue(QVariant());
            change.setFlags(DevicePropertyFlags());
            change.setKey(property.key());
            change.setValidMembers(0);
            const bool firstReport = reportedByDevice && !stored.flags().testFlag(DPF_Loaded);
            if (stored.value() != property.value() || firstReport)
                change.setValue(property.value());
            if (firstReport)
                change.setFlags(stored.flags() | DPF_Loaded);
            // The key's text only for a change that is written.
            if (change.validMembers() != 0) {
                change.setKey(property.key());
                setRecord(change.uniqueId(), &change);
            }
        }
    }
}

} // namespace P7742::Controller
