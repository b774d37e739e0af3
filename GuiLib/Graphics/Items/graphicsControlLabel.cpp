#include "graphicsControlLabel.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QPainter>
#include <QPalette>
#include <QStyle>

namespace quorvel::Gui::Graphics::Items {

namespace {

QString oneLine(QString text)
{
    return text.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QColor applicationTextColor()
{
    const QPalette palette = QApplication::palette();
    return palette.color(palette.currentColorGroup(), QPalette::Text);
}

} // namespace

CGraphicsControlLabel::CGraphicsControlLabel(QGraphicsItem *parent)
    : QGraphicsRectItem(parent)
    , m_color(applicationTextColor())
{
    setFlag(ItemStacksBehindParent, true);
}

CGraphicsControlLabel::CGraphicsControlLabel(const QString &text, QGraphicsItem *parent)
    : QGraphicsRectItem(parent)
    , m_color(applicationTextColor())
{
    init(text);
}

CGraphicsControlLabel::CGraphicsControlLabel(const QString &text, QGraphicsItem *parent,
                                             const QColor &color, const QFont &font)
    : QGraphicsRectItem(parent)
    , m_color(color)
    , m_font(font)
{
    init(text);
}

void CGraphicsControlLabel::init(const QString &text)
{
    setFlag(ItemStacksBehindParent, true);
    m_text = oneLine(text);
    repositionLabel();
    update();
}

void CGraphicsControlLabel::setText(const QString &text)
{
    m_text = oneLine(text);
    repositionLabel();
    update();
}

void CGraphicsControlLabel::setFont(const QFont &font)
{
    m_font = font;
    repositionLabel();
    update();
}

void CGraphicsControlLabel::setAlignment(int alignment)
{
    m_alignment = alignment;
    repositionLabel();
    update();
}

void CGraphicsControlLabel::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void CGraphicsControlLabel::setParentItem(QGraphicsItem *parent)
{
    const QGraphicsScene *theirs = parent ? parent->scene() : nullptr;
    if (parent && theirs != scene())
        return;
    QGraphicsRectItem::setParentItem(parent);
    repositionLabel();
    update();
}

QRectF CGraphicsControlLabel::subItemRect(SubItemRect part) const
{
    return part == SUR_All || part == SUR_Label ? boundingRect() : QRectF();
}

void CGraphicsControlLabel::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setPen(m_color);
    painter->setFont(m_font);
    painter->drawText(boundingRect(), Qt::AlignHCenter | Qt::AlignVCenter, m_text);
}

void CGraphicsControlLabel::repositionLabel()
{
    const QGraphicsItem *parent = parentItem();
    if (!parent || parent->data(1).toInt() != 3)
        return;
    const QSizeF text = QFontMetricsF(m_font).size(Qt::TextSingleLine, m_text);
    const QRectF p = parent->boundingRect();
    const QStyle *style = QApplication::style();
    const double m = style ? style->pixelMetric(QStyle::PM_ButtonMargin) : 0;
    const double cx = p.x() + p.width() * 0.5;
    const double cy = p.y() + p.height() * 0.5;
    int alignment = m_alignment;
    if (QApplication::layoutDirection() == Qt::RightToLeft) {
        if (alignment == Qt::AlignRight)
            alignment = Qt::AlignLeft;
        else if (alignment == Qt::AlignLeft)
            alignment = Qt::AlignRight;
    }
    double x = 0, y = 0;
    switch (alignment) {
    case Qt::AlignLeft:
        x = p.x() - m - text.width();
        y = cy - text.height() * 0.5;
        break;
    case Qt::AlignRight:
        x = p.x() + p.width() + m;
        y = cy - text.height() * 0.5;
        break;
    case Qt::AlignTop:
        x = cx - text.width() * 0.5;
        y = p.y() - text.height() - m;
        break;
    default:
        if (alignment != Qt::AlignBottom)
            qWarning("Unsupported alignment %d in %s, line %d", alignment,
                     "Graphics/Items/graphicsControlLabel", 188);
        x = cx - text.width() * 0.5;
        y = p.y() + p.height() + m;
        break;
    }
    setRect(QRectF(x, y, text.width(), text.height()));
}

} // namespace quorvel::Gui::Graphics::Items
