#pragma once
// The mains current limiter tab: the notice for the models without the limiter; the base
// of the limiter page.

#include "Gui/DetailsViews/TDeviceFeaturePage.h"

namespace P7742::GUI::DetailsViews {

class CDeviceDetailsPageMCL : public TDeviceFeaturePage<>
{
    Q_OBJECT

public:
    CDeviceDetailsPageMCL(QWidget *parent, CDeviceDetailsViewDefinition *definition, const CPageInfo &pageInfo);
};

} // namespace P7742::GUI::DetailsViews
