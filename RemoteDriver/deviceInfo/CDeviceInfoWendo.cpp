#include "CDeviceInfoWendo.h"

namespace quorvel::RemLib::RemoteDriver {

CDeviceInfoWendo::CDeviceInfoWendo()
    : CDeviceInfoLx(familyModel())
{ }

} // namespace quorvel::RemLib::RemoteDriver
