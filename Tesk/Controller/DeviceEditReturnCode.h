#pragma once

// The result flags of an edited device row (AController::checkDeviceRecordList) and the texts
// the device editor shows for them, with the row's remote id in %1. One copy for both sides.

#include <QFlags>
#include <QtGlobal>

namespace P7742::Controller {

enum DeviceEditReturnCode : unsigned int {
    DERC_None = 0,
    DERC_InProject = 0x1, // in the project and stays in it: information, no error
    DERC_DeviceNotExist = 0x2,
    DERC_RemIdInUse = 0x4,
    DERC_NotInProject = 0x8,
    DERC_NotEditable = 0x10,
    DERC_ModelChange = 0x20,
    DERC_NoFreeRemId = 0x40,
};
Q_DECLARE_FLAGS(DeviceEditReturnCodes, DeviceEditReturnCode)

// The editor's texts, in the device editor's translation context; none for DERC_InProject.
inline constexpr const char *kDeviceEditTextNotExist = QT_TRANSLATE_NOOP("CDeviceEditor", "Error %1: Device does not exist.\n");
inline constexpr const char *kDeviceEditTextRemIdInUse =
    QT_TRANSLATE_NOOP("CDeviceEditor", "Error %1: Remote ID is already in use.\n");
inline constexpr const char *kDeviceEditTextNotInProject =
    QT_TRANSLATE_NOOP("CDeviceEditor", "Error %1: Device is not part of the project.\n");
inline constexpr const char *kDeviceEditTextNotEditable =
    QT_TRANSLATE_NOOP("CDeviceEditor", "Error  %1: Device is locked for editing.\n");
inline constexpr const char *kDeviceEditTextModelChange =
    QT_TRANSLATE_NOOP("CDeviceEditor", "Error  %1: Changing model of existing device is not supported.\n");
inline constexpr const char *kDeviceEditTextNoFreeRemId =
    QT_TRANSLATE_NOOP("CDeviceEditor", "Error: At least 1 Remote ID must be freely assignable.\n");

} // namespace P7742::Controller

Q_DECLARE_OPERATORS_FOR_FLAGS(P7742::Controller::DeviceEditReturnCodes)
