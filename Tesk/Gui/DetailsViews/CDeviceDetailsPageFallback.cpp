#include "Gui/DetailsViews/CDeviceDetailsPageFallback.h"

#include <QCoreApplication>

namespace P7742::GUI::DetailsViews {

CDeviceDetailsPageFallback::CDeviceDetailsPageFallback(QWidget *parent, CDeviceDetailsViewDefinition *definition, const CPageInfo &pageInfo)
    : TDeviceFeaturePage(parent, definition, pageInfo, tr("%1 is not available for the selected device.").arg(QCoreApplication::translate("P7742Text", "Fallback / Override")))
{
}

} // namespace P7742::GUI::DetailsViews
