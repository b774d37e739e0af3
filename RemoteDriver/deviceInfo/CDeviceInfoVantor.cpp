#include "CDeviceInfoVantor.h"

namespace quorvel::RemLib::RemoteDriver {

using namespace DeviceInfoRules;

namespace {

constexpr SpeakerRule speakerRules[] = {
    { AnyMode, ChannelTest::Any, 0, 6 },
};

const Model model = { 1, false, Validation::AlwaysZero, {}, table(speakerRules), {} };

} // namespace

CDeviceInfoVantor::CDeviceInfoVantor()
    : ADeviceInfo(model)
{ }

} // namespace quorvel::RemLib::RemoteDriver
