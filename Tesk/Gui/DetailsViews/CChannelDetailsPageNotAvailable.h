#pragma once
// The channel page a window shows in place of a page the channel's device does not have:
// the device bar below a main bar and one line of notice text.

#include "Gui/DetailsViews/AChannelDetailsPage.h"
#include "Gui/DetailsViews/TDetailsPageNotAvailable.h"

namespace P7742::GUI::DetailsViews {

class CChannelDetailsPageNotAvailable : public TDetailsPageNotAvailable<AChannelDetailsPage>
{
    Q_OBJECT

public:
    CChannelDetailsPageNotAvailable(QWidget *parent, CChannelDetailsViewDefinition *definition, const CPageInfo &pageInfo);
};

} // namespace P7742::GUI::DetailsViews
