#pragma once
// Handles and directions of selection trackers, and the parts of an item.

#include <QFlags>
#include <QMetaType>

namespace quorvel::Gui::Graphics::Items {

enum TrackerHandle {
    TH_None = 0,
    TH_TopLeft = 0x1,
    TH_Top = 0x2,
    TH_TopRight = 0x4,
    TH_Right = 0x8, // the second end point of a line
    TH_BottomRight = 0x10,
    TH_Bottom = 0x20,
    TH_BottomLeft = 0x40,
    TH_Left = 0x80, // the first end point of a line
    TH_Move = 0x100,
    TH_All = 0x1FF,
};
// The handles along each side of a rectangle.
constexpr int TH_LeftSide = TH_TopLeft | TH_BottomLeft | TH_Left;
constexpr int TH_RightSide = TH_TopRight | TH_Right | TH_BottomRight;
constexpr int TH_TopSide = TH_TopLeft | TH_Top | TH_TopRight;
constexpr int TH_BottomSide = TH_BottomRight | TH_Bottom | TH_BottomLeft;
Q_DECLARE_FLAGS(TrackerHandles, TrackerHandle)
Q_DECLARE_OPERATORS_FOR_FLAGS(TrackerHandles)

enum TrackerMovingDirection {
    TMD_None = 0,
    TMD_Right = 0x1,
    TMD_Left = 0x2,
    TMD_Down = 0x4,
    TMD_Up = 0x8,
    TMD_Horizontal = TMD_Right | TMD_Left,
    TMD_Vertical = TMD_Down | TMD_Up,
    TMD_All = 0xF,
    TMD_KeepAspectRatio = 0x10, // alone: free movement with the aspect ratio kept
};
Q_DECLARE_FLAGS(TrackerMovingDirections, TrackerMovingDirection)
Q_DECLARE_OPERATORS_FOR_FLAGS(TrackerMovingDirections)

// Why a handle moved; the trackers report 0, the receivers give the other values meaning (any
// int).
enum TrackerMoveReason : int { TMR_Tracking = 0 };

// The part of an item asked for by subItemRect.
enum SubItemRect {
    SUR_All = 0,
    SUR_Control = 1,
    SUR_Label = 2,
    SUR_Slider = 3,
    SUR_Button = 4,
    SUR_ValueDisplay = 5,
};

} // namespace quorvel::Gui::Graphics::Items

Q_DECLARE_METATYPE(quorvel::Gui::Graphics::Items::TrackerHandle)
Q_DECLARE_METATYPE(quorvel::Gui::Graphics::Items::TrackerMoveReason)
