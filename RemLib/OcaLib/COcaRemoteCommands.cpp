// The OCA module's device commands: identify, reset, clock, access level, object reset,
// presets and loudspeakers.
#include "OcaLib/COcaRemote.h"

#include "AccessLevels.h"
#include "COcaRemoteTemplates.h"

#include "COcaLib.h"
#include "CRemoteDriver.h"
#include "CSpeakerSetupInfo.h"
#include "driverCache/CDriverCache.h"

#include <optional>

namespace quorvel::RemLib::OcaLib {

using CoreLib::DataTypes::CDeviceGuid;

namespace {
// The reset flag and the value sent for each reset type; a fixed value replaces the argument.
struct ResetRow
{
    ARemoteModule::ObjectResetType type;
    OcaResetFlag flag;
    std::optional<int> fixedValue;
};
const ResetRow kResetRows[] = {
    { ARemoteModule::ORT_UserSettings, OcaResetAll, {} },
    { ARemoteModule::ORT_LogFile, OcaResetLog, {} },
    { ARemoteModule::ORT_AmpPresets, OcaResetPresets, {} },
    { ARemoteModule::ORT_EventLog, OcaResetEventLog, {} },
    { ARemoteModule::ORT_Channel, OcaResetChannelSome, {} },
    { ARemoteModule::ORT_Reserved7, OcaResetInputMonitoring, {} },
    { ARemoteModule::ORT_Reserved8, OcaResetLoadMonitoring, {} },
    { ARemoteModule::ORT_TarvexData, OcaResetTarvex, {} },
    { ARemoteModule::ORT_IdSettings, OcaResetSettings, 1 },
    { ARemoteModule::ORT_Reserved11, OcaResetSettings, 2 },
};

// An unsigned decimal preset number; nothing for other text.
std::optional<quint16> presetNumber(const QString &text)
{
    bool ok = false;
    const quint16 number = text.toUShort(&ok, 10);
    return ok ? std::optional<quint16>(number) : std::nullopt;
}
} // namespace

bool COcaRemote::deviceWink(DeviceUniqueId device, bool on, int seconds)
{
    return onDevice(device, false, [&](COcaDeviceList &l) {
        return l.wink(device, on ? OcaWinkMode2 : OcaWinkMode1, seconds);
    });
}

bool COcaRemote::deviceWink(const CRemId &remId, bool on, int seconds)
{
    COcaLibLock lock;
    return lock.lib() != nullptr
        && lock.lib()->deviceList().wink(remId, on ? OcaWinkMode2 : OcaWinkMode1, seconds);
}

bool COcaRemote::deviceReset(DeviceUniqueId device)
{
    return onDevice(device, false, [&](COcaDeviceList &l) { return l.reset(device); });
}

bool COcaRemote::setClock(DeviceUniqueId device, const QDateTime &dateTime)
{
    return onDevice(device, false,
                    [&](COcaDeviceList &l) { return l.setDateTime(device, dateTime); });
}

EAccessLevel COcaRemote::deviceAccessLevel() const
{
    COcaLibLock lock;
    return accessLevelOfByte(m_driver->m_accessLevel);
}

EAccessLevel COcaRemote::setDeviceAccessLevel(EAccessLevel level)
{
    COcaLibLock lock;
    const quint8 previous = m_driver->m_accessLevel;
    const quint8 wanted = quint8(level);
    if (previous != wanted)
        m_driver->setDeviceAccessLevel(wanted);
    if (COcaLib *lib = lock.lib()) {
        for (DeviceUniqueId id : lib->deviceList().ids())
            lib->deviceList().setAccessLevel(id, wanted);
    }
    return accessLevelOfByte(previous);
}

bool COcaRemote::objectReset(DeviceUniqueId device, ObjectResetType type, int value)
{
    if (device == 0)
        return false;
    for (const ResetRow &row : kResetRows) {
        if (row.type != type)
            continue;
        const QVariant sent(row.fixedValue.value_or(value));
        return onDevice(device, false,
                        [&](COcaDeviceList &l) { return l.resetObject(device, row.flag, sent); });
    }
    qWarning("COcaRemote::objectReset: Unknown or not supported resetType =%d", int(type));
    return false;
}

bool COcaRemote::clearDevicePreset(DeviceUniqueId device, const QString &presetId)
{
    const auto preset = presetNumber(presetId);
    return preset && onDevice(device, false, [&](COcaDeviceList &l) {
               return l.presetClear(device, *preset);
           });
}

bool COcaRemote::saveDevicePreset(DeviceUniqueId device, const QString &presetId)
{
    const auto preset = presetNumber(presetId);
    return preset && onDevice(device, false, [&](COcaDeviceList &l) {
               return l.presetSave(device, *preset);
           });
}

bool COcaRemote::loadDevicePreset(DeviceUniqueId device, const QString &presetId,
                                  const QString &backupPresetId)
{
    const auto preset = presetNumber(presetId);
    const quint16 backup = presetNumber(backupPresetId).value_or(0);
    return preset && onDevice(device, false, [&](COcaDeviceList &l) {
               return backup != 0 ? l.presetLoadWithBackup(device, *preset, backup)
                                  : l.presetLoad(device, *preset);
           });
}

bool COcaRemote::readCurrentDevicePresetId(DeviceUniqueId device)
{
    return onDevice(device, false,
                    [&](COcaDeviceList &l) { return l.presetReadCurrentNumber(device); });
}

SpeakerId COcaRemote::speakerId(DeviceUniqueId device, int channel) const
{
    return onDevice(device, SpeakerId(0),
                    [&](COcaDeviceList &l) { return l.speakerId(device, channel); });
}

int COcaRemote::addSpeaker(DeviceUniqueId device, int channel, SpeakerId speaker)
{
    if (device == 0)
        return 2;
    COcaLibLock lock;
    COcaLib *lib = lock.lib();
    if (lib == nullptr || channel < 1 || channel > lib->deviceList().channelCount(device))
        return 2;
    const SpeakerId old = lib->deviceList().speakerId(device, channel);
    lock.unlock();
    emit deviceSpeakerChanging(device, channel, speaker, old);
    lock.relock();
    if (lock.lib() == nullptr || !lock.lib()->deviceList().setSpeaker(device, channel, speaker))
        return 2;
    lock.unlock();
    emit deviceSpeakerChanged(device, channel, speaker, old);
    return 0;
}

bool COcaRemote::isSpeakerSupportedByDevice(DeviceUniqueId device, SpeakerId speaker) const
{
    const CDeviceGuid guid = onDevice(device, CDeviceGuid(),
                                      [&](COcaDeviceList &l) { return l.driverGuid(device); });
    return !guid.isNull() && m_driver->driverCache()->isSpeakerSupportedByDevice(speaker, guid);
}

bool COcaRemote::listCurrentDeviceSpeakerSetups(DeviceUniqueId device,
                                                QList<QPair<int, SpeakerId>> &list)
{
    return onDevice(device, false, [&](COcaDeviceList &l) {
        const int count = l.channelCount(device);
        for (int channel = 1; channel <= count; ++channel) {
            const SpeakerId speaker = l.speakerId(device, channel);
            RemoteDriver::CSpeakerSetupInfo setup;
            if (!m_driver->SpeakerSetupInfo(speaker, setup))
                continue;
            list.append({ channel, speaker });
            if (setup.wayCount() >= 2)
                channel += setup.wayCount() - 1;
        }
        return true;
    });
}

} // namespace quorvel::RemLib::OcaLib
