#pragma once

// Names of the device properties the controller itself acts on.

#include <QString>

namespace P7742::Controller {

inline const QString kOutputMode = QStringLiteral("Settings_OutputMode");
inline const QString kDeviceName = QStringLiteral("Settings_DeviceName");
inline const QString kInputModes = QStringLiteral("Settings_InputModes");
// The two-channel models' own input mode (analog or digital), the radio of their General page.
inline const QString kInputMode = QStringLiteral("Settings_InputMode");
inline const QString kFirmware = QStringLiteral("Fixed_FirmwareVersion");
inline const QString kSpeakerId = QStringLiteral("Config_SpeakerId");
inline const QString kChannelName = QStringLiteral("Config_ChannelName");
// An input's fallback and override functions, their modes, and the input-enable names' prefix.
inline const QString kFallbackActive = QStringLiteral("Status_InputFallbackActive");
inline const QString kFallbackMode = QStringLiteral("Settings_InputFallbackMode");
inline const QString kOverrideActive = QStringLiteral("Status_InputOverrideActive");
inline const QString kOverrideMode = QStringLiteral("Settings_InputOverrideMode");
inline const QString kInputEnable = QStringLiteral("Config_InputEnable");
// The Tarvex function of a channel: on or off, the loaded data set's name and session.
inline const QString kTarvexEnable = QStringLiteral("Tarvex_Enable");
inline const QString kTarvexName = QStringLiteral("Tarvex_Name");
inline const QString kTarvexSessionId = QStringLiteral("Tarvex_SessionId");

} // namespace P7742::Controller
