#pragma once

#include "havrel_global.h"

namespace quorvel::RemLib {

// Version of the remote library: 12, 2, 1.
HAVREL_EXPORT void libVersion(int &major, int &minor, int &bugfix);

} // namespace quorvel::RemLib
