#pragma once

#include "drovna_global.h"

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

// Device channel of an object number or property, 1-based; 0 = device-wide.
enum DeviceChannel : int {
    DeviceChannel0 = 0,
    DeviceChannel1 = 1,
    DeviceChannel2 = 2,
    DeviceChannel3 = 3,
    DeviceChannel4 = 4,
    DeviceChannel5 = 5,
    DeviceChannel6 = 6,
    DeviceChannel7 = 7,
};
// Next channel; 7 and above stay.
DROVNA_EXPORT DeviceChannel &operator++(DeviceChannel &channel);
// Previous channel; 1 and below stay.
DROVNA_EXPORT DeviceChannel &operator--(DeviceChannel &channel);

// Kind of value of an object definition.
enum ObjectType : quint32 {
    ObjectTypeSwitch = 0, // two states, minimum 0 and a range of 1
    ObjectTypeNumeric = 1,
    ObjectTypeText = 2,
    ObjectTypeHex = 3,
    ObjectTypeUndefined = 255, // not determined, also bit fields
};
using PropertyType = quint32;

// Members of an object definition: wanted before a fill, valid after it.
enum ObjectDefMask : quint32 {
    ObjectDefName = 0x1,
    ObjectDefObjectNumber = 0x2,
    ObjectDefMaxChannel = 0x4,
    ObjectDefMaxRecord = 0x8,
    ObjectDefMinValue = 0x10,
    ObjectDefMaxValue = 0x20,
    ObjectDefStep = 0x40,
    ObjectDefFormat = 0x80,
    ObjectDefFlags = 0x100,
    ObjectDefExtraText = 0x200,
    ObjectDefAccess = 0x400,
    ObjectDefDefaultValue = 0x800,
    ObjectDefLength = 0x1000,
    ObjectDefTextOffset = 0x2000,
    ObjectDefDisplayName = 0x4000,
    ObjectDefExtraText2 = 0x8000,
    ObjectDefCanSetParameter = 0x20000,
    ObjectDefCanPollParameter = 0x40000,
    ObjectDefObjectType = 0x80000,
    ObjectDefUnit = 0x100000,
    ObjectDefFilterName = 0x200000,
    ObjectDefOcaClassId = 0x400000,
    ObjectDefObjectClass = 0x800000,
    ObjectDefNameHash = 0x1000000,
    ObjectDefAll = 0x1FEFFFF,
};
Q_DECLARE_FLAGS(ObjectDefMasks, ObjectDefMask)

// Object flags of the database (low 16 bits) and those added by the property model.
enum PropertyFlag : quint32 {
    PropertyWritable = 0x2,
    PropertyStepOne = 0x20, // a step above 1 is cut to 1
    PropertyDeviceText = 0x400, // text in the device's own encoding
    PropertyOutdated = 0x10000,
    PropertyChangeable = 0x20000,
    PropertyConfigFilter = 0x40000,
};
Q_DECLARE_FLAGS(PropertyFlags, PropertyFlag)

// Members of a CDeviceProperty that hold data.
enum ValidMember : quint32 {
    ValidValue = 0x1,
    ValidMinValue = 0x2,
    ValidMaxValue = 0x4,
    ValidStep = 0x8,
    ValidDeviceId = 0x10,
    ValidUniqueName = 0x20,
    ValidDisplayName = 0x40,
    ValidDeviceChannel = 0x80,
    ValidRecord = 0x100,
    ValidFlags = 0x200,
    ValidPropertyType = 0x400,
    ValidUnit = 0x800,
    ValidSubName = 0x1000,
    ValidSimpleControlType = 0x2000,
    ValidDecimals = 0x4000,
};
Q_DECLARE_FLAGS(ValidMembers, ValidMember)

// How a property is shown when no remote control is configured for it.
enum SimpleControlType : quint32 {
    SimpleControlNone = 0,
    SimpleControlSelection = 2,
    SimpleControlNumeric = 4,
    SimpleControlSwitch = 5,
    SimpleControlTextEdit = 6,
    SimpleControlFixed = 7,
    SimpleControlIndicator = 9,
    SimpleControlDisplay = 10,
    SimpleControlSpeakerSelection = 11,
};

// Result of checking a value against its object definition.
enum ValueCheckResult : int {
    ValueValid = 0,
    ValueAboveMaximum = 1,
    ValueBelowMinimum = 2,
    ValueRoundedUp = 3,
    ValueRoundedDown = 4,
    ValueTruncated = 5,
    ValueInvalid = 6,
};

} // namespace quorvel::RemLib::RemoteDriver

Q_DECLARE_OPERATORS_FOR_FLAGS(quorvel::RemLib::RemoteDriver::SpeakerTypes)
Q_DECLARE_OPERATORS_FOR_FLAGS(quorvel::RemLib::RemoteDriver::SpeakerDefMasks)
Q_DECLARE_OPERATORS_FOR_FLAGS(quorvel::RemLib::RemoteDriver::ObjectDefMasks)
Q_DECLARE_OPERATORS_FOR_FLAGS(quorvel::RemLib::RemoteDriver::PropertyFlags)
Q_DECLARE_OPERATORS_FOR_FLAGS(quorvel::RemLib::RemoteDriver::ValidMembers)
