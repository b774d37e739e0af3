#pragma once

// CServiceAmplifierPropertyData: a row of the amplifier property comparison: the property's
// display name, channel and record, the amplifiers that have it and the difference flags.

#include "Gui/Views/Tabs/CAmplifierRowData.h"

#include <QMetaType>

namespace P7742::GUI::Views::Tabs::PropertiesTab {

class CServiceAmplifierPropertyData : public CAmplifierRowData
{
public:
    CServiceAmplifierPropertyData() = default;
    explicit CServiceAmplifierPropertyData(const CAmplifierRowData &row)
        : CAmplifierRowData(row)
    {
    }

    // Registers the meta-type under its full name (once per process).
    static int registerMetaType();
};

} // namespace P7742::GUI::Views::Tabs::PropertiesTab

Q_DECLARE_METATYPE(P7742::GUI::Views::Tabs::PropertiesTab::CServiceAmplifierPropertyData)
