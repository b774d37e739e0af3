#include "Gui/DetailsViews/CDeviceDetailsPageFallback.h"

#include "Gui/DetailsViews/CDetailsControlBar.h"
#include "Gui/DetailsViews/DevicePageFrame.h"

#include <QCoreApplication>
#include <QGraphicsSimpleTextItem>

namespace P7742::GUI::DetailsViews {

CDeviceDetailsPageFallback::CDeviceDetailsPageFallback(QWidget *parent, CDeviceDetailsViewDefinition *definition,
                                                       const CPageInfo &pageInfo)
    : ADeviceDetailsPage(parent, definition, pageInfo)
{
}

void CDeviceDetailsPageFallback::createItems()
{
    if (m_mainBar)
        return;
    m_mainBar = new CDetailsControlBar(pageBody());
    m_contentWidget = new QGraphicsWidget(pageBody());
    createContent();
    layoutContent();
    devicePageFrame::layOut(pageBody(), m_mainBar, m_contentWidget, m_channelBar);
}

void CDeviceDetailsPageFallback::createContent()
{
    if (m_contentWidget)
        m_text = createNoticeText(tr("%1 is not available for the selected device.")
                                      .arg(QCoreApplication::translate("P7742Text", "Fallback / Override")),
                                  m_contentWidget);
}

void CDeviceDetailsPageFallback::layoutContent()
{
    if (m_text)
        m_text->setPos(7, 10);
}

} // namespace P7742::GUI::DetailsViews
