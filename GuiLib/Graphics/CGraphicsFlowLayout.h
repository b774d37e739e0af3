#pragma once
// Lays graphics layout items out in rows, left to right, wrapping when the width runs out.

#include "penvik_global.h"

#include <QGraphicsLinearLayout>

namespace quorvel::Gui::Graphics {

class PENVIK_EXPORT CGraphicsFlowLayout : public QGraphicsLinearLayout
{
public:
    explicit CGraphicsFlowLayout(QGraphicsLayoutItem *parent = nullptr);

    void addItem(QGraphicsLayoutItem *item);
    void setSpacing(Qt::Orientations orientations, double spacing);
    double spacing(Qt::Orientation orientation) const;
    void setGeometry(const QRectF &rect) override;
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF &constraint = QSizeF()) const override;

    // Places the items in geom (when apply) and returns the height they need.
    double doLayout(const QRectF &geom, bool apply) const;

private:
    QSizeF minSize(const QSizeF &constraint) const;
    QSizeF prefSize() const;
    QSizeF maxSize() const;

    double m_spacing[2] = { 6.0, 6.0 };
};

} // namespace quorvel::Gui::Graphics
