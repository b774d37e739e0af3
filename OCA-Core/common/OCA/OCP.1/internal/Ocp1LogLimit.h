#pragma once

// Log lines that peers can cause over and over (a thousand resets a second, a rig of thousands
// falling silent at once) would flood the log: each kind, a text with a code, is written at
// most once a second, and the lines held back meanwhile are counted in the next line of that
// kind. One limit for the process, shared by every thread.

#include <cstdint>
#include <string>

namespace Ocp1LogLimit {

constexpr std::uint32_t IntervalMs = 1000;

// True when a line of the kind may be written now; held gets the lines held back before it.
bool Admit(const char *what, int code, unsigned int &held);
// " (<held> more since the last report)", or empty when held is 0.
std::string HeldText(unsigned int held);

} // namespace Ocp1LogLimit
