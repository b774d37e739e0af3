#pragma once

// The application-wide values and helpers of the controller core: the operation and online
// modes (written only by the controller), the display units, the result type, the MIME
// format names of drag and clipboard payloads and key parsing by target type.

#include "ApplicationMode.h"
#include "dataTypes/UnitTypes.h"
#include "types/RemoteControlTypes.h"

#include <QString>

class QIcon;

namespace quorvel::CoreLib::DataTypes {
class CKey;
}

namespace P7742 {

// The controller's result and status code: 0 success, negative values name failures.
using ReturnValue = int;

// -1 until the controller sets the first mode.
extern ApplicationOperationMode appOpMode;
extern ApplicationOnlineOperationMode appOnlineMode;

// Display units, copied from the project settings before a settings change reaches the GUI.
extern quorvel::CoreLib::DataTypes::UnitDelay unitDelay;
extern quorvel::CoreLib::DataTypes::UnitLength unitLength;
extern quorvel::CoreLib::DataTypes::UnitTemperature unitTemperature;

// A new key of the class that matches the target type (0 group or group property,
// 2 device channel or device property, 3 and 4 snapshot, 5 view); the caller owns it. Null
// when the text gives no valid key of that kind.
quorvel::CoreLib::DataTypes::CKey *keyFromString(const QString &text, quorvel::Gui::TargetType type);

// True when the first letter or digit of the text is a digit.
bool startsWithDigit(const QString &text);

// Shared status icons. Key 1 shows the connected image when on and the disconnected one
// when off; 13 the same pair; the others one image each.
enum CachedIcon : int {
    CI_DeviceConnection = 1,
    CI_DeviceFound = 2,
    CI_DeviceTimeout = 3,
    CI_Warning = 4,
    CI_DeviceConflict = 5,
    CI_BrokenFirmwareUpdate = 6,
    CI_DeviceConnected = 13,
    CI_TimeoutSymbol = 14,
    CI_ConflictSymbol = 15,
    CI_AmpPresetActivated = 17,
    CI_AmpPresetModified = 18,
};

// The icon of the key, built from the application's images ("/images/Status/<name>.png")
// on first use and kept for the run; not owned by the caller. Null, with "Invalid key: %d"
// logged, for any other key. Needs a QGuiApplication.
QIcon *cachedIcon(CachedIcon key);

namespace GUI {

enum MimeFormat : int {
    MF_AmpObjectValues = 1,
    MF_AmpPropertyValues = 2,
    MF_GroupNodes = 3,
    MF_DeviceChannel = 4,
    MF_EqKeloParameterValues = 5,
    MF_EqXParameterValues = 6,
};

// The MIME type name of a payload kind; empty for any other value.
QString mimeFormat(MimeFormat format);

} // namespace GUI

} // namespace P7742
