#pragma once
// The Tarvex General page of the Ulvo and Wendo channels: the input switches stay enabled.

#include "Gui/DetailsViews/AChannelDetailsPageGeneralLxTV.h"
#include "Gui/DetailsViews/AChannelDetailsPageGeneralNumberLx.h"

namespace P7742::GUI::DetailsViews {

class CChannelDetailsPageGeneralNumberLxTV : public AChannelDetailsPageGeneralLxTV, public AChannelDetailsPageGeneralNumberLx
{
    Q_OBJECT

public:
    CChannelDetailsPageGeneralNumberLxTV(QWidget *parent, CChannelDetailsViewDefinition *definition, const CPageInfo &pageInfo);

public Q_SLOTS:
    void onDevicePropertyChanged(QString id, qulonglong changes) override;
};

} // namespace P7742::GUI::DetailsViews
