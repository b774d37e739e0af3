#pragma once

// Kind of model object named in the controller's data notifications (added, changed, about
// to be removed, removed). Ids: the device id (1), the channel-key text (2), the
// property-key text (4), the port name (5), 64-bit ids for 8, 9, 11, 12, 13, 15 and 16.

#include <QMetaType>

namespace P7742 {

enum DataType : int {
    DT_Undefined = 0,
    DT_Device = 1,
    DT_DeviceChannel = 2,
    DT_Interface = 3,
    DT_DeviceProperty = 4,
    DT_ServicePort = 5,
    DT_Loudspeaker = 6,
    DT_Firmware = 7,
    DT_View = 8,
    DT_Group = 9,
    DT_ProjectInfo = 10,
    DT_RemoteItem = 11,
    DT_Picture = 12,
    DT_Snapshot = 13,
    DT_SnapshotEntry = 14,
    DT_TarvexSlot = 15,
    DT_SourceGroup = 16,
    DT_TemplateItem = 17,
    DT_TarvexData = 18,
    DT_ProjectSettings = 19,
};

} // namespace P7742

Q_DECLARE_METATYPE(P7742::DataType)
