#pragma once
// The input gain tab: the notice for the models without input gain; the base of the
// family's input gain page.

#include "Gui/DetailsViews/TDeviceFeaturePage.h"

namespace P7742::GUI::DetailsViews {

class CDeviceDetailsPageInputGain : public TDeviceFeaturePage<>
{
    Q_OBJECT

public:
    CDeviceDetailsPageInputGain(QWidget *parent, CDeviceDetailsViewDefinition *definition, const CPageInfo &pageInfo);
};

} // namespace P7742::GUI::DetailsViews
