#include "Gui/DetailsViews/CDeviceDetailsPageGPIO.h"

#include "Gui/DetailsViews/CGPIODetailsControlBar.h"

#include <QGraphicsLinearLayout>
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
    auto *layout = new QGraphicsLinearLayout(Qt::Vertical);
    layout->setContentsMargins(0, 0, 0, 0);
    m_hintBar = new CGPIODetailsControlBar(pageBody());
    m_hintBar->setUserHint(tr("To configure GPIOs, go to 'System views > Service > Amplifiers > Properties'."),
                           CGPIODetailsControlBar::MessageType::MT_Information);
    layout->addItem(m_hintBar);
    layout->setStretchFactor(m_hintBar, 1);
    m_contentWidget = new QGraphicsWidget(pageBody());
    createContent();
    layoutContent();
    layout->addItem(m_contentWidget);
    layout->setStretchFactor(m_contentWidget, 10);
    layout->addItem(m_channelBar);
    layout->setStretchFactor(m_channelBar, 1);
    layout->setSpacing(1);
    pageBody()->setLayout(layout);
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
