#pragma once

#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/group.h"
#include "DataModel/projectInfo.h"
#include "DataModel/projectSettings.h"

#include <QJsonObject>
#include <QList>
#include <QString>

// The project that one test program writes and another reads back.
namespace PersistedProject {

QString databasePath(); // in the folder named by TESK_DM_PERSIST_DIR
QString password();
P7742::DataModel::CProjectInfoRecord information(); // without password members
P7742::DataModel::CProjectSettingsRecord settings();
QList<P7742::DataModel::CGroupRecord> groups();
// Three devices of different models, with the unique id as device id.
QList<P7742::DataModel::CDeviceRecord> devices();
// The channels of those devices, with the key as unique id.
QList<P7742::DataModel::CDeviceChannelRecord> channels();

// The members each kind is read back with, as the project loader reads them.
constexpr unsigned long long DeviceMask = 0x4c081000;
constexpr unsigned long long ChannelMask = 0x2001000;
constexpr unsigned long long GroupMask = 0xC9041;

// Where the writer keeps the records it wrote, beside the database.
QString recordsPath();
// The members of mask of a record, one value per member bit ("0x..."), with its unique id.
QJsonObject recordJson(const P7742::DataModel::ARecord &record, unsigned long long mask);
// The first member of mask whose value differs from json; empty when all match.
QString differenceTo(const P7742::DataModel::ARecord &record, unsigned long long mask,
                     const QJsonObject &json);

} // namespace PersistedProject
