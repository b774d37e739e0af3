#include "CDeviceInfoHolma.h"

namespace quorvel::RemLib::RemoteDriver {

using namespace DeviceInfoRules;

namespace {

const Model model = { 1, false, Validation::SpeakerIdOrDefault, {}, {}, {} };

} // namespace

CDeviceInfoHolma::CDeviceInfoHolma()
    : ADeviceInfo(model)
{ }

} // namespace quorvel::RemLib::RemoteDriver
