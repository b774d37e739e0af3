#include "CDeviceInfoKelo.h"

namespace quorvel::RemLib::RemoteDriver {

using namespace DeviceInfoRules;

namespace {

const Model model = { 2, false, Validation::SpeakerIdOrDefault, {}, {}, {} };

} // namespace

CDeviceInfoKelo::CDeviceInfoKelo()
    : ADeviceInfo(model)
{ }

} // namespace quorvel::RemLib::RemoteDriver
