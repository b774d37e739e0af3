// The project-file reader: the devices and channels of the file, their input-mode repair,
// and their adding to the project under new device ids.
#include "CFileManagerTeskP.h"

#include "AppIdentity.h"
#include "CRemoteDriver.h"
#include "CSpeakerSetupInfo.h"
#include "Controller/CController.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CProgressHandler.h"
#include "Controller/CRemLib.h"
#include "Controller/P7742Text.h"
#include "DataModel/commonData.h"
#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/entryQueryCache.h"
#include "DataModel/project.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/DeviceType.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace P7742::Controller::FileManager {

using namespace DataModel;
using quorvel::CoreLib::DeviceType;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CDeviceKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;

namespace DeviceLoad {
// The type of devices whose model this application does not know.
constexpr quint32 kUnknownType = 0xA7000000u;
// The one model added without speakers.
constexpr quint32 kNoSpeakerType = 0xA70000A1u;
constexpr unsigned long long kDeviceMask = 0x4C081001ull;
constexpr unsigned long long kChannelMask = 0x2001001ull;
// Device ids are 16-bit: a larger file id would alias another device.
constexpr quint64 kLargestDeviceId = 0xFFFF;
// The loaded devices whose held record changes the windows hear as one part: about a
// millisecond of their reaction each at a thousand amplifiers, well within a turn of the
// progress dialog's work.
constexpr int kDevicesPerHeldPart = 16;
} // namespace DeviceLoad

CDeviceChannelKey CFileManagerTeskP::fileChannelKey(quint16 fileDeviceId, const ADeviceData &device, int number) const
{
    return CDeviceChannelKey(isRemIdFile() ? quint16(device.remId().id() & 0x3FFF) : fileDeviceId, number);
}

bool CFileManagerTeskP::loadDevices()
{
    std::unique_ptr<ADeviceData> reference(ADeviceData::createDevice(DeviceType(DeviceLoad::kUnknownType)));
    TableLoad load;
    load.table = QStringLiteral("Devices");
    load.versionReference = reference.get();
    // Lists the ids and models only to tell a failed pass's cause.
    load.idQuery = QStringLiteral("SELECT Id,Model FROM 'Devices'");
    load.failureText = tr("Failed to load device data.");
    // The rows in id order, each read with its device in the same pass.
    load.rows = [&] {
        std::unique_ptr<ADeviceData> device;
        quint64 id = 0;
        const auto make = [&](const QVariant &idColumn, const QVariant &model) -> ADeviceData * {
            bool ok = false;
            id = idColumn.toULongLong(&ok);
            if (!ok || id > DeviceLoad::kLargestDeviceId)
                return nullptr;
            device.reset(ADeviceData::createDevice(quorvel::CoreLib::deviceStringToEnum(model.toString())));
            if (device)
                device->setDeviceId(CDeviceKey(quint16(id)));
            return device.get();
        };
        const auto done = [&](ADeviceData &) {
            delete m_fileDevices.take(id);
            m_fileDevices.insert(id, device.release());
            keepPainting();
            return true;
        };
        return reference->readRowsInIdOrder(DeviceLoad::kDeviceMask, QLatin1String(kProjectConnection), make, done);
    };
    const bool loaded = loadTable(load);
    if (loaded)
        fixInputModesSettings();
    return loaded;
}

bool CFileManagerTeskP::loadDeviceChannels()
{
    CDeviceChannel reference;
    TableLoad load;
    load.table = QStringLiteral("DeviceChannels");
    load.versionReference = &reference;
    // Lists the ids and keys only to tell a failed pass's cause.
    load.idQuery = QStringLiteral("SELECT Id,DeviceId,DeviceChannel FROM 'DeviceChannels' ORDER BY Id ASC");
    load.failureText = tr("Failed to load device channel data.");
    // The rows in id order, each read with its channel in the same pass.
    load.rows = [&] {
        std::unique_ptr<CDeviceChannel> channel;
        const ADeviceData *device = nullptr;
        const auto make = [&](const QVariant &idColumn, const QVariant &deviceColumn,
                              const QVariant &numberColumn) -> CDeviceChannel * {
            bool ok = false;
            idColumn.toULongLong(&ok);
            if (!ok)
                return nullptr; // no id as the file's ids must be
            const quint64 deviceId = deviceColumn.toULongLong(&ok);
            device = ok && deviceId <= DeviceLoad::kLargestDeviceId ? m_fileDevices.value(deviceId) : nullptr;
            if (!device)
                return nullptr; // a channel of a device that was not read
            const int number = numberColumn.toInt(&ok);
            if (!ok)
                return nullptr;
            channel = std::make_unique<CDeviceChannel>();
            channel->setDeviceChannelId(CDeviceChannelKey(quint16(deviceId), number));
            return channel.get();
        };
        const auto done = [&](CDeviceChannel &read) {
            const CDeviceChannelKey own = read.deviceChannelId();
            read.setDeviceChannelId(fileChannelKey(own.deviceId(), *device, own.channelNumber()));
            // The first channel of a key stays.
            const CDeviceChannelKey key = read.deviceChannelId();
            if (!m_fileChannels.contains(key))
                m_fileChannels.insert(key, channel.release());
            keepPainting();
            return true;
        };
        return CDeviceChannel::readRowsInIdOrder(DeviceLoad::kChannelMask, QLatin1String(kProjectConnection), make, done);
    };
    return loadTable(load);
}

bool CFileManagerTeskP::fixInputModesSettings()
{
    QStringList changed;
    for (ADeviceData *device : qAsConst(m_fileDevices)) {
        if (int(device->inputMode2()) <= 4)
            continue;
        device->setInputMode2(DeviceInputMode(4));
        changed << device->remId().toString();
    }
    if (changed.isEmpty())
        return false;
    m_notifications << P7742Text::inputModeChangedNotification().arg(changed.join(QStringLiteral(", ")));
    return true;
}

bool CFileManagerTeskP::projectDeviceOfRemIdKey(const quorvel::CoreLib::DataTypes::CKey &key, quint16 *deviceId) const
{
    const int channel = key.channelNumber();
    const auto found = m_fileChannels.constFind(CDeviceChannelKey(key.deviceId(), channel == 0 ? 1 : channel));
    if (found == m_fileChannels.constEnd())
        return false;
    *deviceId = found.value()->deviceChannelId().deviceId();
    return true;
}

bool CFileManagerTeskP::addDevicesAndChannels()
{
    CDeviceManager *devices = controller() ? controller()->deviceManager() : nullptr;
    CRemLib *remLib = controller() ? controller()->remLib() : nullptr;
    if (m_fileDevices.isEmpty())
        return true;
    if (!devices || !remLib) {
        m_lastError = tr("Failed to load a device.");
        return false;
    }
    // In the order of the file's ids, so that a failing device leaves the same ones behind.
    QList<quint64> fileIds = m_fileDevices.keys();
    std::sort(fileIds.begin(), fileIds.end());
    const CEntryQueryScope batch(QString(), workingConnection());
    // Each device's and channel's row written once, as the whole load leaves it (its flags,
    // name, speaker, input mode and channel names), in the batch's transaction.
    CProject *project = controller()->currentProject();
    std::optional<CCommonData::CGatheredRowWrites> rows;
    rows.emplace(project ? project->dataSet().commonData() : nullptr);
    if (!addFileDevices(fileIds))
        return false;
    // The windows heard the last part of the devices; they paint before the rows are written,
    // and again after, so that neither comes on top of the other in one turn.
    turnNow();
    rows.reset();
    turnNow();
    return true;
}

bool CFileManagerTeskP::addFileDevices(const QList<quint64> &fileIds)
{
    CDeviceManager *devices = controller()->deviceManager();
    CRemLib *remLib = controller()->remLib();
    const quorvel::RemLib::RemoteDriver::CRemoteDriver *driver = remLib->remoteDriver();
    const int total = fileIds.size();
    // The devices come as one batch, on every way out of the loop.
    struct DeviceBatch
    {
        CDeviceManager *devices;
        explicit DeviceBatch(CDeviceManager *d) : devices(d) { devices->beginDeviceBatch(); }
        ~DeviceBatch() { devices->endDeviceBatch(); }
        DeviceBatch(const DeviceBatch &) = delete;
        DeviceBatch &operator=(const DeviceBatch &) = delete;
    } together(devices);
    // The driver's setup of each speaker id, looked up once: a rig's channels share a few.
    using quorvel::RemLib::RemoteDriver::CSpeakerSetupInfo;
    QHash<quint16, std::shared_ptr<const CSpeakerSetupInfo>> setups;
    auto setupOf = [&](quint16 speakerId) {
        auto found = setups.find(speakerId);
        if (found == setups.end()) {
            auto setup = std::make_shared<CSpeakerSetupInfo>();
            found = setups.insert(speakerId, driver->SpeakerSetupInfo(speakerId, *setup) ? setup : nullptr);
        }
        return found.value().get();
    };
    // The file's channels of the device, by number from 1 (null where the file has none),
    // looked up once for its speakers and its names.
    std::vector<CDeviceChannel *> fileChannels;
    for (int n = 0; n < total; ++n) {
        const ADeviceData *device = m_fileDevices.value(fileIds.at(n));
        QList<CSpeakerSetupInfo> speakers;
        fileChannels.assign(std::size_t(qMax(0, device->channelCount())), nullptr);
        for (int number = 1; number <= device->channelCount(); ++number) {
            CDeviceChannel *channel = m_fileChannels.value(fileChannelKey(quint16(fileIds.at(n)), *device, number));
            fileChannels[std::size_t(number - 1)] = channel;
            const CSpeakerSetupInfo *setup = channel && driver ? setupOf(channel->speakerSetup().speakerId()) : nullptr;
            if (setup)
                speakers << *setup;
        }
        quorvel::RemLib::CDeviceInfo info(device->name(), device->model());
        info.remId = device->remId();
        info.source = quorvel::RemLib::DS_Offline;
        info.interfaceName = QStringLiteral("IFC_Virtual");
        {
            const std::unique_ptr<ADeviceData> probe(ADeviceData::createDevice(device->model()));
            if (!probe || quint32(probe->model()) == DeviceLoad::kUnknownType) {
                m_lastError = tr("Unknown device %1 is not supported. Please try updating your version of %2.")
                                  .arg(device->remId().toString(), QString::fromLatin1(quorvel::CoreLib::AppIdentity::applicationName));
                return false;
            }
        }
        const quint16 newId = quint32(device->model()) == DeviceLoad::kNoSpeakerType
                                  ? devices->addDevice(info, true, device->deviceId().deviceId())
                                  : devices->addDeviceAndSpeakers(device->deviceId(), info, device->outputMode(), speakers, true);
        if (newId == 0) {
            m_lastError = tr("Failed to load a device.");
            return false;
        }
        // The file's input mode goes into the record itself: the property below may already
        // hold it (the file's own property rows), and a write that changes nothing mirrors
        // nothing into the record.
        CDeviceRecord mode;
        mode.setValidMembers(0);
        mode.setDeviceId(newId);
        mode.setInputMode2(device->inputMode2());
        controller()->setRecord(QVariant(uint(newId)), &mode);
        // The input mode and the channels' names go in as one list, in that order.
        AController::PropertyValues values;
        const QString inputMode = devices->inputModeProperty(newId);
        if (remLib->isDevicePropertySupported(newId, 1, inputMode))
            values.append(qMakePair(CDevicePropertyKey(newId, 0, inputMode, 0), QVariant(int(device->inputMode2()))));
        const bool names = remLib->isDevicePropertySupported(newId, 1, QStringLiteral("Config_ChannelName"));
        for (int number = 1; number <= device->channelCount(); ++number) {
            // The hash keeps the file's key: the repairs look channels up by it and take
            // the new device id from the channel.
            CDeviceChannel *channel = fileChannels[std::size_t(number - 1)];
            if (!channel)
                continue;
            channel->setDeviceChannelId(CDeviceChannelKey(newId, number));
            if (names)
                values.append(qMakePair(CDevicePropertyKey(newId, number, QStringLiteral("Config_ChannelName"), 0),
                                        QVariant(channel->name())));
        }
        controller()->setProperties(newId, values);
        // The windows hear the held device changes in parts, before the progress lets the
        // loop turn, not all of a big rig's at the end.
        if ((n + 1) % DeviceLoad::kDevicesPerHeldPart == 0)
            devices->flushDeviceBatch();
        setProgress(std::round(n * 6.0 / total) + 50);
    }
    return true;
}

} // namespace P7742::Controller::FileManager
