#pragma once
// A diamond marker with a band number on an EQ curve; a click selects its band.

#include "CGraphicsCurveNumberItemKey.h"
#include "EqGraphTypes.h"
#include "penvik_global.h"

#include <QGraphicsWidget>

namespace quorvel::Gui::Graphics {

class PENVIK_EXPORT CGraphicsCurveNumberItem : public QGraphicsWidget
{
    Q_OBJECT

public:
    explicit CGraphicsCurveNumberItem(QGraphicsItem *parent = nullptr);

    int type() const override { return UserType + 1; }

    QRectF clipRect() const { return m_clipRect; }
    void setClipRect(const QRectF &rect) { m_clipRect = rect; }
    int curveIndex() const { return m_curveIndex; }
    void setCurveIndex(int index) { m_curveIndex = index; }
    double frequency() const { return m_frequency; }
    // Truncated to whole hertz; not a number gives 0, values beyond the int range are limited.
    void setFrequency(double frequency);
    CGraphicsCurveNumberItemKey key() const { return m_key; }
    void setKey(unsigned int key) { m_key.setKey(key); }
    unsigned short number() const { return m_key.bandNumber(); }
    QString numberString() const { return QString::number(m_key.bandNumber(), 10); }

    QPointF centerPos() const;
    void setCenterPos(const QPointF &position);
    QPointF mapToCenter(const QPointF &position) const;
    QPointF mapFromCenter(const QPointF &position) const;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

signals:
    void selectBand(quorvel::Gui::Graphics::EqBandNumber bandNumber);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    bool handleUnder(const QPointF &scenePos, Qt::MouseButton button) const;

    QRectF m_clipRect = QRectF(0, 0, 0, 0);
    int m_curveIndex = 0;
    int m_frequency = 0;
    CGraphicsCurveNumberItemKey m_key;
};

} // namespace quorvel::Gui::Graphics
