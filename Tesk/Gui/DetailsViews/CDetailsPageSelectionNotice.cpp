#include "Gui/DetailsViews/CDetailsPageSelectionNotice.h"

#include "Gui/DetailsViews/CDetailsControlBar.h"
#include "Graphics/Items/graphicsSimpleTextLayoutItem.h"

#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QGraphicsLinearLayout>
#include <QGraphicsWidget>

namespace P7742::GUI::DetailsViews {

CDetailsPageSelectionNotice::CDetailsPageSelectionNotice(QWidget *parent, ADetailsViewDefinition *definition,
                                                         const CPageInfo &pageInfo)
    : ADetailsPage(parent, definition, pageInfo)
{
    createItems();
}

void CDetailsPageSelectionNotice::createItems()
{
    if (pageBody())
        return;
    createTopBar();
    createContent();
    createBottomBar();
    layOutBetweenBars(m_topBar, pageBody(), m_bottomBar);
    layoutContent();
}

void CDetailsPageSelectionNotice::createContent()
{
    auto *content = new QGraphicsWidget(mainWidget());
    setPageBody(content);
    const QString name = QCoreApplication::applicationName();
    const QBrush text = palette().brush(palette().currentColorGroup(), QPalette::Text);
    m_longNotice = new TextItem(tr("Note: Detailed information can only be provided when %1 is online and an "
                                   "item has been selected on the left-hand side.")
                                    .arg(name),
                                content);
    m_shortNotice = new TextItem(tr("Note: Detailed information can only be provided when %1 is online \n"
                                    "and an item has been selected on the left-hand side.")
                                     .arg(name),
                                 content);
    m_longNotice->setBrush(text);
    m_shortNotice->setBrush(text);
}

void CDetailsPageSelectionNotice::createTopBar()
{
    m_topBar = new CDetailsControlBar(mainWidget());
}

void CDetailsPageSelectionNotice::createBottomBar()
{
    m_bottomBar = new CDetailsControlBar(mainWidget());
}

void CDetailsPageSelectionNotice::layoutContent()
{
    if (!pageBody() || !m_longNotice || !m_shortNotice)
        return;
    // The body's geometry is the layout's; take it as of the page's current size.
    if (QGraphicsLayout *layout = mainWidget()->layout())
        layout->activate();
    const QRectF area = pageBody()->geometry();
    const QPointF at(0.05 * area.width(), 0.05 * area.height());
    m_longNotice->setPos(at);
    m_shortNotice->setPos(at);
    const bool tooNarrow = 0.1 * area.width() + m_longNotice->boundingRect().width() > area.width();
    m_longNotice->setVisible(!tooNarrow);
    m_shortNotice->setVisible(tooNarrow);
}

} // namespace P7742::GUI::DetailsViews
