#pragma once
// The frame decoration: a rectangle with an optional caption bar that groups items visually.

#include "controlDataWidget.h"
#include "penvik_global.h"

namespace quorvel::Gui::Graphics::Items {

class PENVIK_EXPORT CGraphicsFrame : public CControlDataWidget
{
    Q_OBJECT
public:
    static const QString m_typeId;
    static const int streamVersion = 2;
    enum { Type = QGraphicsItem::UserType + RCT_Frame };
    // Control flag: the caption bar is shown.
    static constexpr int CaptionFlag = 0x40;

    explicit CGraphicsFrame(quint64 uniqueId = 0, QGraphicsItem *parent = nullptr);
    CGraphicsFrame(quint64 uniqueId, const QRectF &rect, QGraphicsItem *parent = nullptr);
    CGraphicsFrame(quint64 uniqueId, double x, double y, double width, double height,
                   QGraphicsItem *parent = nullptr);
    CGraphicsFrame(const CGraphicsFrame &other);
    CGraphicsFrame &operator=(const CGraphicsFrame &other);
    ~CGraphicsFrame() override;

    static CGraphicsFrame *createItem(const CGraphicsFrame *source);

    void setGeometry(const QRectF &rect) override;
    int type() const override { return Type; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;
    QPainterPath shape() const override;

    QString label() const override { return m_label; }
    void serializeBinary(QDataStream &stream, bool load) override;
    // Line feeds become spaces; the alignment argument is not used.
    void setLabel(const QString &text, Qt::AlignmentFlag alignment) override;
    void onColorIndexChanged(ColorType type, int previousIndex) override;
    Qt::Alignment alignment() const override { return Qt::Alignment(m_alignment); }
    void setAlignment(Qt::Alignment alignment) override;
    void setRect(const QRectF &rect) override;
    void setPos(const QPointF &pos) override;
    void setWorkMode(WorkMode mode) override;
    TrackerMovingDirections trackerMovingDirections(TrackerHandle handle) const override;
    void setControlFlags(ControlFlags flags) override;

protected:
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF &constraint = QSizeF()) const override;

private:
    void commonInit();
    void drawCaptionFrame(QPainter *painter) const;
    void drawCaptionName(QPainter *painter) const;
    // The palette fill of a colour type's index, or fallback without a palette.
    QColor paletteColor(ColorType type, const QColor &fallback) const;
    bool hasCaption() const { return controlFlags() & ControlFlags(CaptionFlag); }

    int m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QString m_label;
};

} // namespace quorvel::Gui::Graphics::Items
