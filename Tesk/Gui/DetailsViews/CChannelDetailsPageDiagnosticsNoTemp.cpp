#include "Gui/DetailsViews/CChannelDetailsPageDiagnosticsNoTemp.h"

namespace P7742::GUI::DetailsViews {

QHash<QString, int> CChannelDetailsPageDiagnosticsNoTemp::propertiesForMonitoring() const
{
    QHash<QString, int> table = CChannelDetailsPageDiagnostics::propertiesForMonitoring();
    table.remove(QStringLiteral("ChErr_AmpOverCurrent"));
    table.remove(QStringLiteral("ChErr_AmpDCFault"));
    return table;
}

} // namespace P7742::GUI::DetailsViews
