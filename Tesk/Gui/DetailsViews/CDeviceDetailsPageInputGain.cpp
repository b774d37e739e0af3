#include "Gui/DetailsViews/CDeviceDetailsPageInputGain.h"

#include "Gui/DetailsViews/CDetailsControlBar.h"

#include <QGraphicsLinearLayout>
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
    auto *layout = new QGraphicsLinearLayout(Qt::Vertical);
    layout->setContentsMargins(0, 0, 0, 0);
    createMainBar();
    layout->addItem(m_mainBar);
    layout->setStretchFactor(m_mainBar, 1);
    createContent();
    layout->addItem(m_contentWidget);
    layout->setStretchFactor(m_contentWidget, 10);
    layout->addItem(m_channelBar);
    layout->setStretchFactor(m_channelBar, 1);
    layout->setSpacing(1);
    pageBody()->setLayout(layout);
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
