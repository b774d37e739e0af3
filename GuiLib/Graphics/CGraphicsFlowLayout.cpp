#include "CGraphicsFlowLayout.h"

#include <QSizePolicy>

#include <cmath>

namespace quorvel::Gui::Graphics {

CGraphicsFlowLayout::CGraphicsFlowLayout(QGraphicsLayoutItem *parent)
    : QGraphicsLinearLayout(parent)
{
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void CGraphicsFlowLayout::addItem(QGraphicsLayoutItem *item)
{
    insertItem(-1, item);
}

void CGraphicsFlowLayout::setSpacing(Qt::Orientations orientations, double spacing)
{
    if (orientations & Qt::Horizontal)
        m_spacing[0] = spacing;
    if (orientations & Qt::Vertical)
        m_spacing[1] = spacing;
}

double CGraphicsFlowLayout::spacing(Qt::Orientation orientation) const
{
    return m_spacing[orientation == Qt::Horizontal ? 0 : 1];
}

void CGraphicsFlowLayout::setGeometry(const QRectF &rect)
{
    setMinimumSize(rect.size());
    setMaximumSize(rect.size());
    QGraphicsLinearLayout::setGeometry(rect);
    doLayout(rect, true);
}

QSizeF CGraphicsFlowLayout::sizeHint(Qt::SizeHint which, const QSizeF &constraint) const
{
    switch (which) {
    case Qt::MinimumSize:
        return minSize(constraint);
    case Qt::PreferredSize:
        return prefSize();
    case Qt::MaximumSize:
        return maxSize();
    default:
        return constraint;
    }
}

double CGraphicsFlowLayout::doLayout(const QRectF &geom, bool apply) const
{
    qreal left = 0, top = 0, right = 0, bottom = 0;
    getContentsMargins(&left, &top, &right, &bottom);
    double limit = geom.width() - left - right;
    double x = 0, y = 0, rowHeight = 0, lastHeight = 0;
    const int n = count();
    for (int i = 0; i < n; ++i) {
        QGraphicsLayoutItem *item = itemAt(i);
        const QSizeF pref = item->effectiveSizeHint(Qt::PreferredSize);
        limit = qMax(limit, pref.width());
        rowHeight = qMax(rowHeight, pref.height());
        double next = x + pref.width();
        if (next > limit) {
            x = 0;
            next = pref.width();
            y += rowHeight + m_spacing[1];
            rowHeight = 0;
        }
        if (apply)
            item->setGeometry(QRectF(left + x, top + y, pref.width(), pref.height()));
        x = next + m_spacing[0];
        lastHeight = pref.height();
    }
    if (n == 0)
        return top + bottom;
    return top + y + qMax(rowHeight, lastHeight) + bottom;
}

QSizeF CGraphicsFlowLayout::minSize(const QSizeF &constraint) const
{
    if (constraint.width() >= 0)
        return QSizeF(constraint.width(),
                      doLayout(QRectF(0, 0, constraint.width(), constraint.height()), false));
    if (constraint.height() >= 0)
        return QSizeF(0, 0);
    qreal left = 0, top = 0, right = 0, bottom = 0;
    getContentsMargins(&left, &top, &right, &bottom);
    QSizeF size;
    for (int i = 0; i < count(); ++i)
        size = size.expandedTo(itemAt(i)->effectiveSizeHint(Qt::MinimumSize));
    return QSizeF(size.width() + int(left + right), size.height() + int(top + bottom));
}

QSizeF CGraphicsFlowLayout::prefSize() const
{
    qreal left = 0, top = 0, right = 0, bottom = 0;
    getContentsMargins(&left, &top, &right, &bottom);
    double totalWidth = 0, maxHeight = 0;
    for (int i = 0; i < count(); ++i) {
        const QSizeF pref = itemAt(i)->effectiveSizeHint(Qt::PreferredSize);
        totalWidth += pref.width() + (i > 0 ? m_spacing[0] : 0);
        maxHeight = qMax(maxHeight, pref.height());
    }
    const double w = std::sqrt(totalWidth * (maxHeight + m_spacing[1]) * 1.61803399) + left + right;
    return minSize(QSizeF(w, -1));
}

QSizeF CGraphicsFlowLayout::maxSize() const
{
    qreal left = 0, top = 0, right = 0, bottom = 0;
    getContentsMargins(&left, &top, &right, &bottom);
    double w = left + right, h = top + bottom;
    for (int i = 0; i < count(); ++i) {
        const QSizeF pref = itemAt(i)->effectiveSizeHint(Qt::PreferredSize);
        w += pref.width() + (i > 0 ? m_spacing[0] : 0);
        h += pref.height() + (i > 0 ? m_spacing[1] : 0);
    }
    return QSizeF(w, h);
}

} // namespace quorvel::Gui::Graphics
