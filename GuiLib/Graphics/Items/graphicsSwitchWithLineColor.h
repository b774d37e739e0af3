#pragma once
// A switch with a small vertical bar inside its right edge in the colour of its EQ curve:
// solid while the EQ is on, dotted while it is off.

#include "graphicsSwitch.h"
#include "penvik_global.h"

#include <QPen>

namespace quorvel::Gui::Graphics::Items {

class PENVIK_EXPORT CGraphicsSwitchWithLineColor : public CGraphicsSwitch
{
    Q_OBJECT
public:
    CGraphicsSwitchWithLineColor(quint64 uniqueId, const QColor &lineColor, const QString &label,
                                 QGraphicsItem *parent = nullptr, Qt::WindowFlags flags = {});
    ~CGraphicsSwitchWithLineColor() override;

    void setLineColor(const QColor &color);
    QRectF lineRect() const { return m_lineRect; }
    QPen linePen() const { return m_linePen; }

    void setRect(const QRectF &rect) override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;
    void setRemoteValue(const QVariant &value, const QVariant &key, bool flag) override;
    void setWorkMode(WorkMode mode) override;

private:
    QRectF m_lineRect;
    QPen m_linePen;
};

} // namespace quorvel::Gui::Graphics::Items
