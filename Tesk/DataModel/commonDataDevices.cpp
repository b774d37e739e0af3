// CCommonData: the device table and the channel table.
#include "DataModel/commonData.h"
#include "DataModel/rowUpdatePlans.h"
#include "DataModel/sqliteRows.h"

#include "ARemLib.h"
#include "CDeviceInfo.h"
#include "CRemoteDriver.h"
#include "deviceInfo/CDriverPropertyTarget.h"
#include "driverCache/CDriverCache.h"

#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <limits>

namespace P7742::DataModel {

namespace {
using Rec = CDeviceRecord;
using ChannelRec = CDeviceChannelRecord;
using DeviceKey = quorvel::CoreLib::DataTypes::CDeviceKey;
using quorvel::RemLib::RemoteDriver::CDriverPropertyTarget;

const char kVirtualInterface[] = "IFC_Virtual";
// A change of these (or of the in-project flag) reaches the "Devices" row.
constexpr unsigned long long kDeviceRowMembers =
    Rec::M_RemId | Rec::M_OutputMode | Rec::M_InputMode | Rec::M_Model | Rec::M_Name | VM_UniqueId;
// A change of these (or of the in-project flag or the serializable flag) reaches the
// "DeviceChannels" row.
constexpr unsigned long long kChannelRowMembers =
    VM_UniqueId | ChannelRec::M_ChannelName | ChannelRec::M_SpeakerSetup;
constexpr unsigned long long kChannelSerializable = VM_Serializable;
// The members the "DeviceChannels" row's update writes: a write of none of them only puts a
// missing row in.
constexpr unsigned long long kChannelStoredColumns = ChannelRec::M_ChannelName | ChannelRec::M_SpeakerSetup;
// Channel-record members that come from the channel's device.
constexpr unsigned long long kChannelDeviceMembers = 0x6D0A0000;

// The decimal number of text[from, to) when it is one to nine ASCII digits.
bool plainNumber(const QString &text, int from, int to, int &number)
{
    if (to <= from || to - from > 9)
        return false;
    number = 0;
    for (int i = from; i < to; ++i) {
        const ushort c = text.at(i).unicode();
        if (c < '0' || c > '9')
            return false;
        number = number * 10 + int(c - '0');
    }
    return true;
}

// The key rebuilt from its text form, so only device id and channel number count; device 0
// or a negative channel is no key. The form the keys are written in ("<device>/<channel>",
// plain digits) is read here directly, as the key's own parser reads it; any other text goes
// to that parser. Records are looked up by this on every cell read.
bool parseChannelKey(const QString &text, CCommonData::ChannelKey &key)
{
    const int slash = text.indexOf(QLatin1Char('/'));
    int device = 0;
    int channel = 0;
    if (slash > 0 && plainNumber(text, 0, slash, device) && plainNumber(text, slash + 1, text.size(), channel))
        key = CCommonData::ChannelKey(quint16(device), channel);
    else
        key = CCommonData::ChannelKey(text);
    return key.deviceId() != 0 && key.channelNumber() >= 0;
}
// The channel a record names: its key where the id is the key's text, else its id text
// parsed (an id given as text may be in another form than the key's).
bool recordChannelKey(const CDeviceChannelRecord &record, CCommonData::ChannelKey &key)
{
    if (!record.idFollowsKey())
        return parseChannelKey(record.uniqueId().toString(), key);
    key = record.deviceChannelId();
    return key.deviceId() != 0 && key.channelNumber() >= 0;
}
// A key into a list of key texts or of keys.
void appendKey(QStringList &ids, const quorvel::CoreLib::DataTypes::CKey &key)
{
    ids.append(key.toString());
}
void appendKey(QList<quorvel::CoreLib::DataTypes::CKey> &ids,
               const quorvel::CoreLib::DataTypes::CKey &key)
{
    ids.append(key);
}
} // namespace

CCommonData::ChannelIndex CCommonData::channelIndex(const ChannelKey &key)
{
    return { key.deviceId(), key.channelNumber() };
}

ADeviceData *CCommonData::findDevice(quint16 deviceId) const
{
    const auto it = m_deviceById.find(deviceId);
    return it == m_deviceById.end() ? nullptr : it->second;
}

const ADeviceData *CCommonData::device(quint16 deviceId) const
{
    return findDevice(deviceId);
}

CDeviceChannel *CCommonData::findChannel(const ChannelKey &key) const
{
    const auto it = m_channelById.find(channelSlot(channelIndex(key)));
    return it == m_channelById.end() ? nullptr : it->second;
}

const CDeviceChannel *CCommonData::deviceChannel(const ChannelKey &key) const
{
    return findChannel(key);
}

template<typename F> void CCommonData::forEachChannel(const quint16 *deviceId, F &&f) const
{
    auto it = deviceId ? m_channels.lower_bound({ *deviceId, std::numeric_limits<int>::min() })
                       : m_channels.begin();
    for (; it != m_channels.end() && (!deviceId || it->first.first == *deviceId); ++it)
        f(ChannelKey(it->first.first, it->first.second));
}

// ---- devices

bool CCommonData::addDevice(quint16 deviceId, const DeviceInfo &info, const DeviceReport &report)
{
    if (findDevice(deviceId))
        return false;
    std::unique_ptr<ADeviceData> entry(ADeviceData::createDevice(info.deviceType, this));
    if (!entry)
        return false;
    entry->setDeviceId(DeviceKey(deviceId));
    entry->setRemId(info.remId);
    entry->setName(info.name);
    entry->setInterfaceId(info.interfaceName);
    entry->setBrokenFirmwareUpdate(info.brokenFirmwareUpdate);
    ADeviceData *device = entry.get();
    m_devices[deviceId] = std::move(entry);
    m_deviceById[deviceId] = device;
    m_devicesByRemId.emplace(device->remId(), deviceId);
    if (report.channelCount != -1)
        device->setChannelCount(report.channelCount);

    const auto *driver = report.driver;
    DeviceGuid driverGuid;
    if (driver)
        driverGuid = info.brokenFirmwareUpdate ? driver->latestGuidOnDeviceType(info.deviceType)
                                               : driver->determineDriverGuid(report.guid);
    for (int channel = 1; channel <= device->channelCount(); ++channel) {
        const ChannelKey key(deviceId, channel);
        if (findChannel(key))
            continue; // a channel already held stays as it is
        SpeakerSetupInfo setup;
        quint16 speakerId = 0;
        if (driver) {
            const CDriverPropertyTarget target(
                driverGuid, QStringLiteral("Config_SpeakerId"),
                quorvel::RemLib::RemoteDriver::DeviceChannel(channel), 0, 1);
            speakerId = quint16(driver->driverCache()
                                    ->defaultSpeakerId(target, device->outputModeOnChannel(channel))
                                    .toInt());
            driver->SpeakerSetupInfo(speakerId, setup);
        }
        auto made =
            std::make_unique<CDeviceChannel>(key, QString(), speakerId, setup.setupName(0), this);
        made->setSpeakerSetup(&setup);
        if (report.customChannelNames)
            made->setFlags(made->flags() | DCF_CustomChannelNameSupported);
        if (device->model() == DeviceType::Vantor)
            made->SetSerializable(false);
        if (addDeviceChannel(made.get()))
            made.release();
    }
    return true;
}

bool CCommonData::addDevice(quint16 deviceId, const DeviceInfo &info,
                            quorvel::RemLib::ARemLib *remLib)
{
    DeviceReport report;
    if (remLib && !findDevice(deviceId)) {
        report.driver = remLib->remoteDriver();
        report.channelCount = remLib->deviceChannelCount(deviceId);
        if (!info.brokenFirmwareUpdate)
            report.guid = remLib->deviceGUID(deviceId);
        report.customChannelNames =
            remLib->isDevicePropertySupported(deviceId, 1, QStringLiteral("Config_ChannelName"));
    }
    return addDevice(deviceId, info, report);
}

quint16 CCommonData::deviceId(const RemId &remId) const
{
    const auto it = m_devicesByRemId.lower_bound({ remId, quint16(0) });
    return it != m_devicesByRemId.end() && it->first == remId ? it->second : quint16(0);
}

CCommonData::RemId CCommonData::remId(quint16 deviceId) const
{
    const ADeviceData *device = findDevice(deviceId);
    return device ? device->remId() : RemId(RemId::InvalidId);
}

bool CCommonData::listDeviceIds(QStringList &ids) const
{
    for (const auto &d : m_devices)
        appendKey(ids, DeviceKey(d.first));
    return true;
}

bool CCommonData::listDeviceIds(QList<Key> &ids) const
{
    for (const auto &d : m_devices)
        appendKey(ids, DeviceKey(d.first));
    return true;
}

bool CCommonData::deviceRecord(ARecord *record) const
{
    auto *device = qobject_cast<CDeviceRecord *>(record);
    bool ok = false;
    const quint64 id = device ? device->uniqueId().toULongLong(&ok) : 0;
    const ADeviceData *entry = ok ? findDevice(quint16(id)) : nullptr;
    if (!entry)
        return false;
    if (device->checkValidMembers(Rec::M_InterfaceName)) {
        const AInterface *interface = m_interfaceList->interfaceAt(entry->interfaceId());
        device->setInterfaceName(interface ? interface->displayName() : QString());
    }
    return entry->fillRecord(device);
}

bool CCommonData::deviceGuid(quint16 deviceId, CDeviceRecord::Guid *guid) const
{
    const ADeviceData *entry = findDevice(deviceId);
    if (entry && guid)
        *guid = entry->guid();
    return entry != nullptr;
}

bool CCommonData::deviceFlags(quint16 deviceId, DeviceFlags *flags) const
{
    const ADeviceData *entry = findDevice(deviceId);
    if (entry && flags)
        *flags = entry->flags();
    return entry != nullptr;
}

unsigned long long CCommonData::setDeviceRecord(const QVariant &id, const ARecord *record,
                                                bool *changed)
{
    bool ok = false;
    const quint64 number = id.toULongLong(&ok);
    if (!ok)
        return 0;
    if (changed)
        *changed = false;
    ADeviceData *entry = findDevice(quint16(number));
    const auto *device = qobject_cast<const CDeviceRecord *>(record);
    if (!entry || !device)
        return 0;
    const bool wasInProject = entry->isInProject();
    const RemId oldRemId = entry->remId();
    unsigned long long mask = entry->fillEntry(device);
    if (!(entry->remId() == oldRemId)) {
        m_devicesByRemId.erase({ oldRemId, quint16(number) });
        m_devicesByRemId.emplace(entry->remId(), quint16(number));
    }
    if (device->checkValidMembers(Rec::M_InterfaceName)) {
        QString interfaceId;
        if (device->interfaceName() == QLatin1String(kVirtualInterface)) {
            interfaceId = QLatin1String(kVirtualInterface);
        } else if (const AInterface *interface =
                       m_interfaceList->interfaceAt(device->interfaceName())) {
            interfaceId = interface->uniqueId();
        } else {
            interfaceId = entry->interfaceId(); // an unknown interface changes nothing
        }
        if (interfaceId != entry->interfaceId()) {
            entry->setInterfaceId(interfaceId);
            mask |= Rec::M_InterfaceId | Rec::M_InterfaceName;
        }
    }
    const bool inProject = entry->isInProject();
    if (!(mask & kDeviceRowMembers) && inProject == wasInProject)
        return mask;
    if (changed && (wasInProject || inProject))
        *changed = true;
    if (inProject) {
        if (!gatherDeviceRow(quint16(number), mask))
            entry->serialize(true, mask, getDbConnectionName());
    } else if (wasInProject) {
        dropGatheredDeviceRow(quint16(number));
        entry->removeFromDatabase(getDbConnectionName());
    }
    return mask;
}

bool CCommonData::removeDevice(quint16 deviceId)
{
    const auto it = m_devices.find(deviceId);
    if (it == m_devices.end())
        return false;
    // The connection's name read once for the device's rows and its channels'.
    const QString connection = getDbConnectionName();
    removeChannelsOfDevice(deviceId, connection);
    it->second->removeFromDatabase(connection);
    m_devicesByRemId.erase({ it->second->remId(), deviceId });
    m_deviceById.erase(deviceId);
    m_devices.erase(it);
    return true;
}

int CCommonData::removeDeviceChannelsOfDevice(quint16 deviceId)
{
    return removeChannelsOfDevice(deviceId, getDbConnectionName());
}

int CCommonData::removeChannelsOfDevice(quint16 deviceId, const QString &connection)
{
    const ADeviceData *device = findDevice(deviceId);
    if (!device)
        return 0;
    const int count = device->channelCount();
    if (count <= 0)
        return 0;
    // The device's channels 1..count sit side by side in the tree: found once, removed as one
    // range.
    const auto first = m_channels.lower_bound(ChannelIndex(deviceId, 1));
    const auto end = m_channels.lower_bound(ChannelIndex(deviceId, count + 1));
    for (auto it = first; it != end; ++it) {
        it->second->removeFromDatabase(connection);
        m_channelById.erase(channelSlot(it->first));
    }
    m_channels.erase(first, end);
    return count;
}

// ---- channels

bool CCommonData::addDeviceChannel(CDeviceChannel *channel)
{
    if (!channel)
        return false;
    const ChannelIndex index = channelIndex(channel->deviceChannelId());
    auto &slot = m_channels[index];
    if (slot)
        return false;
    slot.reset(channel);
    m_channelById[channelSlot(index)] = channel;
    return true;
}

void CCommonData::removeDeviceChannel(const ChannelKey &key)
{
    const auto it = m_channels.find(channelIndex(key));
    if (it == m_channels.end())
        return;
    it->second->removeFromDatabase(getDbConnectionName());
    m_channelById.erase(channelSlot(it->first));
    m_channels.erase(it);
}

bool CCommonData::listDeviceChannelIds(QStringList &ids) const
{
    forEachChannel(nullptr, [&](const ChannelKey &key) { appendKey(ids, key); });
    return true;
}

bool CCommonData::listDeviceChannelIds(QList<Key> &ids) const
{
    forEachChannel(nullptr, [&](const ChannelKey &key) { appendKey(ids, key); });
    return true;
}

bool CCommonData::listDeviceChannelIdsForDevice(quint16 deviceId, QStringList &ids) const
{
    forEachChannel(&deviceId, [&](const ChannelKey &key) { appendKey(ids, key); });
    return true;
}

bool CCommonData::listDeviceChannelIdsForDevice(quint16 deviceId, QList<Key> &ids) const
{
    forEachChannel(&deviceId, [&](const ChannelKey &key) { appendKey(ids, key); });
    return true;
}

bool CCommonData::deviceChannelRecord(ARecord *record) const
{
    auto *channelRecord = qobject_cast<CDeviceChannelRecord *>(record);
    ChannelKey key;
    if (!channelRecord || !recordChannelKey(*channelRecord, key))
        return false;
    const CDeviceChannel *channel = findChannel(key);
    if (!channel)
        return false;
    const ADeviceData *device = findDevice(key.deviceId());
    const unsigned long long asked = channelRecord->validMembers();
    if (asked & kChannelDeviceMembers) {
        if (!device)
            return false;
        const int number = key.channelNumber();
        if (asked & ChannelRec::M_RemId)
            channelRecord->setRemId(device->remId());
        if (asked & ChannelRec::M_DeviceModel)
            channelRecord->setDeviceModel(device->model());
        if (asked & ChannelRec::M_DeviceName)
            channelRecord->setDeviceName(device->name());
        if (asked & ChannelRec::M_OutputMode)
            channelRecord->setOutputMode(device->outputMode());
        if (asked & ChannelRec::M_DeviceStatus)
            channelRecord->setDeviceStatus(device->status());
        if (asked & ChannelRec::M_OutputModeOnChannel)
            channelRecord->setOutputModeOnChannel(device->outputModeOnChannel(number));
        if (asked & ChannelRec::M_SpeakerClassOnChannel)
            channelRecord->setSpeakerClassOnChannel(device->speakerClassOnChannel(number));
    }
    const bool result = channel->fillRecord(channelRecord);
    if ((asked & ChannelRec::M_ChannelName) && !channel->isCustomChannelNameSupported()) {
        if (device)
            channelRecord->setChannelName(device->name());
        else
            channelRecord->removeValidMembers(ChannelRec::M_ChannelName);
    }
    return result;
}

unsigned long long CCommonData::setDeviceChannelRecord(const QVariant &id, const ARecord *record,
                                                       bool *changed)
{
    ChannelKey key;
    if (!parseChannelKey(id.toString(), key))
        return 0;
    if (changed)
        *changed = false;
    CDeviceChannel *channel = findChannel(key);
    if (!channel)
        return 0;
    const bool wasInProject = channel->isInProject();
    const bool wasSerializable = channel->IsSerializable();
    const unsigned long long mask = channel->fillEntry(record);
    const bool inProject = channel->isInProject();
    const bool serializable = channel->IsSerializable();
    if (!(mask & (kChannelRowMembers | kChannelSerializable)) && inProject == wasInProject)
        return mask;
    if (changed && (wasInProject || inProject))
        *changed = true;
    if (inProject && serializable) {
        if (!gatherChannelRow(channelIndex(key), mask))
            channel->serialize(true, mask, getDbConnectionName());
    } else if ((wasInProject && !inProject) || (wasSerializable && !serializable)) {
        dropGatheredChannelRow(channelIndex(key));
        channel->removeFromDatabase(getDbConnectionName());
    }
    return mask;
}

// --- rows written once per gathering ---

CCommonData::CGatheredRowWrites::CGatheredRowWrites(CCommonData *data)
    : m_data(data)
{
    if (m_data)
        ++m_data->m_gatheringDepth;
}

CCommonData::CGatheredRowWrites::~CGatheredRowWrites()
{
    if (m_data && --m_data->m_gatheringDepth == 0)
        m_data->writeGatheredRows();
}

bool CCommonData::gatherDeviceRow(quint16 deviceId, unsigned long long members)
{
    if (m_gatheringDepth == 0)
        return false;
    const auto at = m_gatheredDeviceAt.constFind(deviceId);
    if (at != m_gatheredDeviceAt.constEnd()) {
        m_gatheredDevices[at.value()].second |= members;
    } else {
        m_gatheredDeviceAt.insert(deviceId, m_gatheredDevices.size());
        m_gatheredDevices.emplace_back(deviceId, members);
    }
    return true;
}

bool CCommonData::gatherChannelRow(const ChannelIndex &index, unsigned long long members)
{
    if (m_gatheringDepth == 0)
        return false;
    const quint64 slot = channelSlot(index);
    const auto at = m_gatheredChannelAt.constFind(slot);
    if (at != m_gatheredChannelAt.constEnd()) {
        m_gatheredChannels[at.value()].second |= members;
    } else {
        m_gatheredChannelAt.insert(slot, m_gatheredChannels.size());
        m_gatheredChannels.emplace_back(index, members);
    }
    return true;
}

// A dropped row keeps its place with no members: the positions of the others stay.
void CCommonData::dropGatheredDeviceRow(quint16 deviceId)
{
    const auto at = m_gatheredDeviceAt.find(deviceId);
    if (at == m_gatheredDeviceAt.end())
        return;
    m_gatheredDevices[at.value()].first = 0;
    m_gatheredDeviceAt.erase(at);
}

void CCommonData::dropGatheredChannelRow(const ChannelIndex &index)
{
    const auto at = m_gatheredChannelAt.find(channelSlot(index));
    if (at == m_gatheredChannelAt.end())
        return;
    m_gatheredChannels[at.value()].first.first = 0;
    m_gatheredChannelAt.erase(at);
}

// The devices' rows before the channels', as the changes that bring a device into the project
// write them; an entry gone or out of the project meanwhile is not written.
void CCommonData::writeGatheredRows()
{
    const std::vector<std::pair<quint16, unsigned long long>> devices = std::move(m_gatheredDevices);
    const std::vector<std::pair<ChannelIndex, unsigned long long>> channels = std::move(m_gatheredChannels);
    m_gatheredDevices.clear();
    m_gatheredChannels.clear();
    m_gatheredDeviceAt.clear();
    m_gatheredChannelAt.clear();
    const QString connection = getDbConnectionName();
    // The rows share a few sets of columns: each set's update is built once and run again.
    const CRowUpdatePlans plans(connection);
    for (const auto &row : devices) {
        ADeviceData *entry = row.first != 0 ? findDevice(row.first) : nullptr;
        if (entry && entry->isInProject())
            entry->serialize(true, row.second, connection);
    }
    // The channels stored already of the devices whose rows only come into the project, read
    // once: such a row then needs no count of its own to find it has nothing to write.
    std::vector<CDeviceChannel *> written;
    written.reserve(channels.size());
    QSet<quint16> comingIn;
    for (const auto &row : channels) {
        const auto it = row.first.first != 0 ? m_channels.find(row.first) : m_channels.end();
        CDeviceChannel *channel = it != m_channels.end() ? it->second.get() : nullptr;
        if (channel && (!channel->isInProject() || !channel->IsSerializable()))
            channel = nullptr;
        written.push_back(channel);
        if (channel && !(row.second & kChannelStoredColumns))
            comingIn.insert(row.first.first);
    }
    const QSet<quint64> stored = comingIn.isEmpty() ? QSet<quint64>() : storedChannelSlots(connection, comingIn);
    for (std::size_t i = 0; i < channels.size(); ++i) {
        const auto &row = channels[i];
        if (!written[i])
            continue;
        if (!(row.second & kChannelStoredColumns) && stored.contains(channelSlot(row.first)))
            continue;
        written[i]->serialize(true, row.second, connection);
    }
}

QSet<quint64> CCommonData::storedChannelSlots(const QString &connection, const QSet<quint16> &devices)
{
    QSet<quint64> held;
    const QSqlDatabase db = QSqlDatabase::database(connection, false);
    if (!db.isOpen())
        return held;
    QStringList ids;
    ids.reserve(devices.size());
    for (const quint16 id : devices)
        ids << QString::number(id);
    // Only the asked devices' rows (the table's index on the device): a slice of an add reads
    // its own devices, not the whole rig's channels.
    const QString sql = QStringLiteral("SELECT DeviceId, DeviceChannel FROM 'DeviceChannels' WHERE DeviceId IN (%1)")
                            .arg(ids.join(QLatin1Char(',')));
    // Integers only: a stored text or real is left to the row's own count.
    const auto take = [&held](qlonglong id, qlonglong channel) {
        if (id <= 0 || id > 0xFFFF || channel < INT_MIN || channel > INT_MAX)
            return;
        held.insert(channelSlot({quint16(id), int(channel)}));
    };
    // Straight from the statement where the driver's is SQLite: the two integers of each row
    // without a value object of either.
    if (sqlite3 *handle = SqliteRows::handle(db)) {
        sqlite3_stmt *statement = nullptr;
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(handle, text.constData(), text.size(), &statement, nullptr) == SQLITE_OK && statement) {
            // A step that fails ends the read: the rows not read yet count themselves.
            while (sqlite3_step(statement) == SQLITE_ROW) {
                if (sqlite3_column_type(statement, 0) == SQLITE_INTEGER && sqlite3_column_type(statement, 1) == SQLITE_INTEGER)
                    take(sqlite3_column_int64(statement, 0), sqlite3_column_int64(statement, 1));
            }
            sqlite3_finalize(statement);
            return held;
        }
        sqlite3_finalize(statement);
    }
    QSqlQuery rows(db);
    rows.setForwardOnly(true);
    if (!rows.exec(sql))
        return held; // each row then counts itself
    while (rows.next()) {
        const QVariant device = rows.value(0);
        const QVariant number = rows.value(1);
        if (device.userType() != QMetaType::LongLong || number.userType() != QMetaType::LongLong)
            continue;
        take(device.toLongLong(), number.toLongLong());
    }
    return held;
}

} // namespace P7742::DataModel
