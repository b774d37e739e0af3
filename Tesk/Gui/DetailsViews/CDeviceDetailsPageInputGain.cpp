#include "Gui/DetailsViews/CDeviceDetailsPageInputGain.h"

#include "Gui/DetailsViews/CDetailsControlBar.h"
#include "Gui/DetailsViews/DevicePageFrame.h"

#include <QGraphicsSimpleTextItem>

namespace P7742::GUI::DetailsViews {

CDeviceDetailsPageInputGain::CDeviceDetailsPageInputGain(QWidget *parent, CDeviceDetailsViewDefinition *definition,
                                                         const CPageInfo &pageInfo)
    : ADeviceDetailsPage(parent, definition, pageInfo)
{
}

void CDeviceDetailsPageInputGain::createItems()
{
    if (m_mainBar)
        return;
    m_mainBar = new CDetailsControlBar(pageBody());
    m_contentWidget = new QGraphicsWidget(pageBody());
    createMainBar();
    createContent();
    devicePageFrame::layOut(pageBody(), m_mainBar, m_contentWidget, m_channelBar);
}

void CDeviceDetailsPageInputGain::createMainBar() {}

void CDeviceDetailsPageInputGain::createContent()
{
    if (m_contentWidget)
        m_noticeText = createNoticeText(tr("Input gain is not available for the selected device."), m_contentWidget);
}

void CDeviceDetailsPageInputGain::layoutContent()
{
    if (m_noticeText)
        m_noticeText->setPos(7, 10);
}

} // namespace P7742::GUI::DetailsViews
