#include "Gui/DetailsViews/CDeviceDetailsPageGPIO.h"

#include "Gui/DetailsViews/CGPIODetailsControlBar.h"
#include "Gui/DetailsViews/DevicePageFrame.h"

#include <QGraphicsSimpleTextItem>

namespace P7742::GUI::DetailsViews {

CDeviceDetailsPageGPIO::CDeviceDetailsPageGPIO(QWidget *parent, CDeviceDetailsViewDefinition *definition,
                                               const CPageInfo &pageInfo)
    : ADeviceDetailsPage(parent, definition, pageInfo)
{
}

void CDeviceDetailsPageGPIO::createItems()
{
    if (m_hintBar)
        return;
    m_hintBar = new CGPIODetailsControlBar(pageBody());
    m_hintBar->setUserHint(tr("To configure GPIOs, go to 'System views > Service > Amplifiers > Properties'."),
                           CGPIODetailsControlBar::MessageType::MT_Information);
    m_contentWidget = new QGraphicsWidget(pageBody());
    createContent();
    layoutContent();
    devicePageFrame::layOut(pageBody(), m_hintBar, m_contentWidget, m_channelBar);
}

void CDeviceDetailsPageGPIO::createContent()
{
    if (m_contentWidget)
        m_text = createNoticeText(tr("GPIO is not available for the selected device."), m_contentWidget);
}

void CDeviceDetailsPageGPIO::layoutContent()
{
    if (m_text)
        m_text->setPos(7, 10);
}

} // namespace P7742::GUI::DetailsViews
