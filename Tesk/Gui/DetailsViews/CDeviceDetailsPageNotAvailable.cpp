#include "Gui/DetailsViews/CDeviceDetailsPageNotAvailable.h"

#include "CQuorvelStyle.h"
#include "Gui/DetailsViews/CDetailsControlBar.h"

#include <QApplication>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsWidget>

namespace P7742::GUI::DetailsViews {

CDeviceDetailsPageNotAvailable::CDeviceDetailsPageNotAvailable(QWidget *parent,
                                                                 CDeviceDetailsViewDefinition *definition,
                                                                 const CPageInfo &pageInfo)
    : ADeviceDetailsPage(parent, definition, pageInfo)
{
}

void CDeviceDetailsPageNotAvailable::createItems()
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

void CDeviceDetailsPageNotAvailable::createMainBar() {}
void CDeviceDetailsPageNotAvailable::createContent() {}

void CDeviceDetailsPageNotAvailable::createNoInfoContent()
{
    if (!m_content)
        m_content = new QGraphicsWidget(pageBody());
    if (!m_noInfoText)
        m_noInfoText = createNoticeText(tr("This information is not available for the selected device."), m_content);
}

void CDeviceDetailsPageNotAvailable::layoutContent()
{
    if (m_noInfoText)
        m_noInfoText->setPos(7, 10);
}

} // namespace P7742::GUI::DetailsViews
