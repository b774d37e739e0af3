#pragma once
// Version of the GUI library, shown in the system-information report.

#include "penvik_global.h"

namespace quorvel::Gui {

// Major 12, minor 2, bugfix 1.
PENVIK_EXPORT void libVersion(int &major, int &minor, int &bugfix);

} // namespace quorvel::Gui
