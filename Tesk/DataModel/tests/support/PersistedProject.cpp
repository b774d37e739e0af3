#include "PersistedProject.h"

#include <QDir>

using namespace P7742::DataModel;

namespace PersistedProject {

QString databasePath()
{
    const QString dir = qEnvironmentVariable("TESK_DM_PERSIST_DIR");
    return dir.isEmpty() ? QString() : QDir(dir).filePath(QStringLiteral("persisted.db"));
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
    return list;
}

} // namespace PersistedProject
