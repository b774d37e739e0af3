#include "graphicsChannel.h"

namespace quorvel::Gui::Graphics::Items {

CGraphicsChannel::CGraphicsChannel(quint64 uniqueId, QGraphicsItem *parent)
    : AGraphicsChannel(SC_OneWay, uniqueId, parent)
{ }

CGraphicsChannel::CGraphicsChannel(quint64 uniqueId, const QPointF &pos, QGraphicsItem *parent)
    : AGraphicsChannel(SC_OneWay, uniqueId, parent)
{
    setPos(pos);
}

CGraphicsChannel::CGraphicsChannel(quint64 uniqueId, double x, double y, QGraphicsItem *parent)
    : AGraphicsChannel(SC_OneWay, uniqueId, parent)
{
    setPos(QPointF(x, y));
}

CGraphicsChannel::CGraphicsChannel(const CGraphicsChannel &other)
    : AGraphicsChannel(SC_OneWay, other)
{ }

CGraphicsChannel::CGraphicsChannel(const AGraphicsChannel &other)
    : AGraphicsChannel(SC_OneWay, other)
{ }

CGraphicsChannel &CGraphicsChannel::operator=(const CGraphicsChannel &other)
{
    if (this == &other)
        return *this;
    AGraphicsChannel::operator=(other);
    return *this;
}

CGraphicsChannel &CGraphicsChannel::operator=(const AGraphicsChannel &other)
{
    AGraphicsChannel::operator=(other);
    return *this;
}

CGraphicsChannel *CGraphicsChannel::createItem(const CGraphicsChannel *other)
{
    return other ? new CGraphicsChannel(*other) : new CGraphicsChannel(quint64(0));
}

CGraphicsChannel *CGraphicsChannel::createItem(const AGraphicsChannel *other)
{
    return other ? new CGraphicsChannel(*other) : new CGraphicsChannel(quint64(0));
}

} // namespace quorvel::Gui::Graphics::Items
