#pragma once
// The input monitoring tab of the one-input model.

#include "Gui/DetailsViews/ADeviceDetailsPageIM.h"

namespace P7742::GUI::DetailsViews {

class CDeviceDetailsPageIMHolma : public ADeviceDetailsPageIM
{
    Q_OBJECT

public:
    CDeviceDetailsPageIMHolma(QWidget *parent, CDeviceDetailsViewDefinition *definition, const CPageInfo &pageInfo);

    QString propertyForFunction(int function, bool digital) const override;

protected:
    void createPilotLockSection() override {}
};

} // namespace P7742::GUI::DetailsViews
