#pragma once
// The standard dashed selection outline of Qt's own graphics items.

#include "penvik_global.h"

class QGraphicsItem;
class QPainter;
class QStyleOptionGraphicsItem;

namespace quorvel::Gui::Graphics {

PENVIK_EXPORT void graphicsItem_highlightSelected(QGraphicsItem *item, QPainter *painter,
                                                  const QStyleOptionGraphicsItem *option);

} // namespace quorvel::Gui::Graphics
