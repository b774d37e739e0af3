// Device entries: the model table, firmware and output-mode rules, record exchange and
// the "Devices" rows.
#include "DataModel/device.h"
#include "DataModel/entryQueryCache.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace P7742::DataModel {

const char *const kUnknownConnectionRemoveDevice = "Trying to remove a device from unknown database connection in %s %d";

namespace {
const char kDeviceDataUnit[] = "DataModel/device";
using Rec = CDeviceRecord;
using Row = DeviceModelRow;

template<typename T> ADeviceData *make(QObject *parent)
{
    return new T(parent);
}

// One row per model: code, channels, starting input mode, firmware rule, output rule. The
// two-channel models start analog (1): their input mode is analog or digital, never off.
const Row kModels[] = {
    {DeviceType::Holma, 1, 0, 0x04, 3, Row::OR_Device, nullptr, make<CDeviceDataHolma>},
    {DeviceType::Mirra, 2, 1, 0x05, 11, Row::OR_Device, nullptr, make<CDeviceDataMirra>},
    {DeviceType::Kelo, 2, 1, 0x06, 6, Row::OR_Device, nullptr, make<CDeviceDataKelo>},
    {DeviceType::Tovan, 4, 1, 0x07, -1, Row::OR_ChannelPairs, nullptr, make<CDeviceDataTovan>},
    {DeviceType::Lx, 0, 0, 0x08, -1, Row::OR_Device, nullptr, make<CDeviceDataLx>},
    {DeviceType::Pessa, 4, 1, 0x09, -1, Row::OR_ChannelPairs, nullptr, make<CDeviceDataPessa>},
    {DeviceType::Ulvo, 4, 0, 0x0A, -1, Row::OR_ChannelPairs, nullptr, make<CDeviceDataUlvo>},
    {DeviceType::Wendo, 4, 0, 0x0B, -1, Row::OR_ChannelPairs, nullptr, make<CDeviceDataWendo>},
    {DeviceType::Vantor, 1, 0, 0xA1, -1, Row::OR_Device, nullptr, make<CDeviceDataVantor>},
    {DeviceType::Unknown, 0, 0, -1, -1, Row::OR_None, "Unknown", make<CDeviceDataUnknown>},
};

// Modes of the channel pairs 1-2 and 3-4 for the four-channel output modes 0 to 8.
const int kPairModes[9][2] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}, {1, 1}, {2, 1}, {1, 2}, {2, 2}};

constexpr unsigned long long kTakenPlain = Rec::M_RemId | Rec::M_Name | Rec::M_FirmwareString | Rec::M_InterfaceId
    | Rec::M_Flags | Rec::M_OutputMode | Rec::M_InputMode | Rec::M_ConnectFailure;
constexpr unsigned long long kFilled = kTakenPlain | Rec::M_Guid | Rec::M_Status | Rec::M_ChannelCount;
constexpr unsigned long long kDeviceDataStoredMembers = 0x4c081000;
} // namespace

const DeviceModelRow *ADeviceData::modelRow(DeviceType type)
{
    for (const Row &row : kModels)
        if (row.type == type)
            return &row;
    return nullptr;
}

const DeviceModelRow &ADeviceData::row(DeviceType type)
{
    const Row *found = modelRow(type);
    return found ? *found : kModels[std::size(kModels) - 1];
}

ADeviceData *ADeviceData::createDevice(DeviceType type, QObject *parent)
{
    if (const Row *found = modelRow(type))
        return found->create(parent);
    qCritical("ADevice::createDevice: Unsupported devicetype");
    return nullptr;
}

ADeviceData::ADeviceData(const DeviceModelRow &row, QObject *parent)
    : ADeviceData(row, DeviceKey(), parent)
{ }

ADeviceData::ADeviceData(const DeviceModelRow &row, const DeviceKey &key, QObject *parent)
    : ADataModelEntry(parent)
    , m_row(&row)
    , m_key(key)
{
    m_values.setStatus(DS_Initialized);
    m_values.setOutputMode(quorvel::RemLib::RemoteDriver::OutputDualDual);
    m_values.setChannelCount(row.channelCount);
    m_values.setInputMode2(row.inputMode);
}

ADeviceData::ADeviceData(const ADeviceData &other)
    : ADataModelEntry(other)
    , m_row(other.m_row)
    , m_key(other.m_key)
    , m_values(other.m_values)
    , m_timeoutClock(other.m_timeoutClock)
{ }

ADeviceData &ADeviceData::operator=(const ADeviceData &other)
{
    m_key = other.m_key;
    m_values = other.m_values;
    m_timeoutClock = other.m_timeoutClock;
    return *this;
}

ADeviceData::~ADeviceData() = default;

void ADeviceData::setGuid(const Guid &guid)
{
    m_values.setGuid(guid);
    updateDeviceSupportedStatus();
}

void ADeviceData::setTimeout(bool on)
{
    m_values.setTimeout(on);
    if (on)
        m_timeoutClock.start();
}

qint64 ADeviceData::timeoutElapsed() const
{
    return isTimeout() && m_timeoutClock.isValid() ? m_timeoutClock.elapsed() : 0;
}

DeviceType ADeviceData::model() const
{
    return m_row->type;
}

QString ADeviceData::modelString() const
{
    return m_row->modelString ? QString::fromLatin1(m_row->modelString) : quorvel::CoreLib::deviceEnumToString(model());
}

OutputMode ADeviceData::outputModeOnChannel(int channel) const
{
    switch (m_row->outputRule) {
    case Row::OR_Device:
        return outputMode();
    case Row::OR_None:
        break;
    case Row::OR_ChannelPairs: {
        const int mode = outputMode();
        if (channel < 0 || channel > channelCount() || mode < 0 || mode > 8)
            break;
        return OutputMode(kPairModes[mode][channel <= 2 ? 0 : 1]);
    }
    }
    return quorvel::RemLib::RemoteDriver::OutputModeNone;
}

SpeakerClassification ADeviceData::speakerClassOnChannel(int channel) const
{
    switch (outputModeOnChannel(channel)) {
    case 0:
        return 3;
    case 1:
        return channel % 2 != 0 ? 1 : 2;
    case 2:
        return 4;
    default:
        return 0;
    }
}

void ADeviceData::updateDeviceSupportedStatus()
{
    const Guid g = guid();
    const bool supported = m_row->modelByte >= 0 && g.makerCode() == 0xA7 && g.modelCode() == m_row->modelByte
        && (m_row->versionAbove < 0 || g.version() > m_row->versionAbove);
    if (supported)
        modifyStatus({}, DS_FirmwareNotSupported);
    else
        modifyStatus(DS_FirmwareNotSupported, {});
}

unsigned long long ADeviceData::fillEntry(const ARecord *record)
{
    const auto *device = qobject_cast<const CDeviceRecord *>(record);
    if (!device)
        return 0;
    const unsigned long long given = device->validMembers();
    unsigned long long changed = m_values.takeMembersFrom(*device, given & kTakenPlain);
    if ((given & Rec::M_Status) && device->status() != status()) {
        const unsigned long long diff = quint32(int(device->status() ^ status())) & 0xFF;
        setStatus(device->status());
        changed |= Rec::M_Status | (diff << 48);
    }
    if ((given & Rec::M_Guid) && device->guid() != guid()) {
        const DeviceStatusFlags before = status();
        setGuid(device->guid());
        changed |= Rec::M_Guid;
        if (status() != before)
            changed |= Rec::M_Status;
    }
    return changed;
}

bool ADeviceData::fillRecord(ARecord *record) const
{
    auto *device = qobject_cast<CDeviceRecord *>(record);
    if (!device)
        return false;
    const unsigned long long asked = device->validMembers();
    device->copyMembersFrom(m_values, asked & kFilled);
    if (asked & Rec::M_Model)
        device->setModel(model());
    return true;
}

bool ADeviceData::serialize(bool write, unsigned long long members, const QString &connectionName,
                            unsigned long long *done)
{
    if (isFileDevice())
        return true;
    return serializeRow(table(), write, members, connectionName, done);
}

bool ADeviceData::readRowsInIdOrder(unsigned long long members, const QString &connectionName,
                                    const std::function<ADeviceData *(const QVariant &, const QVariant &)> &make,
                                    const std::function<bool(ADeviceData &)> &done)
{
    ADeviceData *device = nullptr;
    return readRowsInOrder(
        table(), members, connectionName, QStringLiteral("Id, Model"), QStringLiteral("ORDER BY Id ASC"),
        [&](const QSqlQuery &row, int extraAt, RowTake *take) -> ADataModelEntry * {
            const QVariant id = row.value(extraAt);
            device = make(id, row.value(extraAt + 1));
            // The ids are the table's own key: each row is the one its id finds.
            if (device && (device->isFileDevice() || id.userType() != QMetaType::LongLong))
                *take = RowTake::OwnRead;
            return device;
        },
        [&](ADataModelEntry *) { return done(*device); });
}

QString ADeviceData::tableName() const
{
    return QStringLiteral("Devices");
}

VersionPair ADeviceData::tableVersion() const
{
    return VersionPair(1, 1);
}

namespace {
using RemId = ADeviceData::RemId;
const char kRemoveDevice[] = "DELETE FROM 'Devices' WHERE Id = ?";

bool removeDeviceRow(const QSqlDatabase &open, const QString &connectionName, uint id, const RemId &remId)
{
    QSqlQuery fresh(open);
    QSqlQuery *remove = nullptr;
    bool removed = EntryQueries::prepared(open, connectionName, QString::fromLatin1(kRemoveDevice), fresh, &remove);
    if (removed) {
        remove->addBindValue(id);
        removed = remove->exec();
    }
    EntryQueries::release(remove);
    if (!removed)
        qWarning("Failed to remove device with remId %s from database", qPrintable(remId.toString()));
    return removed;
}

// A kept device removal: key[0] the device's id, key[1] its RemId's subnet and device.
bool removeKeptDeviceRow(const QString &connectionName, const CRowRemovalDeferral::KeptRow &row)
{
    const QSqlDatabase open = QSqlDatabase::database(connectionName, false);
    if (!open.isOpen())
        return false;
    RemId remId;
    remId.setSubnet(quint8(row.key[1] >> 8));
    remId.setDevice(quint8(row.key[1] & 0xFF));
    return removeDeviceRow(open, connectionName, uint(row.key[0]), remId);
}
} // namespace

void ADeviceData::removeFromDatabase(const QString &connectionName)
{
    QSqlDatabase db;
    if (openConnection(connectionName, kUnknownConnectionRemoveDevice, kDeviceDataUnit, __LINE__, &db) != Connection::Open)
        return;
    // One statement for every device of a batch (a project's close removes them all).
    const uint id = uint(m_key.deviceId());
    const RemId held = remId();
    // A database about to be thrown away keeps the removal for the case it stays after all.
    CRowRemovalDeferral::KeptRow kept;
    kept.remove = &removeKeptDeviceRow;
    kept.statement = kRemoveDevice;
    kept.key[0] = id;
    kept.key[1] = (qint64(held.subnet()) << 8) | held.device();
    if (CRowRemovalDeferral::defer(connectionName, kept))
        return;
    removeDeviceRow(db, connectionName, id, held);
}

const EntryTable &ADeviceData::table()
{
    using E = ADataModelEntry;
    static auto dev = [](const E &e) -> const ADeviceData & { return static_cast<const ADeviceData &>(e); };
    static auto set = [](E &e) -> ADeviceData & { return static_cast<ADeviceData &>(e); };

    static const EntryColumn columns[] = {
        {0, nullptr, nullptr, ":id", 0, [](const E &e) { return QVariant(uint(dev(e).m_key.deviceId())); }},
        {Rec::M_RemId, "'SubnetId' = %1, 'DeviceId' = %2", nullptr, nullptr, 0,
         [](const E &e) {
             const RemId id = dev(e).remId();
             return QVariant(QVariantList{uint(id.subnet()), uint(id.device())});
         }},
        {Rec::M_Model, "'Model' = :model", ":model", ":Model", 0, [](const E &e) { return QVariant(dev(e).modelString()); }},
        {Rec::M_Name, "'Name' = :devname", ":devname", ":Name", 0, [](const E &e) { return QVariant(dev(e).name()); }},
        {Rec::M_OutputMode, "'OutputMode' = '%1'", nullptr, ":Outputmode", 0,
         [](const E &e) { return QVariant(int(dev(e).outputMode())); }},
        {Rec::M_InputMode, "'InputMode' = '%1'", nullptr, ":Inputmode", 0,
         [](const E &e) { return QVariant(int(dev(e).inputMode2())); }},
        {0, nullptr, nullptr, ":SubnetId", 0, [](const E &e) { return QVariant(uint(dev(e).remId().subnet())); }},
        {0, nullptr, nullptr, ":DeviceId", 0, [](const E &e) { return QVariant(uint(dev(e).remId().device())); }},
    };
    static const EntryRead reads[] = {
        {Rec::M_Name, 1, [](E &e, const QSqlQuery &q, int i) { set(e).m_values.setName(q.value(i).toString()); return true; }},
        {Rec::M_RemId, 2, [](E &e, const QSqlQuery &q, int i) {
             RemId id;
             id.setSubnet(quint8(q.value(i).toUInt()));
             id.setDevice(quint8(q.value(i + 1).toUInt()));
             set(e).m_values.setRemId(id);
             return true;
         }},
        {Rec::M_InputMode, 4, [](E &e, const QSqlQuery &q, int i) { set(e).m_values.setInputMode2(q.value(i).toInt()); return true; }},
        {Rec::M_OutputMode, 5, [](E &e, const QSqlQuery &q, int i) {
             set(e).m_values.setOutputMode(OutputMode(q.value(i).toInt()));
             return true;
         }},
    };
    static const EntryLayout current{
        kUnknownConnectionSerialze,
        "SELECT Id,Name,SubnetId,DeviceId,InputMode,OutputMode FROM 'Devices' WHERE Id = :dId",
        reads, int(std::size(reads)), false, kDeviceDataStoredMembers};
    static const EntryTable devices{
        kDeviceDataUnit,
        "Devices",
        1,
        1,
        kUnknownConnectionSerialze,
        false,
        "SELECT count(*) FROM 'Devices' WHERE Id = ?",
        "UPDATE 'Devices' SET ",
        " WHERE Id = %1",
        kDeviceDataStoredMembers,
        "INSERT into 'Devices' (Id,Name,Model,SubnetId,DeviceId,Inputmode,Outputmode) "
        "VALUES(:id,:Name,:Model,:SubnetId,:DeviceId,:Inputmode,:Outputmode)",
        0x4c081001,
        columns,
        int(std::size(columns)),
        &current,
        nullptr,
        -1,
        true,
        nullptr,
    };
    return devices;
}

} // namespace P7742::DataModel
