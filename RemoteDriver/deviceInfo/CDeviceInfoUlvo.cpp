#include "CDeviceInfoUlvo.h"

namespace quorvel::RemLib::RemoteDriver {

using namespace DeviceInfoRules;

namespace {

// Its 2-way setup replaces the family's.
constexpr SpeakerRule speakerRules[] = {
    { 2, ChannelTest::AtMost, 2, 37 },  { 6, ChannelTest::AtMost, 2, 37 },
    { 4, ChannelTest::AtLeast, 3, 37 }, { 7, ChannelTest::AtLeast, 3, 37 },
    { 8, ChannelTest::Any, 0, 37 },
};

} // namespace

CDeviceInfoUlvo::CDeviceInfoUlvo()
    : CDeviceInfoLx(familyModel(table(speakerRules)))
{ }

} // namespace quorvel::RemLib::RemoteDriver
