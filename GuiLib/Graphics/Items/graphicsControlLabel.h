#pragma once
// The caption of an item, drawn left of, right of, above or below it.

#include "TrackerTypes.h"
#include "penvik_global.h"

#include <QColor>
#include <QFont>
#include <QGraphicsRectItem>

namespace quorvel::Gui::Graphics::Items {

class PENVIK_EXPORT CGraphicsControlLabel : public QGraphicsRectItem
{
public:
    enum { Type = QGraphicsItem::UserType + 503 };

    explicit CGraphicsControlLabel(QGraphicsItem *parent);
    CGraphicsControlLabel(const QString &text, QGraphicsItem *parent);
    CGraphicsControlLabel(const QString &text, QGraphicsItem *parent, const QColor &color,
                          const QFont &font);

    int type() const override { return Type; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    QString text() const { return m_text; }
    void setText(const QString &text);
    int alignment() const { return m_alignment; }
    void setAlignment(int alignment);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    QFont font() const { return m_font; }
    void setFont(const QFont &font);
    // Re-parents only within the same scene (or both in none).
    void setParentItem(QGraphicsItem *parent);
    QRectF subItemRect(SubItemRect part) const;
    // Places the label beside a parent that holds 3 under data key 1.
    void repositionLabel();

private:
    void init(const QString &text);

    int m_alignment = Qt::AlignBottom;
    QColor m_color;
    QFont m_font;
    QString m_text;
};

} // namespace quorvel::Gui::Graphics::Items
