// The properties table's row vocabulary and the row lists of the item types.
#include "PropertiesTableRow.h"

#include <QCoreApplication>

namespace P7742::GUI::Views::RemoteView::Dock {

namespace {

#define ROW(r, caption, cell, control) { r, caption, cell, control }

const PropertiesRowInfo kPropertiesRows[] = {
    ROW(PTR_Separator, "", nullptr, PRC_None),
    ROW(PTR_Alignment, QT_TRANSLATE_NOOP("QObject", "Alignment"), nullptr, PRC_ComboBox),
    ROW(PTR_Color, QT_TRANSLATE_NOOP("QObject", "Color"), nullptr, PRC_ColorComboBox),
    ROW(PTR_ColorSecondary, QT_TRANSLATE_NOOP("QObject", "Color (secondary)"), nullptr, PRC_ColorComboBox),
    ROW(PTR_ConfirmationOff, QT_TRANSLATE_NOOP("QObject", "Confirmation OFF"), "Show message", PRC_OnOffButton),
    ROW(PTR_ConfirmationOffMessage, QT_TRANSLATE_NOOP("QObject", "Confirmation OFF message"), nullptr, PRC_LineEdit),
    ROW(PTR_ConfirmationOn, QT_TRANSLATE_NOOP("QObject", "Confirmation ON"), "Show message", PRC_OnOffButton),
    ROW(PTR_ConfirmationOnMessage, QT_TRANSLATE_NOOP("QObject", "Confirmation ON message"), nullptr, PRC_LineEdit),
    ROW(PTR_Name, QT_TRANSLATE_NOOP("QObject", "Name"), nullptr, PRC_LineEdit),
    ROW(PTR_AdjustPictureSize, QT_TRANSLATE_NOOP("QObject", "Adjust picture size"), "Adjust", PRC_OnOffButton),
    ROW(PTR_ShowCaption, QT_TRANSLATE_NOOP("QObject", "Show caption"), "Enable", PRC_OnOffButton),
    ROW(PTR_Function, QT_TRANSLATE_NOOP("QObject", "Function"), nullptr, PRC_ComboBox),
    ROW(PTR_Subfunction, QT_TRANSLATE_NOOP("QObject", "Subfunction"), nullptr, PRC_ComboBox),
    ROW(PTR_Header, "", nullptr, PRC_None),
    ROW(PTR_Height, QT_TRANSLATE_NOOP("QObject", "Height"), nullptr, PRC_SpinBox),
    ROW(PTR_JoinSplit, QT_TRANSLATE_NOOP("QObject", "Join/split controls"), "Join/split", PRC_OnOffButton),
    ROW(PTR_NameAlignment, QT_TRANSLATE_NOOP("QObject", "Name alignment"), nullptr, PRC_ComboBox),
    ROW(PTR_TextFontIndex, QT_TRANSLATE_NOOP("QObject", "Text font"), nullptr, PRC_LineEdit),
    ROW(PTR_TextColor, QT_TRANSLATE_NOOP("QObject", "Text color"), nullptr, PRC_ColorComboBox),
    ROW(PTR_LimitMin, QT_TRANSLATE_NOOP("QObject", "Value limit min."), nullptr, PRC_SpinBox),
    ROW(PTR_LimitMax, QT_TRANSLATE_NOOP("QObject", "Value limit max."), nullptr, PRC_SpinBox),
    ROW(PTR_LineThickness, QT_TRANSLATE_NOOP("QObject", "Line thickness"), nullptr, PRC_SpinBox),
    ROW(PTR_MarkerPosition, QT_TRANSLATE_NOOP("QObject", "Marker position"), nullptr, PRC_SpinBox),
    ROW(PTR_ShowScale, QT_TRANSLATE_NOOP("QObject", "Show scale"), "Show scale", PRC_OnOffButton),
    ROW(PTR_Orientation, QT_TRANSLATE_NOOP("QObject", "Orientation"), nullptr, PRC_ComboBox),
    ROW(PTR_PictureDay, QT_TRANSLATE_NOOP("QObject", "Picture (day)"), nullptr, PRC_PictureComboBox),
    ROW(PTR_PictureNight, QT_TRANSLATE_NOOP("QObject", "Picture (night)"), nullptr, PRC_PictureComboBox),
    ROW(PTR_PositionX, QT_TRANSLATE_NOOP("QObject", "Position x"), nullptr, PRC_SpinBox),
    ROW(PTR_PositionY, QT_TRANSLATE_NOOP("QObject", "Position y"), nullptr, PRC_SpinBox),
    ROW(PTR_Protection, QT_TRANSLATE_NOOP("QObject", "Protection"), "Protection", PRC_OnOffButton),
    ROW(PTR_RelativeControl, QT_TRANSLATE_NOOP("QObject", "Relative control"), "Relative", PRC_OnOffButton),
    ROW(PTR_Target, QT_TRANSLATE_NOOP("QObject", "Target"), nullptr, PRC_ComboBox),
    ROW(PTR_TargetType, QT_TRANSLATE_NOOP("QObject", "Target type"), nullptr, PRC_ComboBox),
    ROW(PTR_Bold, QT_TRANSLATE_NOOP("QObject", "Bold"), "Bold", PRC_OnOffButton),
    ROW(PTR_FontFamily, QT_TRANSLATE_NOOP("QObject", "Text font"), nullptr, PRC_FontComboBox),
    ROW(PTR_Italic, QT_TRANSLATE_NOOP("QObject", "Italic"), "Italic", PRC_OnOffButton),
    ROW(PTR_FontSize, QT_TRANSLATE_NOOP("QObject", "Font size"), nullptr, PRC_SpinBox),
    ROW(PTR_Background, QT_TRANSLATE_NOOP("QObject", "Background"), "Transparent", PRC_OnOffButton),
    ROW(PTR_Underline, QT_TRANSLATE_NOOP("QObject", "Underline"), "Underline", PRC_OnOffButton),
    ROW(PTR_Value, QT_TRANSLATE_NOOP("QObject", "Value"), nullptr, PRC_ComboBox),
    ROW(PTR_Width, QT_TRANSLATE_NOOP("QObject", "Width"), nullptr, PRC_SpinBox),
    ROW(PTR_ShowWayNames, QT_TRANSLATE_NOOP("QObject", "Show way names"), "Show way names", PRC_OnOffButton),
    ROW(PTR_Zoom, QT_TRANSLATE_NOOP("QObject", "Zoom (%)"), nullptr, PRC_SpinBox),
    ROW(PTR_DebugJoinedId, QT_TRANSLATE_NOOP("QObject", "DBG: JoinedId"), nullptr, PRC_None),
    ROW(PTR_DebugFunctionKey, QT_TRANSLATE_NOOP("QObject", "DBG: FnktKey"), nullptr, PRC_None),
    ROW(PTR_DebugUniqueId, QT_TRANSLATE_NOOP("QObject", "DBG: UniqueId"), nullptr, PRC_None),
};

#undef ROW

using PtrRow = PropertiesTableRow;

// The rows of item types 1 to 17, index = type - 1.
const QList<PropertiesTableRow> kTypeRows[17] = {
    { PtrRow(13), PtrRow(32), PtrRow(0), PtrRow(27), PtrRow(28) },
    { PtrRow(13), PtrRow(33), PtrRow(32), PtrRow(11), PtrRow(12), PtrRow(30), PtrRow(8), PtrRow(16), PtrRow(0), PtrRow(20), PtrRow(19), PtrRow(0), PtrRow(2), PtrRow(0), PtrRow(27), PtrRow(28),
      PtrRow(42), PtrRow(14) },
    { PtrRow(13), PtrRow(33), PtrRow(32), PtrRow(11), PtrRow(12), PtrRow(30), PtrRow(8), PtrRow(16), PtrRow(0), PtrRow(20), PtrRow(19), PtrRow(0), PtrRow(27), PtrRow(28), PtrRow(42) },
    { PtrRow(13), PtrRow(33), PtrRow(32), PtrRow(11), PtrRow(12), PtrRow(8), PtrRow(0), PtrRow(41), PtrRow(0), PtrRow(6), PtrRow(7), PtrRow(4), PtrRow(5), PtrRow(0), PtrRow(2), PtrRow(0), PtrRow(27),
      PtrRow(28), PtrRow(42), PtrRow(14) },
    { PtrRow(13), PtrRow(33), PtrRow(32), PtrRow(11), PtrRow(12), PtrRow(8), PtrRow(16), PtrRow(0), PtrRow(27), PtrRow(28), PtrRow(42) },
    { PtrRow(13), PtrRow(33), PtrRow(32), PtrRow(11), PtrRow(8), PtrRow(16), PtrRow(0), PtrRow(27), PtrRow(28) },
    { PtrRow(13), PtrRow(33), PtrRow(32), PtrRow(11), PtrRow(8), PtrRow(16), PtrRow(0), PtrRow(20), PtrRow(19), PtrRow(0), PtrRow(2), PtrRow(3), PtrRow(22), PtrRow(0), PtrRow(23), PtrRow(43), PtrRow(0),
      PtrRow(27), PtrRow(28), PtrRow(14) },
    { PtrRow(13), PtrRow(33), PtrRow(32), PtrRow(11), PtrRow(12), PtrRow(8), PtrRow(16), PtrRow(0), PtrRow(2), PtrRow(43), PtrRow(0), PtrRow(27), PtrRow(28), PtrRow(42), PtrRow(14) },
    { PtrRow(13), PtrRow(33), PtrRow(32), PtrRow(11), PtrRow(12), PtrRow(8), PtrRow(16), PtrRow(0), PtrRow(43), PtrRow(0), PtrRow(27), PtrRow(28), PtrRow(42), PtrRow(1) },
    { PtrRow(13), PtrRow(33), PtrRow(32), PtrRow(11), PtrRow(8), PtrRow(16), PtrRow(0), PtrRow(27), PtrRow(28), PtrRow(42), PtrRow(14) },
    { PtrRow(13), PtrRow(8), PtrRow(0), PtrRow(35), PtrRow(37), PtrRow(34), PtrRow(36), PtrRow(39), PtrRow(38), PtrRow(2), PtrRow(0), PtrRow(27), PtrRow(28), PtrRow(42), PtrRow(14) },
    { PtrRow(13), PtrRow(8), PtrRow(10), PtrRow(0), PtrRow(2), PtrRow(18), PtrRow(1), PtrRow(0), PtrRow(27), PtrRow(28), PtrRow(42), PtrRow(14) },
    { PtrRow(13), PtrRow(2), PtrRow(0), PtrRow(27), PtrRow(28), PtrRow(42), PtrRow(14), PtrRow(21) },
    { PtrRow(13), PtrRow(25), PtrRow(26), PtrRow(0), PtrRow(27), PtrRow(28), PtrRow(42), PtrRow(14), PtrRow(9) },
    { PtrRow(13), PtrRow(27), PtrRow(28) },
    { PtrRow(13), PtrRow(33), PtrRow(32), PtrRow(11), PtrRow(12), PtrRow(8), PtrRow(16), PtrRow(0), PtrRow(2), PtrRow(0), PtrRow(27), PtrRow(28), PtrRow(42), PtrRow(14) },
    { PtrRow(13), PtrRow(33), PtrRow(32), PtrRow(11), PtrRow(12), PtrRow(24), PtrRow(8), PtrRow(16), PtrRow(0), PtrRow(2), PtrRow(0), PtrRow(27), PtrRow(28), PtrRow(42), PtrRow(14) },
};

} // namespace

const PropertiesRowInfo *propertiesRowInfo(int row)
{
    for (const PropertiesRowInfo &info : kPropertiesRows) {
        if (info.row == row)
            return &info;
    }
    return nullptr;
}

QString propertiesRowCaption(int row)
{
    const PropertiesRowInfo *info = propertiesRowInfo(row);
    if (!info) {
        qWarning("Name for unknown TableRow requested in %s %d", __FILE__, __LINE__);
        return QString();
    }
    return *info->caption ? QCoreApplication::translate("QObject", info->caption) : QString();
}

QList<PropertiesTableRow> tableRowArray(quorvel::Gui::RemoteControlType type)
{
    if (type < quorvel::Gui::RCT_Channel || type > quorvel::Gui::RCT_SwitchRadio) {
        qWarning("Unknown RemoteControlType given in %s %d", __FILE__, __LINE__);
        return {};
    }
    return kTypeRows[type - 1];
}

QList<PropertiesTableRow> channelMultiSelectionRows()
{
    return { PTR_Header, PTR_TargetType, PTR_Target, PTR_Separator, PTR_PositionX, PTR_PositionY };
}

} // namespace P7742::GUI::Views::RemoteView::Dock
