#include "Gui/DetailsViews/CChannelDetailsPageNotAvailable.h"

namespace P7742::GUI::DetailsViews {

CChannelDetailsPageNotAvailable::CChannelDetailsPageNotAvailable(QWidget *parent, CChannelDetailsViewDefinition *definition,
                                                     const CPageInfo &pageInfo)
    : TDetailsPageNotAvailable(parent, definition, pageInfo, "CChannelDetailsPageNotAvailable")
{
}

} // namespace P7742::GUI::DetailsViews
