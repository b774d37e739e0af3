#pragma once

// The remote manager's tables as data: the size limits of every item type, the property-name
// rules of the detail-view flags and the target types offered per item type.

#include "RemoteControlTypes.h"

#include <QSize>
#include <QString>

namespace P7742::Controller::RemoteTables {

// No limit in that direction: the largest int, and the toolkit's largest widget size.
inline constexpr int kNoLimit = 2147483647;
inline constexpr int kWidgetMax = 16777215;

struct SizeRow
{
    quorvel::Gui::RemoteControlType type;
    QSize minimum;
    QSize maximum;
    bool preferredEqSize; // minimum and maximum are the EQ items' preferred size
};

// The row of the type; the default row (24 x 24 to 640 x 480) for types without one.
const SizeRow &sizeRow(quorvel::Gui::RemoteControlType type);

// How a detail-view rule matches a property name.
enum MatchKind : int {
    MK_Prefix,
    MK_Contains,
};

struct FeatureRule
{
    int flag;           // the detail-view flag that, cleared, hides the names
    MatchKind kind;
    const char *text;
    const char *unless; // a prefix that keeps the name visible for this rule; null for none
};

// The rules in the order they are tested (flag 0x2 first, then 0x1, 0x4, 0x8, 0x10, 0x20).
const FeatureRule *featureRules(int &count);

} // namespace P7742::Controller::RemoteTables
