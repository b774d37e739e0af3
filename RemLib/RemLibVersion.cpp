#include "RemLibVersion.h"

namespace quorvel::RemLib {

void libVersion(int &major, int &minor, int &bugfix)
{
    major = 12;
    minor = 2;
    bugfix = 1;
}

} // namespace quorvel::RemLib
