#pragma once
// Steps the channel and device pages share: fixed widths, the waiting state, the frame of a
// page with a main bar, and removing the items under a page's bars when it rebuilds.

#include "Gui/Views/RemoteView/CRemoteItemView.h"

#include <QList>

#include <initializer_list>

class QGraphicsItem;
class QGraphicsWidget;

namespace P7742::GUI::DetailsViews {

class ADetailsPage;

namespace pageParts {

using CControlData = Views::RemoteView::CRemoteItemView::CControlData;

// Minimum and maximum width w of the item and of its layout entry, the heights kept: a bar's
// layout gives the item that width (the item's own limits alone leave it at its size hint).
// A switch whose text needs more gets what it needs, so its caption is never elided.
void setFixedWidth(CControlData *item, qreal w);
// Minimum width w of the item and of its layout entry (widened for a switch's text as above);
// it may grow beyond.
void setMinimumWidth(CControlData *item, qreal w);
// Sets or clears the waiting state (value not read yet); nothing for no item.
void setWaiting(CControlData *item, bool waiting);
// The page body's frame: the main bar (stretch 1) above the content (stretch 10) and, when
// given, the bottom bar (stretch 1), 1 pixel apart, installed on the body.
void layOutFrame(QGraphicsWidget *body, QGraphicsWidget *mainBar, QGraphicsWidget *content, QGraphicsWidget *bottomBar);
// Takes every entry out of the widget's layout (the entries stay), so deleting them later
// leaves no layout holding them.
void releaseLayoutEntries(QGraphicsWidget *widget);
// The page's items whose parent item is one of the parents, last in the scene's list first.
QList<CControlData *> itemsUnder(const ADetailsPage &page, std::initializer_list<const QGraphicsItem *> parents);
// Deletes those items from the page's scene, their monitoring given back while the page is
// monitored.
void deleteItemsUnder(ADetailsPage &page, std::initializer_list<const QGraphicsItem *> parents);
// Puts the items under the parents into the monitoring while the page is monitored.
void monitorItemsUnder(ADetailsPage &page, std::initializer_list<const QGraphicsItem *> parents);

} // namespace pageParts

} // namespace P7742::GUI::DetailsViews
