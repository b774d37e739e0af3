#include "PersistedProject.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonValue>

using namespace P7742::DataModel;

namespace PersistedProject {

QString databasePath()
{
    const QString dir = qEnvironmentVariable("TESK_DM_PERSIST_DIR");
    return dir.isEmpty() ? QString() : QDir(dir).filePath(QStringLiteral("persisted.db"));
}

QString recordsPath()
{
    const QString dir = qEnvironmentVariable("TESK_DM_PERSIST_DIR");
    return dir.isEmpty() ? QString() : QDir(dir).filePath(QStringLiteral("persisted.json"));
}

namespace {
// Keys as their text, maps member by member; everything else as JSON takes it.
QJsonValue memberJson(const QVariant &value)
{
    using quorvel::CoreLib::DataTypes::CKey;
    if (value.userType() == qMetaTypeId<CKey>())
        return value.value<CKey>().toString();
    if (value.userType() == QMetaType::QVariantMap) {
        QJsonObject object;
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            object.insert(it.key(), memberJson(it.value()));
        return object;
    }
    const QJsonValue json = QJsonValue::fromVariant(value);
    return json.isNull() && !value.isNull() ? QJsonValue(value.toString()) : json;
}

QString bitName(unsigned long long bit)
{
    return QStringLiteral("0x%1").arg(bit, 0, 16);
}
} // namespace

QJsonObject recordJson(const ARecord &record, unsigned long long mask)
{
    QJsonObject json{{QStringLiteral("id"), record.uniqueId().toString()}};
    for (unsigned long long bit = 2; bit && bit <= mask; bit <<= 1) {
        if (mask & bit)
            json.insert(bitName(bit), memberJson(record.memberValue(bit)));
    }
    return json;
}

QString differenceTo(const ARecord &record, unsigned long long mask, const QJsonObject &json)
{
    const QJsonObject own = recordJson(record, mask);
    for (auto it = own.begin(); it != own.end(); ++it) {
        if (!json.contains(it.key()) || json.value(it.key()) != it.value())
            return QStringLiteral("%1: %2").arg(it.key(), record.uniqueId().toString());
    }
    return own.size() == json.size() ? QString() : QStringLiteral("member count");
}

QString password()
{
    return QStringLiteral("encore-2024");
}

CProjectInfoRecord information()
{
    CProjectInfoRecord record;
    record.setProjectName(QStringLiteral("Festival main stage"));
    record.setProjectDateTimeUTC(QDateTime(QDate(2024, 7, 12), QTime(18, 30, 5), Qt::UTC));
    record.setAuthorName(QStringLiteral("Jörg"));
    record.setAuthorDateTimeUTC(QDateTime(QDate(2024, 7, 1), QTime(9, 0), Qt::UTC));
    record.setComment(QStringLiteral("delay towers at 60 m"));
    record.setAppVersion(2, 20, 2);
    record.setAppVersionPlenaris(4, 3, 1);
    return record;
}

CProjectSettingsRecord settings()
{
    CProjectSettingsRecord record;
    record.setUnitWeight(CProjectSettingsRecord::UnitWeight(1));
    record.setUnitLength(CProjectSettingsRecord::UnitLength::Feet);
    record.setUnitDelay(CProjectSettingsRecord::UnitDelay::Meter);
    record.setUnitTemperature(CProjectSettingsRecord::UnitTemperature::Kelvin);
    record.setStartMode(CProjectSettingsRecord::SM_Tuning);
    record.setDetailView(CProjectSettingsRecord::DV_InputMonitoring);
    record.setAdditionalData(QStringLiteral("ArrayView"), QStringLiteral("side"));
    return record;
}

QList<CGroupRecord> groups()
{
    QList<CGroupRecord> list;
    auto add = [&list](quint64 id, GroupType type, const QString &name, quint64 parent, GroupFlags flags,
                       const CGroupRecord::DeviceChannelKey &key) {
        CGroupRecord record;
        record.setUniqueId(QVariant::fromValue(id));
        record.setGroupType(type);
        record.setDisplayName(name);
        record.setParentId(parent);
        record.setFlags(flags);
        record.setDeviceChannel(key);
        list.append(record);
    };
    add(1, GT_Group, QStringLiteral("All"), 0, GF_Locked, {});
    add(2, GT_Group, QStringLiteral("Mains"), 1, GF_Collapsed, {});
    add(3, GT_DeviceChannel, QStringLiteral("Main L"), 2, {}, CGroupRecord::DeviceChannelKey(201, 3));
    add(4, GT_Group, QStringLiteral("Fills"), 1, {}, {});
    add(5, GT_DeviceChannel, QStringLiteral("Main R"), 2, {}, CGroupRecord::DeviceChannelKey(201, 4));
    add(6, GT_Group, QStringLiteral("Front fills"), 4, GF_Collapsed, {});
    add(7, GT_DeviceChannel, QStringLiteral("Fill 1"), 6, {}, CGroupRecord::DeviceChannelKey(202, 1));
    add(8, GT_DeviceChannel, QStringLiteral("Fill 2"), 6, {}, CGroupRecord::DeviceChannelKey(202, 2));
    add(9, GT_DeviceChannel, QStringLiteral("Main L too"), 4, {}, CGroupRecord::DeviceChannelKey(201, 3));
    add(10, GT_Group, QStringLiteral("Delays"), 1, GF_Locked | GF_Collapsed, {});
    return list;
}

QList<CDeviceRecord> devices()
{
    QList<CDeviceRecord> list;
    auto add = [&list](quint16 id, DeviceType model, const QString &name, quint8 subnet, quint8 device, int input,
                       int output) {
        CDeviceRecord record;
        record.setDeviceId(id);
        record.setModel(model);
        record.setName(name);
        record.setRemId(CDeviceRecord::RemId(subnet, device));
        record.setInputMode2(input);
        record.setOutputMode(OutputMode(output));
        list.append(record);
    };
    add(201, DeviceType::Tovan, QStringLiteral("Main L"), 1, 3, 1, 6);
    add(202, DeviceType::Mirra, QStringLiteral("Fill \"front\""), 1, 4, 0, 1);
    add(310, DeviceType::Vantor, QStringLiteral("Sensor"), 3, 1, 0, 0);
    return list;
}

QList<CDeviceChannelRecord> channels()
{
    QList<CDeviceChannelRecord> list;
    auto add = [&list](quint16 device, int channel, const QString &name, quint16 speakerId) {
        CDeviceChannelRecord record;
        record.setDeviceChannelId(CDeviceChannelRecord::DeviceChannelKey(device, channel));
        record.setChannelName(name);
        SpeakerSetupInfo setup; // the rows keep the speaker id alone
        setup.setSpeakerId(speakerId);
        record.setSpeakerSetup(&setup);
        list.append(record);
    };
    for (int channel = 1; channel <= 4; ++channel)
        add(201, channel, QStringLiteral("Main L %1").arg(channel), quint16(10 + channel));
    add(202, 1, QStringLiteral("Fill"), 10);
    add(202, 2, QString(), 0);
    add(310, 1, QStringLiteral("Sensor"), 0);
    return list;
}

} // namespace PersistedProject
