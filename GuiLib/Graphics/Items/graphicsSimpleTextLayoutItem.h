#pragma once
// A one-line text that a graphics layout can place.

#include "penvik_global.h"

#include <QGraphicsLayoutItem>
#include <QGraphicsSimpleTextItem>

namespace quorvel::Gui::Graphics::Items {

class PENVIK_EXPORT CGraphicsSimpleTextLayoutItem : public QGraphicsSimpleTextItem,
                                                    public QGraphicsLayoutItem
{
public:
    explicit CGraphicsSimpleTextLayoutItem(QGraphicsItem *parent = nullptr);
    explicit CGraphicsSimpleTextLayoutItem(const QString &text, QGraphicsItem *parent = nullptr);

    QRectF boundingRect() const override;
    // Moves the item only; its size is the text's.
    void setGeometry(const QRectF &rect) override;

protected:
    // The one-line size of the text, for every kind of hint.
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF &constraint = QSizeF()) const override;
};

} // namespace quorvel::Gui::Graphics::Items
