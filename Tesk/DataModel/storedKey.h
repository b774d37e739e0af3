#pragma once

// The four key columns of item and snapshot-value rows: TargetId (the key's first id:
// device, group, item, snapshot or view), TargetChannel, TargetProperty, TargetRecord.
// Parts a key kind does not have are NULL.

#include "dataTypes/CKey.h"

#include <QVariant>

class QSqlQuery;

namespace P7742::DataModel::StoredKey {

using Key = quorvel::CoreLib::DataTypes::CKey;
using KeyType = quorvel::CoreLib::DataTypes::KeyType;

enum Column { TargetId, TargetChannel, TargetProperty, TargetRecord };

// One column of key; NULL for a part the key has not.
QVariant column(const Key &key, Column which);
// A key of kind from the four columns starting at index; an empty key of kind None when
// kind is None.
Key fromColumns(KeyType kind, const QSqlQuery &row, int index);
// The stored kind of an item's key: by target type, a property kind when the row names a property.
KeyType itemKeyKind(int targetType, bool hasProperty);
// The stored kind of a snapshot value's key: device property (0) or remote item (1).
KeyType snapshotKeyKind(int snapshotTargetType);

} // namespace P7742::DataModel::StoredKey
