#include "graphicsSwitchWithLineColor.h"

#include <QPainter>

namespace quorvel::Gui::Graphics::Items {

CGraphicsSwitchWithLineColor::CGraphicsSwitchWithLineColor(quint64 uniqueId,
                                                           const QColor &lineColor,
                                                           const QString &label,
                                                           QGraphicsItem *parent,
                                                           Qt::WindowFlags flags)
    : CGraphicsSwitch(uniqueId, label, parent, flags)
{
    m_linePen.setColor(lineColor);
}

CGraphicsSwitchWithLineColor::~CGraphicsSwitchWithLineColor() = default;

void CGraphicsSwitchWithLineColor::setLineColor(const QColor &color)
{
    if (m_linePen.color() == color)
        return;
    m_linePen.setColor(color);
    update();
}

void CGraphicsSwitchWithLineColor::setRect(const QRectF &rect)
{
    CGraphicsSwitch::setRect(rect);
    if (rect.width() < 9 || rect.height() < 13)
        m_lineRect.setWidth(0);
    else
        m_lineRect = QRectF(rect.width() - 8, 6, 3, rect.height() - 12);
}

void CGraphicsSwitchWithLineColor::paint(QPainter *painter,
                                         const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    CGraphicsSwitch::paint(painter, option, widget);
    if (m_lineRect.width() <= 0)
        return;
    const QPen previous = painter->pen();
    painter->setPen(palette().color(QPalette::AlternateBase));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(m_lineRect);
    painter->setPen(m_linePen);
    const int top = int(m_lineRect.y()) + 2;
    const int bottom = int(m_lineRect.y() + m_lineRect.height()) - 1;
    for (int x = int(m_lineRect.x()) + 1; x < m_lineRect.right(); ++x)
        painter->drawLine(x, top, x, bottom);
    painter->setPen(previous);
}

void CGraphicsSwitchWithLineColor::setRemoteValue(const QVariant &value, const QVariant &key,
                                                  bool flag)
{
    if (workMode() == WM_Operate) {
        m_linePen.setStyle(value.toBool() ? Qt::SolidLine : Qt::DotLine);
        update();
    }
    CGraphicsSwitch::setRemoteValue(value, key, flag);
}

void CGraphicsSwitchWithLineColor::setWorkMode(WorkMode mode)
{
    CGraphicsSwitch::setWorkMode(mode);
    m_linePen.setStyle(mode == WM_Operate && IsChecked() ? Qt::SolidLine : Qt::DotLine);
    update();
}

} // namespace quorvel::Gui::Graphics::Items
