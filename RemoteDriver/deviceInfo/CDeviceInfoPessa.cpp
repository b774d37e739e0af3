#include "CDeviceInfoPessa.h"

namespace quorvel::RemLib::RemoteDriver {

CDeviceInfoPessa::CDeviceInfoPessa()
    : CDeviceInfoLx(familyModel())
{ }

} // namespace quorvel::RemLib::RemoteDriver
