#include "Gui/DetailsViews/CChannelDetailsPageNotAvailable.h"

#include "CQuorvelStyle.h"
#include "Gui/DetailsViews/CDetailsControlBar.h"

#include <QApplication>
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
    createMainBar();
    if (!m_mainBar)
        m_mainBar = new CDetailsControlBar(pageBody());
    createContent();
    if (!m_content)
        createNoInfoContent();
    layoutContent();
    updateStyleSettings(qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style()));
    layOutBarAndContent(pageBody(), m_mainBar, m_content);
}

void CChannelDetailsPageNotAvailable::createMainBar() {}
void CChannelDetailsPageNotAvailable::createContent() {}

void CChannelDetailsPageNotAvailable::createNoInfoContent()
{
    if (!m_content)
        m_content = new QGraphicsWidget(pageBody());
    if (!m_notice)
        m_notice = createNoticeText(tr("This information is not available for the selected device."), m_content);
}

void CChannelDetailsPageNotAvailable::layoutContent()
{
    if (m_notice)
        m_notice->setPos(7, 10);
}

} // namespace P7742::GUI::DetailsViews
