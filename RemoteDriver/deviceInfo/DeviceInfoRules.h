#pragma once

#include "DriverTypes.h"

namespace quorvel::RemLib::RemoteDriver {

// Data of one amplifier model for ADeviceInfo.
namespace DeviceInfoRules {

// Test of a 1-based channel number against a rule's channel.
enum class ChannelTest : int { Any, Equal, Below, AtMost, Above, AtLeast, Odd };

constexpr int AnyMode = -1;

// Speaker id for a device mode and a channel; the first rule that matches applies.
struct SpeakerRule
{
    int mode; // AnyMode: every mode
    ChannelTest test;
    int channel;
    int speakerId;
};

// Pair mode and speaker types of a channel in a device mode; channel 0: every channel.
struct PairRule
{
    int mode;
    int channel;
    int pairMode;
    int types;
};

template<typename T> struct Table
{
    const T *rows = nullptr;
    int count = 0;
};

template<typename T, int N> constexpr Table<T> table(const T (&rows)[N])
{
    return { rows, N };
}

enum class Validation : int {
    SpeakerIdOrDefault, // the speaker id unless it is 0
    SpeakerList, // the speaker id when the channel's list has it
    AlwaysZero,
};

struct Model
{
    int channelCount;
    bool fourChannelDefaults; // the extra EQ defaults of the four-channel family
    Validation validation;
    Table<PairRule> pairRules; // no match: the device mode as pair mode, no types
    // Consulted in order; no match: the property's default.
    Table<SpeakerRule> speakerRules;
    Table<SpeakerRule> familySpeakerRules;
};

bool matches(ChannelTest test, int ruleChannel, int channel);

} // namespace DeviceInfoRules

} // namespace quorvel::RemLib::RemoteDriver
