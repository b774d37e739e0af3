#include "Gui/DetailsViews/CDeviceDetailsPageNarvi.h"

#include "Gui/DetailsViews/CDetailsControlBar.h"

#include <QGraphicsLinearLayout>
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
    auto *layout = new QGraphicsLinearLayout(Qt::Vertical);
    layout->setContentsMargins(0, 0, 0, 0);
    m_mainBar = new CDetailsControlBar(pageBody());
    createMainBar();
    layout->addItem(m_mainBar);
    layout->setStretchFactor(m_mainBar, 1);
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
