#include "Gui/DetailsViews/CDeviceDetailsPageNarvi.h"

#include "Gui/DetailsViews/CDetailsControlBar.h"
#include "Gui/DetailsViews/DevicePageFrame.h"

#include <QGraphicsSimpleTextItem>

namespace P7742::GUI::DetailsViews {

CDeviceDetailsPageNarvi::CDeviceDetailsPageNarvi(QWidget *parent, CDeviceDetailsViewDefinition *definition,
                                                 const CPageInfo &pageInfo)
    : ADeviceDetailsPage(parent, definition, pageInfo)
{
}

void CDeviceDetailsPageNarvi::createItems()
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

void CDeviceDetailsPageNarvi::createMainBar() {}

void CDeviceDetailsPageNarvi::createContent()
{
    if (m_contentWidget)
        m_noticeText = createNoticeText(tr("NV info is not available for the selected device."), m_contentWidget);
}

void CDeviceDetailsPageNarvi::layoutContent()
{
    if (m_noticeText)
        m_noticeText->setPos(7, 10);
}

} // namespace P7742::GUI::DetailsViews
