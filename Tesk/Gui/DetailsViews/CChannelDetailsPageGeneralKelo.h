#pragma once
// The General page of the Holma, Mirra and Kelo channels: the common General page as it is.

#include "Gui/DetailsViews/AChannelDetailsPageGeneral.h"

namespace P7742::GUI::DetailsViews {

class CChannelDetailsPageGeneralKelo : public AChannelDetailsPageGeneral
{
    Q_OBJECT

public:
    CChannelDetailsPageGeneralKelo(QWidget *parent, CChannelDetailsViewDefinition *definition, const CPageInfo &pageInfo);
};

} // namespace P7742::GUI::DetailsViews
