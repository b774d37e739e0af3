#include "Gui/DetailsViews/CDeviceDetailsPageDiagnosticsNoTemp.h"

namespace P7742::GUI::DetailsViews {

QHash<QString, int> CDeviceDetailsPageDiagnosticsNoTemp::propertiesForMonitoring() const
{
    QHash<QString, int> table = CDeviceDetailsPageDiagnostics::propertiesForMonitoring();
    table.remove(QStringLiteral("Error_SmpsTempWarn"));
    table.remove(QStringLiteral("Error_SmpsTempOff"));
    return table;
}

} // namespace P7742::GUI::DetailsViews
