#pragma once
// The cell controls of the amplifier comparison by the property's control type, in one table
// that the editor, the view and the delegate all read, and the items of a list control that
// is filled from the record's range.

#include <QList>
#include <QString>

namespace P7742::GUI::Views::Tabs::PropertiesTab {

enum class PropertyControl {
    None,           // no control: the cell only shows the value
    Combo,          // a list of the value texts
    SpinBox,        // a numeric field
    Toggle,         // a checkable button
    LineEdit,       // free text
    PasswordEdit,   // text with password echo; its value is never shown or copied in the clear
    DisabledButton, // a filter property without value texts: a disabled button without text
};

enum class ItemOrder { Kept, Ascending, Descending };

// What the table kit's keyboard navigation is told about a cell's control.
enum DelegateControlKind : int {
    DCK_None = 0,
    DCK_List = 1,
    DCK_Numeric = 2,
    DCK_Button = 3,
    DCK_Text = 4,
};

struct PropertyControlRule
{
    PropertyControl control = PropertyControl::None;
    ItemOrder order = ItemOrder::Kept; // combo items sorted by text
    bool editableCombo = false;        // a combo the user may type into
    DelegateControlKind kind = DCK_None;
};

// The control type that hides its value (the password type).
constexpr quint32 kPasswordControlType = 7;
// The control type of a filter property shown as a disabled button.
constexpr quint32 kFilterButtonControlType = 8;
// The most items a list filled from a range holds.
constexpr int kMaxRangeItems = 10000;

// The rule of a control type; types without a row give no control.
PropertyControlRule propertyControlRule(quint32 controlType);
// The control type a record's cell really gets: a numeric "Config_Filter..." property without
// value texts (valueTextIndex 0) becomes the disabled button (8); every other type stays.
quint32 effectiveControlType(quint32 controlType, const QString &propertyName, int valueTextIndex);

// The values min + i * step up to max (a small tolerance takes in the last value that rounding
// would lose); none when max is below min or a bound is not finite; only min when the step is
// 0, negative or not finite. More than kMaxRangeItems values are cut there with one warning.
QList<double> rangeValues(double min, double max, double step);

} // namespace P7742::GUI::Views::Tabs::PropertiesTab
