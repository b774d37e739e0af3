#pragma once
// The channel Diagnostics page of the Pessa, Ulvo and Wendo: without over-current and DC fault.

#include "Gui/DetailsViews/CChannelDetailsPageDiagnostics.h"

namespace P7742::GUI::DetailsViews {

class CChannelDetailsPageDiagnosticsNoTemp : public CChannelDetailsPageDiagnostics
{
    Q_OBJECT

public:
    using CChannelDetailsPageDiagnostics::CChannelDetailsPageDiagnostics;
    QHash<QString, int> propertiesForMonitoring() const override;
};

} // namespace P7742::GUI::DetailsViews
