#include "Gui/DetailsViews/CDeviceDetailsPageMCL.h"

#include "Gui/DetailsViews/CDetailsControlBar.h"
#include "Gui/DetailsViews/DevicePageFrame.h"

#include <QGraphicsSimpleTextItem>

namespace P7742::GUI::DetailsViews {

CDeviceDetailsPageMCL::CDeviceDetailsPageMCL(QWidget *parent, CDeviceDetailsViewDefinition *definition,
                                             const CPageInfo &pageInfo)
    : ADeviceDetailsPage(parent, definition, pageInfo)
{
}

void CDeviceDetailsPageMCL::createItems()
{
    if (m_mainBar)
        return;
    m_mainBar = new CDetailsControlBar(pageBody());
    m_contentWidget = new QGraphicsWidget(pageBody());
    createContent();
    layoutContent();
    devicePageFrame::layOut(pageBody(), m_mainBar, m_contentWidget, m_channelBar);
}

void CDeviceDetailsPageMCL::createContent()
{
    if (m_contentWidget)
        m_text = createNoticeText(tr("Mains current limiter is not available for the selected device."),
                                  m_contentWidget);
}

void CDeviceDetailsPageMCL::layoutContent()
{
    if (m_text)
        m_text->setPos(7, 10);
}

} // namespace P7742::GUI::DetailsViews
