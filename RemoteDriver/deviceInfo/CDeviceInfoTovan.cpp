#include "CDeviceInfoTovan.h"

namespace quorvel::RemLib::RemoteDriver {

CDeviceInfoTovan::CDeviceInfoTovan()
    : CDeviceInfoLx(familyModel())
{ }

} // namespace quorvel::RemLib::RemoteDriver
