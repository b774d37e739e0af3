#pragma once
// The small state image of an item, at the item's top-right corner.

#include "penvik_global.h"

#include <QGraphicsPixmapItem>

namespace quorvel::Gui::Graphics::Items {

class PENVIK_EXPORT CGraphicsSignalImage : public QGraphicsPixmapItem
{
public:
    enum { Type = QGraphicsItem::UserType + 501 };

    explicit CGraphicsSignalImage(QGraphicsItem *parent);
    CGraphicsSignalImage(const QPixmap &pixmap, QGraphicsItem *parent);

    int type() const override { return Type; }
    void setPixmap(const QPixmap &pixmap);
    // Places the image on a parent that holds 3 under data key 1.
    void positionImage();

private:
    void init();
};

} // namespace quorvel::Gui::Graphics::Items
