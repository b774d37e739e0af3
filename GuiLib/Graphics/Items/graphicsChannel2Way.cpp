#include "graphicsChannel2Way.h"

namespace quorvel::Gui::Graphics::Items {

CGraphicsChannel2Way::CGraphicsChannel2Way(quint64 uniqueId, QGraphicsItem *parent)
    : AGraphicsChannel(SC_TwoWay, uniqueId, parent)
{ }

CGraphicsChannel2Way::CGraphicsChannel2Way(quint64 uniqueId, const QPointF &pos,
                                           QGraphicsItem *parent)
    : AGraphicsChannel(SC_TwoWay, uniqueId, parent)
{
    setPos(pos);
}

CGraphicsChannel2Way::CGraphicsChannel2Way(quint64 uniqueId, double x, double y,
                                           QGraphicsItem *parent)
    : AGraphicsChannel(SC_TwoWay, uniqueId, parent)
{
    setPos(QPointF(x, y));
}

CGraphicsChannel2Way::CGraphicsChannel2Way(const CGraphicsChannel2Way &other)
    : AGraphicsChannel(SC_TwoWay, other)
{ }

CGraphicsChannel2Way::CGraphicsChannel2Way(const AGraphicsChannel &other)
    : AGraphicsChannel(SC_TwoWay, other)
{ }

CGraphicsChannel2Way &CGraphicsChannel2Way::operator=(const CGraphicsChannel2Way &other)
{
    if (this == &other)
        return *this;
    AGraphicsChannel::operator=(other);
    return *this;
}

CGraphicsChannel2Way &CGraphicsChannel2Way::operator=(const AGraphicsChannel &other)
{
    AGraphicsChannel::operator=(other);
    return *this;
}

CGraphicsChannel2Way *CGraphicsChannel2Way::createItem(const CGraphicsChannel2Way *other)
{
    return other ? new CGraphicsChannel2Way(*other) : new CGraphicsChannel2Way(quint64(0));
}

} // namespace quorvel::Gui::Graphics::Items
