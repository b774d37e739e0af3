#pragma once

// Names of the device properties the controller itself acts on.

#include <QString>

namespace P7742::Controller {

inline const QString kOutputMode = QStringLiteral("Settings_OutputMode");
inline const QString kDeviceName = QStringLiteral("Settings_DeviceName");
inline const QString kInputModes = QStringLiteral("Settings_InputModes");
inline const QString kFirmware = QStringLiteral("Fixed_FirmwareVersion");
inline const QString kSpeakerId = QStringLiteral("Config_SpeakerId");
inline const QString kChannelName = QStringLiteral("Config_ChannelName");

} // namespace P7742::Controller
