#include "Gui/DetailsViews/CChannelDetailsPageNotAvailable.h"

#include "CQuorvelStyle.h"
#include "Gui/DetailsViews/CDetailsControlBar.h"

#include <QApplication>
#include <QGraphicsLinearLayout>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsWidget>

namespace P7742::GUI::DetailsViews {

CChannelDetailsPageNotAvailable::CChannelDetailsPageNotAvailable(QWidget *parent,
                                                                 CChannelDetailsViewDefinition *definition,
                                                                 const CPageInfo &pageInfo)
    : AChannelDetailsPage(parent, definition, pageInfo)
{
}

void CChannelDetailsPageNotAvailable::createItems()
{
    if (m_mainBar || m_content)
        return;
    auto *layout = new QGraphicsLinearLayout(Qt::Vertical);
    layout->setContentsMargins(0, 0, 0, 0);
    createMainBar();
    if (!m_mainBar)
        m_mainBar = new CDetailsControlBar(pageBody());
    createContent();
    if (!m_content)
        createNoInfoContent();
    layoutContent();
    updateStyleSettings(qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style()));
    layout->addItem(m_mainBar);
    layout->setStretchFactor(m_mainBar, 1);
    layout->addItem(m_content);
    layout->setStretchFactor(m_content, 10);
    layout->setSpacing(1.0);
    pageBody()->setLayout(layout);
}

void CChannelDetailsPageNotAvailable::createMainBar() {}
void CChannelDetailsPageNotAvailable::createContent() {}

void CChannelDetailsPageNotAvailable::createNoInfoContent()
{
    if (!m_content)
        m_content = new QGraphicsWidget(pageBody());
    if (!m_notice) {
        m_notice = new QGraphicsSimpleTextItem(
            tr("This information is not available for the selected device."), m_content);
        m_notice->setBrush(palette().brush(palette().currentColorGroup(), QPalette::Text));
    }
}

void CChannelDetailsPageNotAvailable::layoutContent()
{
    if (m_notice)
        m_notice->setPos(7, 10);
}

} // namespace P7742::GUI::DetailsViews
