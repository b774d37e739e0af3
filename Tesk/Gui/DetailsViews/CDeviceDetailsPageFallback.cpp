#include "Gui/DetailsViews/CDeviceDetailsPageFallback.h"

#include "Gui/DetailsViews/CDetailsControlBar.h"

#include <QCoreApplication>
#include <QGraphicsLinearLayout>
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
    auto *layout = new QGraphicsLinearLayout(Qt::Vertical);
    layout->setContentsMargins(0, 0, 0, 0);
    m_mainBar = new CDetailsControlBar(pageBody());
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
