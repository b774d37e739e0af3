#include "Gui/DetailsViews/DetailsPageParts.h"

#include "Gui/DetailsViews/ADetailsPage.h"
#include "Gui/Views/RemoteView/CRemoteControlsScene.h"

#include <QGraphicsLayout>
#include <QGraphicsLinearLayout>
#include <QGraphicsWidget>

#include <algorithm>

namespace P7742::GUI::DetailsViews::pageParts {

void setFixedWidth(CControlData *item, qreal w)
{
    if (!item)
        return;
    item->setMinimumSize(QSizeF(w, item->minimumSize().height()));
    item->setMaximumSize(QSizeF(w, item->maximumSize().height()));
    if (auto *entry = dynamic_cast<QGraphicsLayoutItem *>(item->graphicsItem())) {
        entry->setMinimumWidth(w);
        entry->setMaximumWidth(w);
    }
}

void setWaiting(CControlData *item, bool waiting)
{
    if (!item)
        return;
    quorvel::Gui::StateFlags state = item->state();
    if (waiting)
        state |= quorvel::Gui::SF_NotRead;
    else
        state &= ~quorvel::Gui::StateFlags(quorvel::Gui::SF_NotRead);
    item->setState(state);
}

void layOutFrame(QGraphicsWidget *body, QGraphicsWidget *mainBar, QGraphicsWidget *content, QGraphicsWidget *bottomBar)
{
    auto *layout = new QGraphicsLinearLayout(Qt::Vertical);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addItem(mainBar);
    layout->setStretchFactor(mainBar, 1);
    layout->addItem(content);
    layout->setStretchFactor(content, 10);
    if (bottomBar) {
        layout->addItem(bottomBar);
        layout->setStretchFactor(bottomBar, 1);
    }
    layout->setSpacing(1);
    body->setLayout(layout);
}

void releaseLayoutEntries(QGraphicsWidget *widget)
{
    if (QGraphicsLayout *layout = widget ? widget->layout() : nullptr) {
        while (layout->count() > 0)
            layout->removeAt(layout->count() - 1);
    }
}

QList<CControlData *> itemsUnder(const ADetailsPage &page, std::initializer_list<const QGraphicsItem *> parents)
{
    QList<CControlData *> found;
    const QList<CControlData *> items = page.remoteScene()->itemList().items();
    for (auto it = items.crbegin(); it != items.crend(); ++it) {
        const QGraphicsItem *graphics = (*it)->graphicsItem();
        const QGraphicsItem *parent = graphics ? graphics->parentItem() : nullptr;
        if (parent && std::find(parents.begin(), parents.end(), parent) != parents.end())
            found << *it;
    }
    return found;
}

void deleteItemsUnder(ADetailsPage &page, std::initializer_list<const QGraphicsItem *> parents)
{
    for (CControlData *item : itemsUnder(page, parents)) {
        if (page.isMonitoring())
            page.monitorItem(item, false);
        page.remoteScene()->deleteItem(item);
    }
}

void monitorItemsUnder(ADetailsPage &page, std::initializer_list<const QGraphicsItem *> parents)
{
    if (!page.isMonitoring())
        return;
    for (CControlData *item : itemsUnder(page, parents))
        page.monitorItem(item, true);
}

} // namespace P7742::GUI::DetailsViews::pageParts
