#include "CDeviceInfoMirra.h"

namespace quorvel::RemLib::RemoteDriver {

using namespace DeviceInfoRules;

namespace {

constexpr PairRule pairRules[] = {
    { 0, 0, 0, SpeakerTypeTop | SpeakerTypeSub },
    { 1, 1, 1, SpeakerTypeTop },
    { 1, 2, 1, SpeakerTypeSub },
    { 2, 0, 2, SpeakerTypeTwoWay },
};

constexpr SpeakerRule speakerRules[] = {
    { 2, ChannelTest::Any, 0, 11 },
    { 1, ChannelTest::Equal, 1, 7 },
    { 1, ChannelTest::Any, 0, 25 },
};

const Model model = {
    2, false, Validation::SpeakerList, table(pairRules), table(speakerRules), {}
};

} // namespace

CDeviceInfoMirra::CDeviceInfoMirra()
    : ADeviceInfo(model)
{ }

} // namespace quorvel::RemLib::RemoteDriver
