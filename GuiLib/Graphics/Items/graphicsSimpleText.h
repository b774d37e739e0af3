#pragma once
// The simple text decoration: a user's text in a rectangle, with a font and colour chosen by
// index from the style, on an optional background.

#include "controlDataWidget.h"
#include "penvik_global.h"

#include <QPen>

namespace quorvel::Gui::Graphics::Items {

class PENVIK_EXPORT CGraphicsSimpleText : public CControlDataWidget
{
    Q_OBJECT
public:
    static const QString m_typeId;
    static const int streamVersion = 1;
    enum { Type = QGraphicsItem::UserType + RCT_Text };
    // Control flag: no background.
    static constexpr quint32 TransparentFlag = 0x10;

    explicit CGraphicsSimpleText(quint64 uniqueId = 0, QGraphicsItem *parent = nullptr);
    CGraphicsSimpleText(quint64 uniqueId, const QString &text, QGraphicsItem *parent = nullptr);
    CGraphicsSimpleText(const CGraphicsSimpleText &other);
    CGraphicsSimpleText &operator=(const CGraphicsSimpleText &other);
    ~CGraphicsSimpleText() override;

    static CGraphicsSimpleText *createItem(const CGraphicsSimpleText *other);

    int type() const override { return Type; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;

    QString label() const override { return m_text; }
    void serializeBinary(QDataStream &stream, bool load) override;
    void setLabel(const QString &text, Qt::AlignmentFlag alignment) override;
    void onColorIndexChanged(ColorType type, int previousIndex) override;
    void updateStyleSettings() override;
    void setControlFlag(ControlFlag flag) override;
    void setControlFlags(ControlFlags flags) override;
    void setPos(const QPointF &pos) override;
    void setRect(const QRectF &rect) override;
    void setWorkMode(WorkMode mode) override;

    QString text() const { return m_text; }
    void setText(const QString &text, bool repaint = true);
    QPen textPen() const { return m_pen; }
    void setPen(const QPen &pen, bool repaint);
    void setBackgroundMode(Qt::BGMode mode, bool repaint = true);
    bool isTransparent() const { return controlFlags() & ControlFlags(TransparentFlag); }
    // The style's font 0 and main colour 0, when the style is ours.
    void clearFont();

protected:
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF &constraint = QSizeF()) const override;

private:
    using CControlData::setPen;
    void commonInit();
    // The fill of a colour type's palette entry; Text colour without a palette.
    QColor paletteColor(ColorType type) const;

    QPen m_pen;
    QString m_text;
};

} // namespace quorvel::Gui::Graphics::Items
