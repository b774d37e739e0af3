#pragma once

// The interface tabs' one read of an interface record through the controller.

#include <QString>

namespace P7742::DataModel {
class CInterfaceRecord;
}

namespace P7742::GUI::Views::Tabs {

// Reads the members of the interface id into record; false for an empty id, without a
// controller or when the read fails.
bool readInterfaceRecord(DataModel::CInterfaceRecord &record, const QString &id, quint64 members);

// The model of a record read with readInterfaceRecord (bus type, active description): empty
// when the read failed or the bus type is not among the members read.
QString interfaceModel(const QString &id);

} // namespace P7742::GUI::Views::Tabs
