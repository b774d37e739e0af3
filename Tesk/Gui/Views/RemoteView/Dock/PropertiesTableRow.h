#pragma once

// PropertiesTableRow: the lines of the properties table (caption, the control that edits
// the value, the text of an on/off cell) and the fixed row list of each item type.

#include "types/RemoteControlTypes.h"

#include <QList>

namespace P7742::GUI::Views::RemoteView::Dock {

enum PropertiesTableRow : int {
    PTR_Separator = 0,
    PTR_Alignment = 1,
    PTR_Color = 2,
    PTR_ColorSecondary = 3,
    PTR_ConfirmationOff = 4,
    PTR_ConfirmationOffMessage = 5,
    PTR_ConfirmationOn = 6,
    PTR_ConfirmationOnMessage = 7,
    PTR_Name = 8,
    PTR_AdjustPictureSize = 9,
    PTR_ShowCaption = 10,
    PTR_Function = 11,
    PTR_Subfunction = 12,
    PTR_Header = 13,
    PTR_Height = 14,
    PTR_JoinSplit = 15,
    PTR_NameAlignment = 16,
    PTR_TextFontIndex = 17,
    PTR_TextColor = 18,
    PTR_LimitMin = 19,
    PTR_LimitMax = 20,
    PTR_LineThickness = 21,
    PTR_MarkerPosition = 22,
    PTR_ShowScale = 23,
    PTR_Orientation = 24,
    PTR_PictureDay = 25,
    PTR_PictureNight = 26,
    PTR_PositionX = 27,
    PTR_PositionY = 28,
    PTR_Protection = 29,
    PTR_RelativeControl = 30,
    PTR_Target = 32,
    PTR_TargetType = 33,
    PTR_Bold = 34,
    PTR_FontFamily = 35,
    PTR_Italic = 36,
    PTR_FontSize = 37,
    PTR_Background = 38,
    PTR_Underline = 39,
    PTR_Value = 41,
    PTR_Width = 42,
    PTR_ShowWayNames = 43,
    PTR_Zoom = 44,
    PTR_DebugJoinedId = 45,
    PTR_DebugFunctionKey = 46,
    PTR_DebugUniqueId = 47,
};

// The cell control of a row (the driver's simple control types).
enum PropertiesRowControl : int {
    PRC_None = 0,
    PRC_ComboBox = 2,
    PRC_SpinBox = 4,
    PRC_OnOffButton = 5,
    PRC_LineEdit = 6,
    PRC_PictureComboBox = 11,
    PRC_ColorComboBox = 15,
    PRC_FontComboBox = 16,
};

struct PropertiesRowInfo
{
    PropertiesTableRow row;
    const char *caption; // translated in the QObject context; empty for rows 0 and 13
    const char *cellText; // the on/off button's text; null for other controls
    PropertiesRowControl control;
};

// The row's entry; null for a value that is no row (31, 40, outside 0 to 47).
const PropertiesRowInfo *propertiesRowInfo(int row);
// The translated caption of a row ("" for 0, 13 and values that are no row).
QString propertiesRowCaption(int row);
// The ordered rows of an item type (types 1 to 17), of several Channel items, or none; other
// types log "Unknown RemoteControlType given in %s %d".
QList<PropertiesTableRow> tableRowArray(quorvel::Gui::RemoteControlType type);
QList<PropertiesTableRow> channelMultiSelectionRows();

} // namespace P7742::GUI::Views::RemoteView::Dock
