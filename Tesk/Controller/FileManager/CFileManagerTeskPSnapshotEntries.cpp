// The project-file reader: the snapshot values of a file, re-targeted under the project's
// ids, older files' unsupported targets dropped and their wrongly stored units converted.
#include "CFileManagerTeskP.h"

#include "CRemoteDriver.h"
#include "CSpeakerSetupInfo.h"
#include "Controller/ADevice.h"
#include "Controller/CController.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CGroupManager.h"
#include "Controller/CRemLib.h"
#include "Controller/CSnapshotManager.h"
#include "Controller/P7742Text.h"
#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/projectInfo.h"
#include "DataModel/projectSettings.h"
#include "DataModel/remoteControl.h"
#include "DataModel/snapshot.h"
#include "dataTypes/CDelay.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CLength.h"
#include "dataTypes/CRemoteItemKey.h"

#include <QSqlDatabase>

namespace P7742::Controller::FileManager {

using namespace DataModel;
using quorvel::CoreLib::DataTypes::CDelay;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::CoreLib::DataTypes::CLength;
using quorvel::CoreLib::DataTypes::CRemoteItemKey;
using quorvel::CoreLib::DataTypes::KeyType;
using quorvel::CoreLib::DataTypes::UnitDelay;
using quorvel::CoreLib::DataTypes::UnitLength;
using quorvel::CoreLib::DataTypes::UnitType;

namespace SnapshotEntryLoad {
constexpr unsigned long long kEntryMask = 0x1C8001ull;
// The member of a snapshot's entry count in its change notice.
constexpr quint64 kEntryCountChanged = 0x4;
// Maker and model bytes of the devices without load monitoring (Tovan, Lx, Pessa, Ulvo, Wendo).
constexpr quint32 kModelMask = 0xFF0000FFu;
constexpr quint32 kFirstWithoutMonitoring = 0xA7000007u;
constexpr quint32 kLastWithoutMonitoring = 0xA700000Bu;
} // namespace SnapshotEntryLoad

bool CFileManagerTeskP::fixSnapshotEntryTargets(CSnapshotEntry &entry)
{
    const CSnapshotEntry::Key key = entry.targetKey();
    switch (entry.snapshotTargetType()) {
    case CSnapshotEntryRecord::STT_DeviceProperty: {
        if (!isRemIdFile())
            return true;
        quint16 device = 0;
        if (!projectDeviceOfRemIdKey(key, &device))
            return false;
        CDevicePropertyKey moved(key);
        moved.setDeviceId(device);
        entry.setTargetKey(moved);
        return true;
    }
    case CSnapshotEntryRecord::STT_RemoteItem: {
        if (!key.isValid() || key.remoteItemId() == 0)
            return true;
        const auto found = m_remoteItemIdMap.constFind(key.remoteItemId());
        if (found == m_remoteItemIdMap.constEnd()) {
            entry.setTargetKey(CRemoteItemKey());
            return false;
        }
        if (found.value() == 0)
            return false;
        if (found.value() != key.remoteItemId())
            entry.setTargetKey(CRemoteItemKey(found.value()));
        return true;
    }
    }
    return true;
}

bool CFileManagerTeskP::fixSnapshotEntryUnits(CSnapshotEntry &entry, UnitDelay delayUnit, UnitLength lengthUnit)
{
    CDeviceManager *devices = controller() ? controller()->deviceManager() : nullptr;
    if (!devices)
        return false;
    const CSnapshotEntry::Key key = entry.targetKey();
    CDevicePropertyRecord description;
    bool described = false;
    if (entry.snapshotTargetType() == CSnapshotEntryRecord::STT_DeviceProperty) {
        description.setKey(CDevicePropertyKey(key));
        const ADevice *device = devices->deviceAt(key.deviceId());
        described = device && device->devicePropertyInfo(description, false);
    } else if (entry.snapshotTargetType() == CSnapshotEntryRecord::STT_RemoteItem) {
        CRemoteControlRecord item(0x40000);
        item.setUniqueId(QVariant::fromValue(key.remoteItemId()));
        CGroupManager *groups = controller()->groupManager();
        if (!groups || !controller()->getRecord(&item))
            return false;
        const CRemoteControlRecord::Key function = item.functionKey();
        const auto channels = groups->listGroupTreeDeviceChannels(function.groupId(), true);
        for (const auto &channel : channels) {
            description.setKey(CDevicePropertyKey(channel.deviceId(), channel.channelNumber(), function.propertyName(),
                                                  function.recordNumber()));
            const ADevice *device = devices->deviceAt(channel.deviceId());
            if (device && device->devicePropertyInfo(description, false)) {
                described = true;
                break;
            }
        }
    }
    if (!described || description.propertyType() != CDevicePropertyRecord::PT_Unit)
        return false;
    bool ok = false;
    const double stored = entry.value().toDouble(&ok);
    if (!ok)
        return false;
    if (description.unitType() == UnitType::Length) {
        CLength length;
        length.setValue(stored, lengthUnit);
        entry.setValue(length.toUnit(UnitLength::Meter));
        return true;
    }
    if (description.unitType() == UnitType::Delay) {
        CDelay delay;
        delay.setValue(stored, delayUnit);
        entry.setValue(delay.toUnit(UnitDelay::Ms));
        return true;
    }
    return false;
}

namespace SnapshotEntryLoad {
// Whether the stored value targets a device property whose name starts with one of the two.
bool namesDeviceProperty(const CSnapshotEntry &entry, const char *first, const char *second)
{
    const CSnapshotEntry::Key key = entry.targetKey();
    if (entry.uniqueId() == 0 || key.type() != KeyType::DeviceProperty)
        return false;
    const QString name = key.propertyName();
    return name.startsWith(QLatin1String(first)) || name.startsWith(QLatin1String(second));
}
} // namespace SnapshotEntryLoad

bool CFileManagerTeskP::targetIsInvalidStavik(CSnapshotEntry entry) const
{
    if (!controller() || !SnapshotEntryLoad::namesDeviceProperty(entry, "Config_Stavik", "ChStatus_Stavik"))
        return false;
    const CSnapshotEntry::Key key = entry.targetKey();
    CDeviceChannelRecord channel(CDeviceChannelRecord::M_SpeakerSetup);
    channel.setDeviceChannelId(CDeviceChannelKey(key));
    if (!controller()->getRecord(&channel))
        return false; // a channel not in the project keeps its value
    // The driver's speaker table knows the loudspeaker's Stavik count.
    const CRemLib *remLib = controller()->remLib();
    const auto *driver = remLib ? remLib->remoteDriver() : nullptr;
    quorvel::RemLib::RemoteDriver::CSpeakerSetupInfo setup;
    if (driver && driver->SpeakerSetupInfo(channel.speakerSetup().speakerId(), setup))
        return setup.stavikMaxCount() == 0;
    return channel.speakerSetup().stavikMaxCount() == 0;
}

bool CFileManagerTeskP::targetIsUnsupportedLMObject(CSnapshotEntry entry) const
{
    if (!controller() || !SnapshotEntryLoad::namesDeviceProperty(entry, "En_UThreshold", "En_PilotLevel"))
        return false;
    const CSnapshotEntry::Key key = entry.targetKey();
    CDeviceRecord device(CDeviceRecord::M_Guid);
    device.setDeviceId(key.deviceId());
    if (!controller()->getRecord(&device))
        return true;
    const quint32 model = quint32(device.guid()) & SnapshotEntryLoad::kModelMask;
    return model >= SnapshotEntryLoad::kFirstWithoutMonitoring && model <= SnapshotEntryLoad::kLastWithoutMonitoring;
}

bool CFileManagerTeskP::loadSnapshotEntries()
{
    const QString connection = QLatin1String(kProjectConnection);
    const QString failed = tr("Failed to load snapshot/system settings data.");
    if (!checkTableExistance(connection, QStringLiteral("SnapshotValues"))) {
        if (QSqlDatabase::database(connection, false).isOpen())
            m_lastError = failed;
        return false;
    }
    QSqlDatabase db;
    if (!openConnection(connection, &db))
        return false;
    int count = 0;
    if (!countRows(db, QStringLiteral("SELECT count(*) from 'SnapshotValues'"), &count))
        return false;
    if (count == 0)
        return true;

    UnitDelay delayUnit = UnitDelay::Ms;
    UnitLength lengthUnit = UnitLength::Meter;
    if (m_fixSnapshotUnits) {
        CProjectSettingsRecord settings(CProjectSettingsRecord::M_UnitDelay | CProjectSettingsRecord::M_UnitLength);
        if (controller() && controller()->getRecord(&settings)) {
            delayUnit = settings.unitDelay();
            lengthUnit = settings.unitLength();
        }
    }

    CSnapshotManager *snapshots = CSnapshotManager::getInstance();
    // Checked against the project information's version (2.0), so never copied whole: every
    // value goes through the snapshot manager, and a dropped one never reaches the project.
    CProjectInfo reference(0, 0);
    QList<quint64> touched;
    // Added together once read, the read entries themselves: one pass writes their rows.
    std::vector<std::unique_ptr<CSnapshotEntry>> entries;
    entries.reserve(std::size_t(count));
    QList<quint64> fileIds;
    fileIds.reserve(count);
    int converted = 0;
    if (checkTableVersion(connection, QStringLiteral("SnapshotValues"), &reference)
        && copyTableToDataset(connection, QStringLiteral("SnapshotValues"), true) != R_Ok)
        return false;
    int index = 0;
    auto take = [&](std::unique_ptr<CSnapshotEntry> &row) {
        CSnapshotEntry &entry = *row;
        setProgress(78 + index++ * 20.0 / count);
        if (!touched.contains(entry.snapshotUniqueId()))
            touched << entry.snapshotUniqueId();
        if (!fixSnapshotEntryTargets(entry))
            return false;
        if (m_checkInvalidStavikTargets && targetIsInvalidStavik(entry))
            return true; // dropped
        if (m_checkUnsupportedLMObjects && targetIsUnsupportedLMObject(entry))
            return true;
        if (m_fixSnapshotUnits && fixSnapshotEntryUnits(entry, delayUnit, lengthUnit))
            ++converted;
        fileIds.append(entry.uniqueId());
        entries.push_back(std::move(row));
        return true;
    };
    // The table read whole, each value as a read of its id gives it.
    if (!snapshots || !CSnapshotEntry::readAllEntries<CSnapshotEntry>(SnapshotEntryLoad::kEntryMask, connection, take)) {
        m_lastError = failed;
        return false;
    }
    if (!entries.empty()) {
        // Each value keeps the file's id.
        const QList<quint64> ids = snapshots->addSnapshotEntries(std::move(entries));
        if (ids != fileIds) {
            m_lastError = failed;
            return false;
        }
    }

    // One notice per touched snapshot stands for the per-value notices.
    for (quint64 snapshot : qAsConst(touched))
        controller()->emitDataChanged(DT_Snapshot, QVariant::fromValue(snapshot), SnapshotEntryLoad::kEntryCountChanged);
    if (m_fixSnapshotUnits && converted > 0) {
        m_notifications << tr("Please be cautious when recalling %1s and %2.\nDue to a conversion error in older Tesk "
                              "versions, the units used in your %1s and %2 might be corrupted.\n\nMeasuring and Delay "
                              "units were converted automatically assuming they were set to \"%3\" and \"%4\" at the "
                              "time of creation.\n\nPlease check your delay and length values.")
                               .arg(P7742Text::snapshotTypeName(0), P7742Text::snapshotTypeName(1),
                                    P7742Text::lengthMeasuringUnit(lengthUnit), P7742Text::delayMeasuringUnit(delayUnit));
    }
    return true;
}

} // namespace P7742::Controller::FileManager
