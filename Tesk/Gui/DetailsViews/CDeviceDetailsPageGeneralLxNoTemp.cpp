#include "Gui/DetailsViews/CDeviceDetailsPageGeneralLxNoTemp.h"

#include <QGraphicsSimpleTextItem>

namespace P7742::GUI::DetailsViews {

CDeviceDetailsPageGeneralLxNoTemp::CDeviceDetailsPageGeneralLxNoTemp(QWidget *parent,
                                                                     CDeviceDetailsViewDefinition *definition,
                                                                     const CPageInfo &pageInfo)
    : CDeviceDetailsPageGeneralLx(parent, definition, pageInfo)
{
}

void CDeviceDetailsPageGeneralLxNoTemp::createTemperatureSection()
{
    m_mainsVoltageLabel = createNoticeText(QStringLiteral("Mains voltage"), m_contentWidget);
    createBareItem(quorvel::Gui::RCT_Display, QStringLiteral("Status_SmpsVoltage"), F_GeneralExtra, m_contentWidget);
}

} // namespace P7742::GUI::DetailsViews
