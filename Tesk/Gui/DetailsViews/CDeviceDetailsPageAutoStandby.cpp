#include "Gui/DetailsViews/CDeviceDetailsPageAutoStandby.h"

namespace P7742::GUI::DetailsViews {

CDeviceDetailsPageAutoStandby::CDeviceDetailsPageAutoStandby(QWidget *parent, CDeviceDetailsViewDefinition *definition, const CPageInfo &pageInfo)
    : TDeviceFeaturePage(parent, definition, pageInfo, tr("Automatic standby is not available for the selected device."))
{
}

} // namespace P7742::GUI::DetailsViews
