#pragma once

// CAmplifierPresetData: a preset slot row's own value (record = the slot number).

#include "Gui/Views/Tabs/CAmplifierRowData.h"

#include <QMetaType>

namespace P7742::GUI::Views::Tabs::AmplifierPresetTab {

class CAmplifierPresetData : public CAmplifierRowData
{
public:
    CAmplifierPresetData() = default;
    explicit CAmplifierPresetData(const CAmplifierRowData &row)
        : CAmplifierRowData(row)
    {
    }

    // The slot's name: the record in two digits and its kind, "03 (User)", "10 (Alarm)",
    // "13 (Backup)".
    static QString slotName(int record);
};

} // namespace P7742::GUI::Views::Tabs::AmplifierPresetTab

Q_DECLARE_METATYPE(P7742::GUI::Views::Tabs::AmplifierPresetTab::CAmplifierPresetData)
