#pragma once
// The Tarvex General page of the Tovan and Pessa channels: the input switches follow the input mode.

#include "Gui/DetailsViews/AChannelDetailsPageGeneralLxTV.h"
#include "Gui/DetailsViews/AChannelDetailsPageGeneralLxNumber.h"

namespace P7742::GUI::DetailsViews {

class CChannelDetailsPageGeneralLxNumberTV : public AChannelDetailsPageGeneralLxTV, public AChannelDetailsPageGeneralLxNumber
{
    Q_OBJECT

public:
    CChannelDetailsPageGeneralLxNumberTV(QWidget *parent, CChannelDetailsViewDefinition *definition, const CPageInfo &pageInfo);

public Q_SLOTS:
    void onDevicePropertyChanged(QString id, qulonglong changes) override;
};

} // namespace P7742::GUI::DetailsViews
