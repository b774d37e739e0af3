#pragma once
// Rules that nearly every remote-control item follows, written once.

#include "Graphics/WorkMode.h"
#include "TrackerTypes.h"
#include "graphicsSelectionTracker.h"
#include "penvik_global.h"

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

class QEvent;
class QGraphicsItem;

namespace quorvel::Gui::Graphics::Items {

class CControlData;

namespace ItemRules {

// Equal when |a - b| * 10^12 <= min(|a|, |b|).
PENVIK_EXPORT bool fuzzyEqual(double a, double b);
// x, y, width and height each fuzzily equal.
PENVIK_EXPORT bool fuzzyEqual(const QRectF &a, const QRectF &b);
// A whole number, halves upwards (2.5 gives 3, -2.5 gives -2).
PENVIK_EXPORT int roundHalfUp(double value);
PENVIK_EXPORT QRectF roundedRect(const QRectF &rect);

// The graphics flags of a work mode: selectable and focusable only in edit mode for a
// top-level item; movable only then and without external drag.
PENVIK_EXPORT void applyWorkModeFlags(QGraphicsItem *item, const CControlData *data, WorkMode mode);
// In edit mode key, focus and double-click events are swallowed (true: the event is handled).
PENVIK_EXPORT bool swallowedInEditMode(const QEvent *event, WorkMode mode);

// The drag start of an item in edit mode: with the left button down, a kept press point and a
// Manhattan distance of at least QApplication::startDragDistance(), an item that allows
// external drags asks request(scenePos, &action) with the action preset to Qt::IgnoreAction;
// an answer left at Qt::IgnoreAction resets the press point. True when the distance was
// reached (the caller then hands the move to the plain graphics-item handler).
PENVIK_EXPORT bool dragStartReached(const CControlData *data, const QPointF &scenePos,
                                    bool leftButtonDown);
template<typename Request>
bool handleDragStart(CControlData *data, const QPointF &scenePos, bool leftButtonDown,
                     Request request);

// Connects a tracker to an item: rectChanged and trackingHandle directly, trackingFinished
// automatically, each re-emitted by the item with its unique id in front. Item needs the
// signals rectChanged(qulonglong, QRectF), trackingHandle(qulonglong, TrackerHandle,
// TrackerMoveReason, QRectF&) and trackingFinished(qulonglong, TrackerHandle, QPointF).
// The label of an item, a child of its graphics item kept by the item data.
PENVIK_EXPORT QString labelText(const CControlData *data);
// Qt::AlignBottom without a label.
PENVIK_EXPORT Qt::AlignmentFlag labelAlignment(const CControlData *data);
// The label alignment read from an item's stored form, checked before it becomes a
// Qt::AlignmentFlag: a word with bits outside the alignment flags (damaged or hostile bytes)
// gives the label's default, Qt::AlignBottom.
PENVIK_EXPORT Qt::AlignmentFlag storedAlignment(int value);
// Without a label an empty text does nothing; with one it removes the label. Otherwise the
// label is made when missing and takes text and alignment. True when a label remains.
PENVIK_EXPORT bool applyLabel(CControlData *data, const QString &text, Qt::AlignmentFlag alignment);
// With a label and our style: the label colour (when an index is chosen) and font of the
// item's label-font index.
PENVIK_EXPORT void applyLabelStyle(CControlData *data);
// The rectangles of the parts every item answers: all, control and label.
PENVIK_EXPORT QRectF subItemRect(const CControlData *data, SubItemRect which);

// The geometry rule of items: nothing while a change of the item runs or when request equals
// current (fuzzily, unless forced); otherwise apply(applied) runs with the guard set, the change
// is told through rectChanged when the item sends geometry changes, and onRectChanged follows.
template<typename Item, typename Apply>
void applyRect(Item *item, const QRectF &request, const QRectF &current, const QRectF &applied,
               bool force, Apply apply);

// Items that can only be widened or narrowed: horizontal moves for the corner, left and right
// handles and all handles; none for the top and bottom handles and the body.
PENVIK_EXPORT TrackerMovingDirections widthOnlyDirections(TrackerHandle handle);
// The hints of a one-line item: minimum minimumWidth x 24, preferred 100 x 24, maximum
// 16777215 x 24; other kinds log "<className>::sizeHint(): Don't know how to handle the value
// of 'which' <n>" and answer constraint.
PENVIK_EXPORT QSizeF lineSizeHint(Qt::SizeHint which, const QSizeF &constraint,
                                  double minimumWidth, const char *className);

template<typename Item>
AGraphicsSelectionTracker *wireTracker(AGraphicsSelectionTracker *tracker, Item *item);

} // namespace ItemRules
} // namespace quorvel::Gui::Graphics::Items

#include "itemRules_impl.h"
