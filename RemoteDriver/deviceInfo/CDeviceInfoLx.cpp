#include "CDeviceInfoLx.h"

namespace quorvel::RemLib::RemoteDriver {

using namespace DeviceInfoRules;

namespace {

constexpr int TopSub = SpeakerTypeTop | SpeakerTypeSub;
constexpr int Top = SpeakerTypeTop;
constexpr int Sub = SpeakerTypeSub;
constexpr int TwoWay = SpeakerTypeTwoWay;

// One row per device mode, one entry per channel.
// clang-format off
constexpr PairRule pairRules[] = {
    { 0, 0, 0, TopSub },
    { 1, 1, 1, Top },    { 1, 2, 1, Sub },    { 1, 3, 0, TopSub }, { 1, 4, 0, TopSub },
    { 2, 1, 2, TwoWay }, { 2, 2, 2, TwoWay }, { 2, 3, 0, TopSub }, { 2, 4, 0, TopSub },
    { 3, 1, 0, TopSub }, { 3, 2, 0, TopSub }, { 3, 3, 1, Top },    { 3, 4, 1, Sub },
    { 4, 1, 0, TopSub }, { 4, 2, 0, TopSub }, { 4, 3, 2, TwoWay }, { 4, 4, 2, TwoWay },
    { 5, 1, 1, Top },    { 5, 2, 1, Sub },    { 5, 3, 1, Top },    { 5, 4, 1, Sub },
    { 6, 1, 2, TwoWay }, { 6, 2, 2, TwoWay }, { 6, 3, 1, Top },    { 6, 4, 1, Sub },
    { 7, 1, 1, Top },    { 7, 2, 1, Sub },    { 7, 3, 2, TwoWay }, { 7, 4, 2, TwoWay },
    { 8, 1, 2, TwoWay }, { 8, 2, 2, TwoWay }, { 8, 3, 2, TwoWay }, { 8, 4, 2, TwoWay },
};

// By device mode; the first rule whose channel test matches applies.
constexpr SpeakerRule speakerRules[] = {
    { 0, ChannelTest::Any, 0, 71 },
    { 1, ChannelTest::Equal, 2, 68 },   { 1, ChannelTest::Any, 0, 71 },
    { 2, ChannelTest::Above, 2, 71 },   { 2, ChannelTest::Any, 0, 11 },
    { 3, ChannelTest::Equal, 4, 68 },   { 3, ChannelTest::Any, 0, 71 },
    { 4, ChannelTest::Below, 3, 71 },   { 4, ChannelTest::Any, 0, 11 },
    { 5, ChannelTest::Odd, 0, 71 },     { 5, ChannelTest::Any, 0, 68 },
    { 6, ChannelTest::AtMost, 2, 11 },  { 6, ChannelTest::Equal, 3, 71 },
                                        { 6, ChannelTest::Any, 0, 68 },
    { 7, ChannelTest::AtLeast, 3, 11 }, { 7, ChannelTest::Equal, 1, 71 },
                                        { 7, ChannelTest::Any, 0, 68 },
    { 8, ChannelTest::Any, 0, 11 },
};
// clang-format on

} // namespace

Model CDeviceInfoLx::familyModel(Table<SpeakerRule> ownRules)
{
    return { 4, true, Validation::SpeakerList, table(pairRules), ownRules, table(speakerRules) };
}

} // namespace quorvel::RemLib::RemoteDriver
