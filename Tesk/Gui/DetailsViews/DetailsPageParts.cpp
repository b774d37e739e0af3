#include "Gui/DetailsViews/DetailsPageParts.h"

#include "Gui/DetailsViews/ADetailsPage.h"
#include "Gui/Views/RemoteView/CRemoteControlsScene.h"

#include "CQuorvelStyle.h"
#include "CStyleOptionRemoteButton.h"
#include "Graphics/Items/graphicsSwitch.h"

#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QGraphicsLinearLayout>
#include <QGraphicsWidget>

#include <algorithm>
#include <cmath>

namespace P7742::GUI::DetailsViews::pageParts {

namespace {

// The width w, or more when a switch's text needs more to show whole: the narrowest width
// whose text area (as the style lays the button out) holds the text without eliding it, in
// the switch's font of the moment and in the one its style gives it (which it may not have
// yet), whichever needs more.
qreal fittingWidth(const CControlData *item, qreal w)
{
    const auto *button = dynamic_cast<const quorvel::Gui::Graphics::Items::CGraphicsSwitch *>(item);
    if (!button || button->GetText().isEmpty() || !button->style())
        return w;
    quorvel::Gui::CStyleOptionRemoteButton option;
    button->initStyleOption(&option);
    QList<QFontMetrics> fonts { option.fontMetrics };
    if (const auto *style = qobject_cast<const quorvel::Gui::CQuorvelStyle *>(button->style()))
        fonts << QFontMetrics(style->font(1));
    const QString text = button->GetText();
    int width = int(std::ceil(w));
    for (const QFontMetrics &metrics : fonts) {
        option.fontMetrics = metrics;
        const int widest = width + metrics.horizontalAdvance(text) + 40;
        for (; width <= widest; ++width) {
            // The label is laid out in the button's contents, the text in the label's part.
            option.rect = QRect(0, 0, width, int(std::ceil(button->size().height())));
            quorvel::Gui::CStyleOptionRemoteButton label(option);
            label.rect = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, nullptr);
            const QRect area = button->style()->subElementRect(quorvel::Gui::CQuorvelStyle::SE_ButtonText, &label, nullptr);
            if (metrics.elidedText(text, Qt::ElideRight, area.width()) == text)
                break;
        }
    }
    return std::max(w, qreal(width));
}

} // namespace

void setFixedWidth(CControlData *item, qreal w)
{
    if (!item)
        return;
    w = fittingWidth(item, w);
    item->setMinimumSize(QSizeF(w, item->minimumSize().height()));
    item->setMaximumSize(QSizeF(w, item->maximumSize().height()));
    if (auto *entry = dynamic_cast<QGraphicsLayoutItem *>(item->graphicsItem())) {
        entry->setMinimumWidth(w);
        entry->setMaximumWidth(w);
    }
}

void setMinimumWidth(CControlData *item, qreal w)
{
    if (!item)
        return;
    w = fittingWidth(item, w);
    item->setMinimumSize(QSizeF(w, item->minimumSize().height()));
    if (auto *entry = dynamic_cast<QGraphicsLayoutItem *>(item->graphicsItem()))
        entry->setMinimumWidth(w);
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
