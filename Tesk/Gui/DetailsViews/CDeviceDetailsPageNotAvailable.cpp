#include "Gui/DetailsViews/CDeviceDetailsPageNotAvailable.h"

namespace P7742::GUI::DetailsViews {

CDeviceDetailsPageNotAvailable::CDeviceDetailsPageNotAvailable(QWidget *parent, CDeviceDetailsViewDefinition *definition,
                                                     const CPageInfo &pageInfo)
    : TDetailsPageNotAvailable(parent, definition, pageInfo, "CDeviceDetailsPageNotAvailable")
{
}

} // namespace P7742::GUI::DetailsViews
