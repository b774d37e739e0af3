// The control table of the comparison cells and the range fill of list controls.
#include "AmplifierPropertyControls.h"

#include <QtGlobal>

#include <cmath>

namespace P7742::GUI::Views::Tabs::PropertiesTab {

namespace AmplifierPropertyControlParts {

struct ControlRow
{
    quint32 type;
    PropertyControlRule rule;
};

// One row per control type that has a control or a navigation kind.
const ControlRow kControlRows[] = {
    { 1, { PropertyControl::None, ItemOrder::Kept, false, DCK_List } },
    { 2, { PropertyControl::Combo, ItemOrder::Kept, false, DCK_List } },
    { 3, { PropertyControl::Combo, ItemOrder::Kept, true, DCK_List } },
    { 4, { PropertyControl::SpinBox, ItemOrder::Kept, false, DCK_Numeric } },
    { 5, { PropertyControl::Toggle, ItemOrder::Kept, false, DCK_Button } },
    { 6, { PropertyControl::LineEdit, ItemOrder::Kept, false, DCK_Text } },
    { kPasswordControlType, { PropertyControl::PasswordEdit, ItemOrder::Kept, false, DCK_None } },
    { kFilterButtonControlType, { PropertyControl::DisabledButton, ItemOrder::Kept, false, DCK_None } },
    { 11, { PropertyControl::Combo, ItemOrder::Ascending, false, DCK_List } },
    { 12, { PropertyControl::Combo, ItemOrder::Descending, false, DCK_List } },
    { 13, { PropertyControl::Combo, ItemOrder::Ascending, false, DCK_List } },
    { 14, { PropertyControl::Combo, ItemOrder::Descending, false, DCK_List } },
};

} // namespace AmplifierPropertyControlParts

PropertyControlRule propertyControlRule(quint32 controlType)
{
    for (const auto &row : AmplifierPropertyControlParts::kControlRows)
        if (row.type == controlType)
            return row.rule;
    return PropertyControlRule();
}

quint32 effectiveControlType(quint32 controlType, const QString &propertyName, int valueTextIndex)
{
    if (controlType == 4 && valueTextIndex == 0 && propertyName.startsWith(QLatin1String("Config_Filter")))
        return kFilterButtonControlType;
    return controlType;
}

QList<double> rangeValues(double min, double max, double step)
{
    QList<double> values;
    if (!std::isfinite(min) || !std::isfinite(max) || max < min)
        return values;
    if (!std::isfinite(step) || step <= 0) {
        values << min;
        return values;
    }
    const double steps = std::floor((max - min) / step + 1e-9);
    double count = steps + 1;
    if (count > kMaxRangeItems) {
        qWarning("A list of %.0f range values is cut to %d", count, kMaxRangeItems);
        count = kMaxRangeItems;
    }
    values.reserve(int(count));
    for (int i = 0; i < int(count); ++i)
        values << min + i * step;
    return values;
}

} // namespace P7742::GUI::Views::Tabs::PropertiesTab
