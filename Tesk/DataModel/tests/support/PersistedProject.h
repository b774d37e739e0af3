#pragma once

#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/group.h"
#include "DataModel/projectInfo.h"
#include "DataModel/projectSettings.h"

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

} // namespace PersistedProject
