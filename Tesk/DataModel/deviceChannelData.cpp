// Device-channel entries: multi-way flags, channel letters, record exchange and the
// "DeviceChannels" rows.
#include "DataModel/deviceChannel.h"

#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>

namespace P7742::DataModel {

namespace {
const char kDeviceChannelDataUnit[] = "DataModel/deviceChannel";
using ChannelRec = CDeviceChannelRecord;
// Bits the entry derives itself; a record cannot set them.
constexpr DeviceChannelFlags kOwnFlags = DCF_CustomChannelNameSupported | DCF_MultiWay | DCF_FirstChMultiWay;

// Channel k as the letter of code k + 64, from the low byte of k taken as signed.
QString channelLetter(int channel)
{
    return QString(QChar(uchar(qint8(channel) + 64)));
}
} // namespace

CDeviceChannel::CDeviceChannel(QObject *parent)
    : ADataModelEntry(parent)
{ }

CDeviceChannel::CDeviceChannel(DeviceChannelKey key, const QString &name, unsigned short speakerId,
                               const QString &setupName, QObject *parent)
    : ADataModelEntry(parent)
    , m_key(key)
    , m_name(name)
    , m_speakerSetup(speakerId, setupName, QString(), quorvel::CoreLib::DataTypes::CSpeakerClass())
{
    updateDeviceChannelFlags();
}

CDeviceChannel::CDeviceChannel(const CDeviceChannel &other)
    : ADataModelEntry(other)
    , m_key(other.m_key)
    , m_name(other.m_name)
    , m_speakerSetup(other.m_speakerSetup)
    , m_serializable(other.m_serializable)
{
    updateDeviceChannelFlags();
}

CDeviceChannel &CDeviceChannel::operator=(const CDeviceChannel &other)
{
    m_key = other.m_key;
    m_name = other.m_name;
    m_speakerSetup = other.m_speakerSetup;
    m_serializable = other.m_serializable;
    return *this;
}

CDeviceChannel::~CDeviceChannel()
{
    clear();
}

void CDeviceChannel::clear()
{
    m_speakerSetup.clear();
    m_key.setDeviceId(0);
    m_key.setChannelNumber(-1);
    m_flags = {};
    m_serializable = true;
}

void CDeviceChannel::setSpeakerSetup(const SpeakerSetupInfo *setup)
{
    if (setup)
        m_speakerSetup = *setup;
    updateDeviceChannelFlags();
}

void CDeviceChannel::updateDeviceChannelFlags()
{
    const int ways = m_speakerSetup.wayCount();
    m_flags.setFlag(DCF_FirstChMultiWay, isFirstChMultiWay(ways, m_key.channelNumber()));
    m_flags.setFlag(DCF_MultiWay, isMultiWay(ways));
}

QString CDeviceChannel::chNumToDisplay() const
{
    const int ways = m_speakerSetup.wayCount();
    const int channel = m_key.channelNumber();
    if (ways < 2)
        return channelLetter(channel);
    const int d = channel < 1 ? 0 : channel - 1;
    const int first = d - d % ways + 1;
    QStringList letters;
    for (int way = 0; way < ways; ++way)
        letters << channelLetter(first + way);
    return letters.join(QLatin1Char('/'));
}

unsigned long long CDeviceChannel::fillEntry(const ARecord *record)
{
    const auto *channel = qobject_cast<const CDeviceChannelRecord *>(record);
    if (!channel)
        return 0;
    const unsigned long long given = channel->validMembers();
    unsigned long long changed = 0;
    if ((given & ChannelRec::M_ChannelName) && channel->channelName() != m_name) {
        m_name = channel->channelName();
        changed |= ChannelRec::M_ChannelName;
    }
    // A setup of the same speaker is not taken, whatever its names.
    if ((given & ChannelRec::M_SpeakerSetup) && channel->speakerSetupId() != m_speakerSetup.speakerId()) {
        setSpeakerSetup(&channel->speakerSetup());
        changed |= ChannelRec::M_SpeakerSetup | ChannelRec::M_Flags;
    }
    if ((given & ChannelRec::M_Flags) && (channel->flags() & ~kOwnFlags) != (m_flags & ~kOwnFlags)) {
        m_flags = (channel->flags() & ~kOwnFlags) | (m_flags & kOwnFlags);
        changed |= ChannelRec::M_Flags;
    }
    if ((given & VM_Serializable) && channel->isSerializable() != m_serializable) {
        m_serializable = channel->isSerializable();
        changed |= VM_Serializable;
    }
    return changed;
}

bool CDeviceChannel::fillRecord(ARecord *record) const
{
    auto *channel = qobject_cast<CDeviceChannelRecord *>(record);
    if (!channel)
        return false;
    const unsigned long long asked = channel->validMembers();
    if (asked & ChannelRec::M_ChannelName)
        channel->setChannelName(m_name);
    if (asked & ChannelRec::M_ChNumDisplay)
        channel->setChNumDisplay(chNumToDisplay());
    if (asked & ChannelRec::M_SpeakerSetup)
        channel->setSpeakerSetup(&m_speakerSetup);
    if (asked & ChannelRec::M_Flags)
        channel->setFlags(m_flags);
    if (asked & VM_Serializable)
        channel->setSerializable(m_serializable);
    return true;
}

bool CDeviceChannel::serialize(bool write, unsigned long long members, const QString &connectionName,
                               unsigned long long *done)
{
    if (write && !m_serializable) {
        QSqlDatabase db;
        if (openConnection(connectionName, kUnknownConnectionSerialze, kDeviceChannelDataUnit, __LINE__, &db) != Connection::Open)
            return false;
        if (done)
            *done = 0;
        return true;
    }
    return serializeRow(table(), write, members, connectionName, done);
}

QString CDeviceChannel::tableName() const
{
    return QStringLiteral("DeviceChannels");
}

VersionPair CDeviceChannel::tableVersion() const
{
    return VersionPair(1, 0);
}

void CDeviceChannel::removeFromDatabase(const QString &connectionName)
{
    removeRow(table(), connectionName);
}

bool CDeviceChannel::readRowsInIdOrder(unsigned long long members, const QString &connectionName,
                                       const std::function<CDeviceChannel *(const QVariant &, const QVariant &, const QVariant &)> &make,
                                       const std::function<bool(CDeviceChannel &)> &done)
{
    CDeviceChannel reader;
    QSet<QPair<qint64, qint64>> read;
    CDeviceChannel *channel = nullptr;
    return reader.readRowsInOrder(
        table(), members, connectionName, QStringLiteral("Id, DeviceId, DeviceChannel"), QStringLiteral("ORDER BY Id ASC"),
        [&](const QSqlQuery &row, int extraAt, RowTake *take) -> ADataModelEntry * {
            const QVariant device = row.value(extraAt + 1);
            const QVariant number = row.value(extraAt + 2);
            channel = make(row.value(extraAt), device, number);
            if (channel == nullptr)
                return nullptr;
            // Integer keys are the ones the table's own read by key finds by their values.
            if (device.userType() != QMetaType::LongLong || number.userType() != QMetaType::LongLong) {
                *take = RowTake::OwnRead;
                return channel;
            }
            const QPair<qint64, qint64> key(device.toLongLong(), number.toLongLong());
            if (read.contains(key)) {
                *take = RowTake::Skip;
                return channel;
            }
            read.insert(key);
            return channel;
        },
        [&](ADataModelEntry *) { return done(*channel); });
}

QVariantList CDeviceChannel::rowKey() const
{
    return {uint(m_key.deviceId()), m_key.channelNumber()};
}

const EntryTable &CDeviceChannel::table()
{
    using E = ADataModelEntry;
    static auto ch = [](const E &e) -> const CDeviceChannel & { return static_cast<const CDeviceChannel &>(e); };
    static auto set = [](E &e) -> CDeviceChannel & { return static_cast<CDeviceChannel &>(e); };

    static const EntryColumn columns[] = {
        {ChannelRec::M_ChannelName, "'Name' = :nme", ":nme", ":nme", 0, [](const E &e) { return QVariant(ch(e).m_name); }},
        {ChannelRec::M_SpeakerSetup, "'SpeakerSetup' = '%1'", nullptr, ":setup", 0,
         [](const E &e) { return QVariant(uint(ch(e).m_speakerSetup.speakerId())); }},
        {0, nullptr, nullptr, ":devChans", 0, [](const E &e) { return QVariant(ch(e).m_key.channelNumber()); }},
        {0, nullptr, nullptr, ":devId", 0, [](const E &e) { return QVariant(uint(ch(e).m_key.deviceId())); }},
    };
    // Only the speaker id comes back; the project loader restores the rest of the setup.
    static const EntryRead reads[] = {
        {ChannelRec::M_SpeakerSetup, 1, [](E &e, const QSqlQuery &q, int i) {
             set(e).m_speakerSetup.setSpeakerId(quint16(q.value(i).toUInt()));
             return true;
         }},
        {ChannelRec::M_ChannelName, 2, [](E &e, const QSqlQuery &q, int i) { set(e).m_name = q.value(i).toString(); return true; }},
    };
    static const EntryLayout current{
        kUnknownConnectionSerialze,
        "SELECT DeviceId, SpeakerSetup, Name FROM 'DeviceChannels' WHERE DeviceId = :id AND DeviceChannel = :channel",
        reads, int(std::size(reads)), false, 0x2001000};
    static const EntryTable channels{
        kDeviceChannelDataUnit,
        "DeviceChannels",
        1,
        0,
        kUnknownConnectionSerialze,
        false,
        "SELECT count(*) FROM 'DeviceChannels' WHERE DeviceId = ? AND DeviceChannel = ?",
        "UPDATE 'DeviceChannels' SET ",
        " WHERE DeviceId = %1 AND DeviceChannel = %2",
        0x2001000,
        "INSERT into 'DeviceChannels' (DeviceChannel,DeviceId,SpeakerSetup,Name) "
        "VALUES(:devChans,:devId,:setup,:nme)",
        0x2001001,
        columns,
        int(std::size(columns)),
        &current,
        nullptr,
        -1,
        true,
        "DELETE FROM 'DeviceChannels' WHERE DeviceId = :id AND DeviceChannel = :chan",
        kUnknownConnectionRemoveDevice,
    };
    return channels;
}

} // namespace P7742::DataModel
