#include "graphicsChannelTV.h"

namespace quorvel::Gui::Graphics::Items {

CGraphicsChannelTV::CGraphicsChannelTV(quint64 uniqueId, QGraphicsItem *parent)
    : AGraphicsChannel(SC_OneWayTV, uniqueId, parent)
{ }

CGraphicsChannelTV::CGraphicsChannelTV(quint64 uniqueId, const QPointF &pos, QGraphicsItem *parent)
    : AGraphicsChannel(SC_OneWayTV, uniqueId, parent)
{
    setPos(pos);
}

CGraphicsChannelTV::CGraphicsChannelTV(quint64 uniqueId, double x, double y, QGraphicsItem *parent)
    : AGraphicsChannel(SC_OneWayTV, uniqueId, parent)
{
    setPos(QPointF(x, y));
}

CGraphicsChannelTV::CGraphicsChannelTV(const CGraphicsChannelTV &other)
    : AGraphicsChannel(SC_OneWayTV, other)
{
    copySlotName(other);
}

CGraphicsChannelTV::CGraphicsChannelTV(const AGraphicsChannel &other)
    : AGraphicsChannel(SC_OneWayTV, other)
{ }

CGraphicsChannelTV &CGraphicsChannelTV::operator=(const CGraphicsChannelTV &other)
{
    if (this == &other)
        return *this;
    AGraphicsChannel::operator=(other);
    copySlotName(other);
    return *this;
}

CGraphicsChannelTV &CGraphicsChannelTV::operator=(const AGraphicsChannel &other)
{
    AGraphicsChannel::operator=(other);
    return *this;
}

CGraphicsChannelTV *CGraphicsChannelTV::createItem(const CGraphicsChannelTV *other)
{
    return other ? new CGraphicsChannelTV(*other) : new CGraphicsChannelTV(quint64(0));
}

} // namespace quorvel::Gui::Graphics::Items
