#pragma once
// The fallback and override tab: the notice for the models without either; the base of the
// family's editor.

#include "Gui/DetailsViews/TDeviceFeaturePage.h"

namespace P7742::GUI::DetailsViews {

class CDeviceDetailsPageFallback : public TDeviceFeaturePage<>
{
    Q_OBJECT

public:
    CDeviceDetailsPageFallback(QWidget *parent, CDeviceDetailsViewDefinition *definition, const CPageInfo &pageInfo);
};

} // namespace P7742::GUI::DetailsViews
