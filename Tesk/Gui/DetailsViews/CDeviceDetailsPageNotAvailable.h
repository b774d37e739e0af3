#pragma once
// The device page a window shows in place of a page the device does not have: a main bar
// and one line of notice text above the channel bar; the base of the pages that fill it.

#include "Gui/DetailsViews/ADeviceDetailsPage.h"
#include "Gui/DetailsViews/TDetailsPageNotAvailable.h"

namespace P7742::GUI::DetailsViews {

class CDeviceDetailsPageNotAvailable : public TDetailsPageNotAvailable<ADeviceDetailsPage>
{
    Q_OBJECT

public:
    CDeviceDetailsPageNotAvailable(QWidget *parent, CDeviceDetailsViewDefinition *definition, const CPageInfo &pageInfo);
};

} // namespace P7742::GUI::DetailsViews
