#include "Gui/DetailsViews/AChannelDetailsPageGeneralNumberLx.h"

namespace P7742::GUI::DetailsViews {

AChannelDetailsPageGeneralNumberLx::AChannelDetailsPageGeneralNumberLx(AChannelDetailsPage *page)
    : m_page(page)
{
}

void AChannelDetailsPageGeneralNumberLx::devicePropertyChangedHelper(const QString &, CChannelDetailsViewDefinition *)
{
}

} // namespace P7742::GUI::DetailsViews
