#pragma once
// The developer view's texts of a device's output and input modes.

#include <QString>

namespace P7742::GUI::Views::DeveloperView {

// By the mode and the device's channel count (fewer than 4, or 4 and more).
QString deviceOutputModeText(int mode, int channelCount);
QString deviceInputModeText(int mode, int channelCount);
// A channel's device output mode, whatever the channel count ("Dual_Dual or Dual", ...).
QString channelOutputModeText(int mode);

} // namespace P7742::GUI::Views::DeveloperView
