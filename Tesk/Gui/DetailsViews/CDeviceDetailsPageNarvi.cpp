#include "Gui/DetailsViews/CDeviceDetailsPageNarvi.h"

namespace P7742::GUI::DetailsViews {

CDeviceDetailsPageNarvi::CDeviceDetailsPageNarvi(QWidget *parent, CDeviceDetailsViewDefinition *definition, const CPageInfo &pageInfo)
    : TDeviceFeaturePage(parent, definition, pageInfo, tr("NV info is not available for the selected device."))
{
}

} // namespace P7742::GUI::DetailsViews
