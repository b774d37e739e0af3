#include "Gui/DetailsViews/CDeviceDetailsPageMCL.h"

namespace P7742::GUI::DetailsViews {

CDeviceDetailsPageMCL::CDeviceDetailsPageMCL(QWidget *parent, CDeviceDetailsViewDefinition *definition, const CPageInfo &pageInfo)
    : TDeviceFeaturePage(parent, definition, pageInfo, tr("Mains current limiter is not available for the selected device."))
{
}

} // namespace P7742::GUI::DetailsViews
