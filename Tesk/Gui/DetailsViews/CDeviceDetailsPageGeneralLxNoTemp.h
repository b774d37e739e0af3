#pragma once
// The General tab of the four-channel models without a temperature reading: the mains
// voltage alone in the left column.

#include "Gui/DetailsViews/CDeviceDetailsPageGeneralLx.h"

namespace P7742::GUI::DetailsViews {

class CDeviceDetailsPageGeneralLxNoTemp : public CDeviceDetailsPageGeneralLx
{
    Q_OBJECT

public:
    CDeviceDetailsPageGeneralLxNoTemp(QWidget *parent, CDeviceDetailsViewDefinition *definition,
                                      const CPageInfo &pageInfo);

protected:
    void createTemperatureSection() override;
};

} // namespace P7742::GUI::DetailsViews
