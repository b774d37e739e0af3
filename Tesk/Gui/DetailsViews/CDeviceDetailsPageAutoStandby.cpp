#include "Gui/DetailsViews/CDeviceDetailsPageAutoStandby.h"

#include "Gui/DetailsViews/CDetailsControlBar.h"
#include "Gui/DetailsViews/DevicePageFrame.h"

#include <QGraphicsSimpleTextItem>

namespace P7742::GUI::DetailsViews {

CDeviceDetailsPageAutoStandby::CDeviceDetailsPageAutoStandby(QWidget *parent, CDeviceDetailsViewDefinition *definition,
                                                             const CPageInfo &pageInfo)
    : ADeviceDetailsPage(parent, definition, pageInfo)
{
}

void CDeviceDetailsPageAutoStandby::createItems()
{
    if (m_mainBar)
        return;
    m_mainBar = new CDetailsControlBar(pageBody());
    createMainBar();
    m_contentWidget = new QGraphicsWidget(pageBody());
    createContent();
    layoutContent();
    devicePageFrame::layOut(pageBody(), m_mainBar, m_contentWidget, m_channelBar);
}

void CDeviceDetailsPageAutoStandby::createMainBar() {}

void CDeviceDetailsPageAutoStandby::createContent()
{
    if (m_contentWidget)
        m_text = createNoticeText(tr("Automatic standby is not available for the selected device."), m_contentWidget);
}

void CDeviceDetailsPageAutoStandby::layoutContent()
{
    if (m_text)
        m_text->setPos(7, 10);
}

} // namespace P7742::GUI::DetailsViews
