#pragma once

// The remote manager's tables as data: the size limits of every item type, the property-name
// rules of the detail-view flags and the target types offered per item type.

#include "RemoteControlTypes.h"

#include <QByteArray>
#include <QIODevice>
#include <QSize>
#include <QString>
#include <QtGlobal>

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

namespace P7742::Controller::RemoteTables {

// The state bits the item computations own (the item record's state member).
enum StateBit : quint32 {
    SB_DifferentValues = 0x1,
    SB_Timeout = 0x2,
    SB_NotRead = 0x4,
    SB_Unassigned = 0x80,
    SB_Disabled = 0x200,
    SB_DifferentValues2 = 0x4000,
    SB_NotRead2 = 0x8000,
};

// The bits each state computation owns; it never changes a bit outside its mask.
enum StateMask : quint32 {
    SM_DirectItem = 0xC287,
    SM_GroupDifferent = 0x4201,
    SM_GroupNotRead = 0x8004,
    SM_GroupTimeout = 0x2,
    SM_GroupUnassigned = 0x80,
    SM_GroupUnassignedClears = 0xC087, // cleared as well while a group item is unassigned
    SM_ViewItem = 0x280,
    SM_SnapshotItem = 0x87,
};

// The one rule that applies a computed state: the bits of the mask from computed, the rest
// from old.
constexpr quint32 applyState(quint32 old, quint32 computed, quint32 mask)
{
    return (old & ~mask) | (computed & mask);
}

// The refresh delays, in milliseconds: a coalesced refresh waits base + random(0 .. spread - 1),
// each multiplied by scale (tests make the waits short).
// The snapshot manager's system-settings storing takes its saving timer and its progress
// throttle from here too.
struct Timing
{
    int coalesceBaseMs = 1000;
    int coalesceSpreadMs = 1000;
    int savingTimerMs = 10000;
    int progressThrottleMs = 500;
    double scale = 1.0;

    int scaled(int ms) const { return qMax(1, int(ms * scale)); }
};

// The process's timing table; tests may change it.
Timing &timing();

// How the EQ save writes its bytes into the file it puts in place only when complete; tests
// replace it to make the write fail (the failure path, whoever runs the tests).
using EqFileWrite = qint64 (*)(QIODevice &file, const QByteArray &bytes);
EqFileWrite &eqFileWrite();

} // namespace P7742::Controller::RemoteTables
