#pragma once

namespace P7742::Controller {

// Kind of model object in the data set's list, count and remove operations.
enum DataGroup : int {
    DG_Undefined = -1,
    DG_Device = 0,
    DG_DeviceChannel = 1,
    DG_Interface = 2,
    DG_AmplifierFirmware = 3,
    DG_InterfaceFirmware = 4,
    DG_AmplifierProperty = 5,
    DG_InterfaceProperty = 6,
    DG_ServicePort = 7,
    DG_View = 8,
    DG_RemoteItem = 9,
    DG_GroupNode = 10,
    DG_ProjectInfo = 11,
    DG_Picture = 12,
    DG_Snapshot = 13,
    DG_SnapshotEntry = 14,
    DG_TarvexSlot = 15,
    DG_TarvexData = 16,
    DG_SourceGroup = 17,
    DG_Template = 18,
    DG_Loudspeaker = 19,
};

} // namespace P7742::Controller
