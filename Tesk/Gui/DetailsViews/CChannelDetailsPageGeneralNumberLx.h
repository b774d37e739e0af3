#pragma once
// The General page of the Ulvo and Wendo channels: the input switches stay enabled.

#include "Gui/DetailsViews/AChannelDetailsPageGeneralLx.h"
#include "Gui/DetailsViews/AChannelDetailsPageGeneralNumberLx.h"

namespace P7742::GUI::DetailsViews {

class CChannelDetailsPageGeneralNumberLx : public AChannelDetailsPageGeneralLx, public AChannelDetailsPageGeneralNumberLx
{
    Q_OBJECT

public:
    CChannelDetailsPageGeneralNumberLx(QWidget *parent, CChannelDetailsViewDefinition *definition, const CPageInfo &pageInfo);

public Q_SLOTS:
    void onDevicePropertyChanged(QString id, qulonglong changes) override;
};

} // namespace P7742::GUI::DetailsViews
