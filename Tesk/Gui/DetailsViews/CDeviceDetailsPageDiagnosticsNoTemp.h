#pragma once
// The device Diagnostics page of the Pessa, Ulvo and Wendo: without the two temperature entries.

#include "Gui/DetailsViews/CDeviceDetailsPageDiagnostics.h"

namespace P7742::GUI::DetailsViews {

class CDeviceDetailsPageDiagnosticsNoTemp : public CDeviceDetailsPageDiagnostics
{
    Q_OBJECT

public:
    using CDeviceDetailsPageDiagnostics::CDeviceDetailsPageDiagnostics;
    QHash<QString, int> propertiesForMonitoring() const override;
};

} // namespace P7742::GUI::DetailsViews
