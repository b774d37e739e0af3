#pragma once
// The audio-network tab: the notice for the models without network inputs; the base of the
// family's page.

#include "Gui/DetailsViews/TDeviceFeaturePage.h"

namespace P7742::GUI::DetailsViews {

class CDeviceDetailsPageNarvi : public TDeviceFeaturePage<>
{
    Q_OBJECT

public:
    CDeviceDetailsPageNarvi(QWidget *parent, CDeviceDetailsViewDefinition *definition, const CPageInfo &pageInfo);
};

} // namespace P7742::GUI::DetailsViews
