#include "Gui/DetailsViews/CDeviceDetailsPageInputGain.h"

namespace P7742::GUI::DetailsViews {

CDeviceDetailsPageInputGain::CDeviceDetailsPageInputGain(QWidget *parent, CDeviceDetailsViewDefinition *definition, const CPageInfo &pageInfo)
    : TDeviceFeaturePage(parent, definition, pageInfo, tr("Input gain is not available for the selected device."))
{
}

} // namespace P7742::GUI::DetailsViews
