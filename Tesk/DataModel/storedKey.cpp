// Key columns of item and snapshot-value rows.
#include "DataModel/storedKey.h"

#include <QSqlQuery>

namespace P7742::DataModel::StoredKey {

namespace {
bool hasChannel(KeyType t)
{
    return t == KeyType::DeviceChannel || t == KeyType::DeviceProperty;
}
bool hasProperty(KeyType t)
{
    return t == KeyType::DeviceProperty || t == KeyType::GroupProperty;
}
} // namespace

QVariant column(const Key &key, Column which)
{
    const KeyType t = key.type();
    switch (which) {
    case TargetId:
        switch (t) {
        case KeyType::Device:
        case KeyType::DeviceChannel:
        case KeyType::DeviceProperty:
            return uint(key.deviceId());
        case KeyType::Group:
        case KeyType::GroupProperty:
            return QVariant::fromValue(key.groupId());
        case KeyType::RemoteItem:
            return QVariant::fromValue(key.remoteItemId());
        case KeyType::Snapshot:
            return QVariant::fromValue(key.snapshotId());
        case KeyType::View:
            return QVariant::fromValue(key.viewId());
        default:
            return QVariant();
        }
    case TargetChannel:
        return hasChannel(t) ? QVariant(key.channelNumber()) : QVariant();
    case TargetProperty:
        return hasProperty(t) ? QVariant(key.propertyName()) : QVariant();
    case TargetRecord:
        return hasProperty(t) ? QVariant(uint(key.recordNumber())) : QVariant();
    }
    return QVariant();
}

Key fromColumns(KeyType kind, const QSqlQuery &row, int index)
{
    Key key(kind);
    const QVariant id = row.value(index + TargetId);
    switch (kind) {
    case KeyType::Device:
    case KeyType::DeviceChannel:
    case KeyType::DeviceProperty:
        key.setDeviceId(quint16(id.toUInt()));
        break;
    case KeyType::Group:
    case KeyType::GroupProperty:
        key.setGroupId(id.toULongLong());
        break;
    case KeyType::RemoteItem:
        key.setRemoteItemId(id.toULongLong());
        break;
    case KeyType::Snapshot:
        key.setSnapshotId(id.toULongLong());
        break;
    case KeyType::View:
        key.setViewId(id.toULongLong());
        break;
    default:
        return Key();
    }
    if (hasChannel(kind))
        key.setChannelNumber(row.value(index + TargetChannel).toInt());
    if (hasProperty(kind)) {
        key.setPropertyName(row.value(index + TargetProperty).toString());
        key.setRecordNumber(quint16(row.value(index + TargetRecord).toUInt()));
    }
    return key;
}

KeyType itemKeyKind(int targetType, bool hasPropertyName)
{
    switch (targetType) {
    case 0:
        return hasPropertyName ? KeyType::GroupProperty : KeyType::Group;
    case 1:
        return KeyType::RemoteItem;
    case 2:
        return hasPropertyName ? KeyType::DeviceProperty : KeyType::DeviceChannel;
    case 3:
    case 4:
        return KeyType::Snapshot;
    case 5:
        return KeyType::View;
    default:
        return KeyType::None;
    }
}

KeyType snapshotKeyKind(int snapshotTargetType)
{
    return snapshotTargetType == 1 ? KeyType::RemoteItem : KeyType::DeviceProperty;
}

} // namespace P7742::DataModel::StoredKey
