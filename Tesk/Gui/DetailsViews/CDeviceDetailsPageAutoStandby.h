#pragma once
// The automatic standby tab: the notice for the models without automatic standby; the base
// of the family's page.

#include "Gui/DetailsViews/TDeviceFeaturePage.h"

namespace P7742::GUI::DetailsViews {

class CDeviceDetailsPageAutoStandby : public TDeviceFeaturePage<>
{
    Q_OBJECT

public:
    CDeviceDetailsPageAutoStandby(QWidget *parent, CDeviceDetailsViewDefinition *definition, const CPageInfo &pageInfo);
};

} // namespace P7742::GUI::DetailsViews
