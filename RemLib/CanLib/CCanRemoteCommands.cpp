// The CAN module's device commands: resets, wink, clock, access level, presets, speakers.
#include "CanLib/CCanRemote.h"

#include "AccessLevels.h"
#include "CCanRemoteTemplates.h"

#include "CCanLib.h"
#include "CRemoteDriver.h"
#include "Driver/CCreateCommandMessageOption.h"
#include "Driver/CDriver.h"
#include "Speaker/CSpeaker.h"
#include "driverCache/CDriverCache.h"

#include <array>

namespace quorvel::RemLib::CanLib {

using namespace CanDevice;
using CoreLib::DataTypes::CDeviceGuid;
using CoreLib::DataTypes::CRemId;
using Driver::AmpResets;
using Driver::PresetNumbers;

namespace {
constexpr quint32 kResetHoldOffMs = 2500;
constexpr quint32 kDeviceResetHoldOffMs = 6000;
constexpr SpeakerId kDefaultHolmaSpeaker = 8;

// The reset command of one data group on models other than Holma.
struct ObjectResetRow
{
    int mask;
    int value; // -1: the channel
    bool flag;
};
const std::array<ObjectResetRow, 12> kObjectResetRows { {
    { 0, 0, false }, // 0 streamed
    { 0, 0, false }, // 1 streamed
    { 0, 0, false }, // 2 ORT_UserSettings
    { 0x40, 0, false }, // 3 ORT_LogFile
    { 0x80, 0, false }, // 4 ORT_AmpPresets
    { 0x40, 1, true }, // 5 ORT_EventLog
    { 0x01, -1, true }, // 6 ORT_Channel
    { 0x08, -1, true }, // 7
    { 0x10, -1, true }, // 8
    { 0x80, -1, true }, // 9 ORT_TarvexData
    { 0x20, 1, true }, // 10 ORT_IdSettings
    { 0x20, 2, true }, // 11
} };

// A preset id text as a number within [low, high]; 0, with the warning, when it is none.
int presetNumber(const QString &text, int low, int high, const char *warning)
{
    bool ok = false;
    const int number = text.toInt(&ok);
    if (ok && number >= low && number <= high)
        return number;
    qWarning("%s", warning);
    return 0;
}
} // namespace

// --- single calls on the device list ---

bool CCanRemote::deviceWink(DeviceUniqueId device, bool on, int seconds)
{
    return device != 0
        && locked([&] { return m_canLib->deviceList().wink(device, on, quint8(seconds)); });
}

bool CCanRemote::setClock(DeviceUniqueId device, const QDateTime &dateTime)
{
    return device != 0
        && locked([&] { return m_canLib->deviceList().setClock(device, dateTime); });
}

bool CCanRemote::readCurrentDevicePresetId(DeviceUniqueId device)
{
    return device != 0
        && locked([&] { return m_canLib->deviceList().presetReadCurrentNumber(device); });
}

bool CCanRemote::listCurrentDeviceSpeakerSetups(DeviceUniqueId device,
                                                QList<QPair<int, SpeakerId>> &list)
{
    return device != 0 && locked([&] {
        return m_canLib->speakerList().listDeviceSpeakerSetups(
            m_canLib->deviceList().addressKey(device), list);
    });
}

bool CCanRemote::deviceReset(DeviceUniqueId device)
{
    if (device == 0)
        return false;
    CCanLib::CLocker lock(m_canLib);
    const bool answer = m_canLib->deviceList().reset(device, kDeviceResetHoldOffMs);
    if (m_driver->m_accessLevel > 1)
        m_canLib->deviceList().setLoginlevel(device, m_driver->m_accessLevel);
    return answer;
}

bool CCanRemote::deviceWink(const CRemId &remId, bool on, int seconds)
{
    if (!remId.isCanId())
        return false;
    CCanLib::CLocker lock(m_canLib);
    Carnit::CCanInterfaceList &interfaces = m_canLib->interfaceList();
    QList<Carnit::CCanInterfaceListInfo> entries;
    interfaces.list(entries);
    const Driver::CCreateCommandMessageOptionWink option(on, quint8(seconds & 0xFF));
    bool queued = false;
    for (const Carnit::CCanInterfaceListInfo &entry : qAsConst(entries)) {
        if (!interfaces.isOpen(entry.channel))
            continue;
        Carnit::CCanTxMessage frame;
        const CCanDeviceAddress address(remId.subnet(), remId.device(), quint8(entry.channel));
        if (!Driver::CDriver::createCommandMessage(address, &option, frame))
            continue;
        Carnit::TxState state = Carnit::TxDone;
        interfaces.txPush(entry.channel, frame, state);
        queued = queued || state == Carnit::TxDone;
    }
    return queued;
}

// --- access level ---

EAccessLevel CCanRemote::deviceAccessLevel() const
{
    return accessLevelOfByte(m_driver->m_accessLevel);
}

EAccessLevel CCanRemote::setDeviceAccessLevel(EAccessLevel level)
{
    CCanLib::CLocker lock(m_canLib);
    if (quint8(level) == m_driver->m_accessLevel)
        return accessLevelOfByte(m_driver->m_accessLevel);
    return accessLevelOfByte(m_canLib->setDeviceAccessLevel(uchar(level)));
}

// --- presets ---

bool CCanRemote::clearDevicePreset(DeviceUniqueId device, const QString &presetId)
{
    const int number = device == 0 ? -1 : presetNumber(presetId, 1, 15, "invalid presetId!");
    return number > 0
        && locked([&] { return m_canLib->deviceList().presetClear(device, PresetNumbers(number)); });
}

bool CCanRemote::loadDevicePreset(DeviceUniqueId device, const QString &presetId,
                                  const QString &backupPresetId)
{
    if (device == 0) {
        qWarning("invalid device handle!");
        return false;
    }
    const int number = presetNumber(presetId, 1, 15, "invalid presetId!");
    if (number == 0)
        return false;
    if (backupPresetId.isNull())
        return locked([&] { return m_canLib->deviceList().presetLoad(device, PresetNumbers(number)); });
    const int backup = presetNumber(backupPresetId, 13, 15, "invalid backupPresetId!");
    return backup > 0 && locked([&] {
        return m_canLib->deviceList().presetLoadWithBackup(device, PresetNumbers(number),
                                                           PresetNumbers(backup));
    });
}

bool CCanRemote::saveDevicePreset(DeviceUniqueId device, const QString &presetId)
{
    const int number = device == 0 ? -1 : presetNumber(presetId, 1, 12, "invalid presetId!");
    return number > 0
        && locked([&] { return m_canLib->deviceList().presetSave(device, PresetNumbers(number)); });
}

// --- resets ---

bool CCanRemote::objectReset(DeviceUniqueId device, ObjectResetType type, int channel)
{
    if (device == 0 || !containsDevice(device))
        return false;
    const CoreLib::DeviceType deviceType = m_driver->deviceTypeOnGuid(
        locked([&] { return m_canLib->deviceList().driverGuid(device); }));
    if (type < 0 || type > ORT_Reserved11) {
        qWarning("CCanRemote::objectReset: Unknown resetType =%d", int(type));
        return false;
    }
    const bool holma = deviceType == CoreLib::DeviceType::Holma;
    if (type == ORT_FirmwareVersion || type == ORT_BasicSettings
        || (type == ORT_LogFile && holma))
        return writeZeroBlock(device, type, holma);
    CCanLib::CLocker lock(m_canLib);
    CCanDeviceList &devices = m_canLib->deviceList();
    bool answer = false;
    if (holma) {
        QVariant speaker;
        const CDevicePropertyKey speakerKey(device, 1, QStringLiteral("Config_SpeakerId"), 0);
        if (type == ORT_Channel) {
            const SpeakerId current = speakerId(device, 1);
            speaker = deviceProperty(speakerKey, current == 0 ? 1 : current, nullptr);
            if (!speaker.isValid())
                speaker = kDefaultHolmaSpeaker;
        }
        answer = devices.reset(device, kResetHoldOffMs);
        if (type == ORT_Channel)
            setDeviceProperty(speakerKey, speaker);
    } else {
        const ObjectResetRow &row = kObjectResetRows[size_t(type)];
        answer = devices.resetObject(device, AmpResets(row.mask),
                                     AmpResets(row.value < 0 ? channel : row.value), row.flag,
                                     kResetHoldOffMs);
    }
    if (type == ORT_UserSettings)
        devices.setLoginlevel(device, m_driver->m_accessLevel);
    return answer;
}

// --- speakers ---

SpeakerId CCanRemote::speakerId(DeviceUniqueId device, int channel) const
{
    if (channel < 1 || channel > 7)
        return 0;
    return locked([&] {
        const Speaker::CSpeaker *speaker = m_canLib->speakerList().at(Speaker::CSpeakerAddress(
            m_canLib->deviceList().addressKey(device), RemoteDriver::DeviceChannel(channel)));
        return speaker ? speaker->m_speakerId : SpeakerId(0);
    });
}

int CCanRemote::addSpeaker(DeviceUniqueId device, int channel, SpeakerId speaker)
{
    if (device == 0)
        return 2;
    if (channel < 1 || channel > 7) {
        qWarning("Trying to add a speaker to a undefined device channel!");
        return 2;
    }
    CCanLib::CLocker lock(m_canLib);
    const Speaker::CSpeakerAddress address(m_canLib->deviceList().addressKey(device),
                                           RemoteDriver::DeviceChannel(channel));
    if (m_canLib->speakerList().at(address))
        return 1;
    lock.unlock();
    emit deviceSpeakerChanging(device, channel, speaker, 0);
    lock.relock();
    m_canLib->speakerList().append(Speaker::CSpeaker(address, speaker, QString()));
    // Emitted with the lock held: receivers must not block.
    emit deviceSpeakerChanged(device, channel, speaker, 0);
    return 0;
}

bool CCanRemote::isSpeakerSupportedByDevice(DeviceUniqueId device, SpeakerId speaker) const
{
    const CDeviceGuid guid = locked([&] { return m_canLib->deviceList().driverGuid(device); });
    return !guid.isNull() && m_driver->driverCache()->isSpeakerSupportedByDevice(speaker, guid);
}

} // namespace quorvel::RemLib::CanLib
