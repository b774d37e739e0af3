#pragma once
// Rules of the items that are plain graphics items drawing themselves (LED, line, logo,
// picture): work-mode flags, the press point of a drag, and their selection trackers.

#include "Graphics/WorkMode.h"
#include "RemoteControlTypes.h"
#include "TrackerTypes.h"
#include "penvik_global.h"

class QGraphicsItem;
class QGraphicsSceneMouseEvent;
class QPixmap;
class QSizeF;

namespace quorvel::Gui::Graphics::Items {

class AGraphicsSelectionTracker;
class CControlData;

namespace ItemRules {

// The tracker of a plain item kind: its class (line tracker or rectangle tracker without a
// pen), its handles and the directions its handles may move.
struct PlainTracker
{
    RemoteControlType type;
    bool lineTracker;
    TrackerHandles handles;
    TrackerMovingDirections directions;
};
// The row of a kind; an unknown kind gets a rectangle tracker with every handle.
PENVIK_EXPORT const PlainTracker &plainTracker(RemoteControlType type);
// A new tracker of the kind's class on the item, with the item's handles and directions.
// The caller wires it (wireTracker) and hands it to the item data.
PENVIK_EXPORT AGraphicsSelectionTracker *newPlainTracker(QGraphicsItem *item,
                                                         const CControlData *data);

// Data key 4, the edit-mode flags, geometry and scene-position changes always sent.
PENVIK_EXPORT void applyPlainWorkFlags(QGraphicsItem *item, CControlData *data, WorkMode mode);
// In edit mode a marked selection is shown again.
PENVIK_EXPORT void reselectInEditMode(QGraphicsItem *item, CControlData *data, WorkMode mode);
// In edit mode a left press keeps its scene point for a drag start.
PENVIK_EXPORT void keepPressPoint(CControlData *data, const QGraphicsSceneMouseEvent *event);

// A pixmap's size in layout pixels: its pixels over its device pixel ratio (an "@2x" image
// shows at half its pixel size).
PENVIK_EXPORT QSizeF layoutSize(const QPixmap &pixmap);

} // namespace ItemRules
} // namespace quorvel::Gui::Graphics::Items
