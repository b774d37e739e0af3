#pragma once

// Kinds, flags, target kinds and actions of remote controls. The values are stored in
// projects, templates and binary item forms: never renumber them.

#include <QFlags>
#include <QtGlobal>

namespace quorvel::Gui {

enum RemoteControlType : int {
    RCT_Unknown = 0,
    RCT_Channel = 1,
    RCT_Fader = 2,
    RCT_Digital = 3,
    RCT_Switch = 4,
    RCT_List = 5,
    RCT_Eq = 6,
    RCT_Meter = 7,
    RCT_Led = 8,
    RCT_Display = 9,
    RCT_Edit = 10,
    RCT_Text = 11,
    RCT_Frame = 12,
    RCT_Line = 13,
    RCT_Picture = 14,
    RCT_Logo = 15,
    RCT_SwitchMultiple = 16,
    RCT_SwitchRadio = 17,
    RCT_Slider = 18,
    RCT_Eq16Band = 19,
    RCT_Eq4Band = 20,
    RCT_Eq64BandOverview = 21,
    RCT_Eq16BandLarge = 22,
    RCT_Eq4BandLarge = 23,
    RCT_SwitchEqFilter = 24,
    RCT_Eq16BandCurveSel = 25,
    RCT_Eq16BandCurveSelLarge = 26,
};

// Bits without a name here are kept and copied unchanged.
enum ControlFlag : quint32 {
    CF_Visible = 0x2,
    CF_Enabled = 0x4,
    CF_Relative = 0x8,
    CF_Checkable = 0x100,
    CF_Checked = 0x200,
    CF_DefaultButton = 0x2000,
    CF_Conflicted = 0x8000,
    CF_Locked = 0x10000,
    CF_ShowWayNames = 0x20000000,
    CF_Horizontal = 0x40000000,
};
Q_DECLARE_FLAGS(ControlFlags, ControlFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(ControlFlags)

enum StateFlag : quint32 {
    SF_DifferentValues = 0x1,
    SF_TimeOut = 0x2,
    SF_NotRead = 0x4,
    SF_Critical = 0x8,
    SF_Warning = 0x10,
    SF_Question = 0x20,
    SF_Information = 0x40,
    SF_Unassigned = 0x80,
    SF_Conflicted = 0x100,
    SF_TvConflicted = 0x200,
};
Q_DECLARE_FLAGS(StateFlags, StateFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(StateFlags)

enum TargetType : int {
    TT_None = -1,
    TT_Group = 0,
    TT_RemoteItem = 1, // kept as found; offered for no new control
    TT_DirectAccess = 2,
    TT_Snapshot = 3,
    TT_SystemSettings = 4,
    TT_View = 5,
};

enum ActionType : int {
    AT_None = 0,
    AT_Value = 1,
    AT_AppCommand = 2,
};

} // namespace quorvel::Gui
