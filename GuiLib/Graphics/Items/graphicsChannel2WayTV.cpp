#include "graphicsChannel2WayTV.h"

namespace quorvel::Gui::Graphics::Items {

CGraphicsChannel2WayTV::CGraphicsChannel2WayTV(quint64 uniqueId, QGraphicsItem *parent)
    : AGraphicsChannel(SC_TwoWayTV, uniqueId, parent)
{ }

CGraphicsChannel2WayTV::CGraphicsChannel2WayTV(quint64 uniqueId, const QPointF &pos,
                                               QGraphicsItem *parent)
    : AGraphicsChannel(SC_TwoWayTV, uniqueId, parent)
{
    setPos(pos);
}

CGraphicsChannel2WayTV::CGraphicsChannel2WayTV(quint64 uniqueId, double x, double y,
                                               QGraphicsItem *parent)
    : AGraphicsChannel(SC_TwoWayTV, uniqueId, parent)
{
    setPos(QPointF(x, y));
}

CGraphicsChannel2WayTV::CGraphicsChannel2WayTV(const CGraphicsChannel2WayTV &other)
    : AGraphicsChannel(SC_TwoWayTV, other)
{
    copySlotName(other);
}

CGraphicsChannel2WayTV::CGraphicsChannel2WayTV(const AGraphicsChannel &other)
    : AGraphicsChannel(SC_TwoWayTV, other)
{ }

CGraphicsChannel2WayTV &CGraphicsChannel2WayTV::operator=(const CGraphicsChannel2WayTV &other)
{
    if (this == &other)
        return *this;
    AGraphicsChannel::operator=(other);
    copySlotName(other);
    return *this;
}

CGraphicsChannel2WayTV &CGraphicsChannel2WayTV::operator=(const AGraphicsChannel &other)
{
    AGraphicsChannel::operator=(other);
    return *this;
}

CGraphicsChannel2WayTV *CGraphicsChannel2WayTV::createItem(const CGraphicsChannel2WayTV *other)
{
    return other ? new CGraphicsChannel2WayTV(*other) : new CGraphicsChannel2WayTV(quint64(0));
}

} // namespace quorvel::Gui::Graphics::Items
