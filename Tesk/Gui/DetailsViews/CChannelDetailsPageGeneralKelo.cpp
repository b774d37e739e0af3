#include "Gui/DetailsViews/CChannelDetailsPageGeneralKelo.h"

namespace P7742::GUI::DetailsViews {

CChannelDetailsPageGeneralKelo::CChannelDetailsPageGeneralKelo(QWidget *parent,
                                                               CChannelDetailsViewDefinition *definition,
                                                               const CPageInfo &pageInfo)
    : AChannelDetailsPageGeneral(parent, definition, pageInfo)
{
}

} // namespace P7742::GUI::DetailsViews
