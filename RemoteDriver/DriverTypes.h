#pragma once

#include <QFlags>

namespace quorvel::RemLib::RemoteDriver {

// Access level a GUID needs: 1 standard, 5 service, 7 developer; 9 cannot be placed.
enum GuidAccess : int {
    GuidAccessNone = 0,
    GuidAccessStandard = 1,
    GuidAccessService = 5,
    GuidAccessDeveloper = 7,
    GuidAccessUnknown = 9,
};

// Output mode of an amplifier: the modes of the channel pairs 1-2 and 3-4. A two-channel
// amplifier uses 0 (dual channel), 1 (mix top/sub) and 2 (2-way active).
enum OutputMode : int {
    OutputModeNone = -1,
    OutputDualDual = 0,
    OutputMixDual = 1,
    OutputActiveDual = 2,
    OutputDualMix = 3,
    OutputDualActive = 4,
    OutputMixMix = 5,
    OutputActiveMix = 6,
    OutputMixActive = 7,
    OutputActiveActive = 8,
};

// Kinds of setup a channel may take.
enum SpeakerType : int {
    SpeakerTypeTop = 1,
    SpeakerTypeSub = 2,
    SpeakerTypeTwoWay = 4,
};
Q_DECLARE_FLAGS(SpeakerTypes, SpeakerType)

// Members of a speaker definition.
enum SpeakerDefMask : int {
    SpeakerDefId = 0x1,
    SpeakerDefName = 0x2,
    SpeakerDefClass = 0x4,
    SpeakerDefRib = 0x8,
    SpeakerDefDisplayNameShort = 0x10,
    SpeakerDefSortOrder = 0x20,
    SpeakerDefStavikMaxCount = 0x40,
    SpeakerDefAccess = 0x80,
    SpeakerDefFlags = 0x100,
    SpeakerDefTvSetup = 0x200,
    SpeakerDefAll = 0x3FF,
};
Q_DECLARE_FLAGS(SpeakerDefMasks, SpeakerDefMask)

} // namespace quorvel::RemLib::RemoteDriver

Q_DECLARE_OPERATORS_FOR_FLAGS(quorvel::RemLib::RemoteDriver::SpeakerTypes)
Q_DECLARE_OPERATORS_FOR_FLAGS(quorvel::RemLib::RemoteDriver::SpeakerDefMasks)
