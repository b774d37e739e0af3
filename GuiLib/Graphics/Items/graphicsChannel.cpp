#include "graphicsChannel.h"

namespace quorvel::Gui::Graphics::Items {

const AGraphicsChannel::Variant CGraphicsChannel::variantRow = { 32, (1u << 8) | (1u << 9), false, false, 9, false };

CGraphicsChannel::CGraphicsChannel(quint64 uniqueId, QGraphicsItem *parent)
    : AGraphicsChannel(variantRow, uniqueId, parent)
{
}

CGraphicsChannel::CGraphicsChannel(quint64 uniqueId, const QPointF &pos, QGraphicsItem *parent)
    : AGraphicsChannel(variantRow, uniqueId, parent)
{
    setPos(pos);
}

CGraphicsChannel::CGraphicsChannel(quint64 uniqueId, double x, double y, QGraphicsItem *parent)
    : AGraphicsChannel(variantRow, uniqueId, parent)
{
    setPos(QPointF(x, y));
}

CGraphicsChannel::CGraphicsChannel(const CGraphicsChannel &other)
    : AGraphicsChannel(variantRow, other)
{
}

CGraphicsChannel::CGraphicsChannel(const AGraphicsChannel &other)
    : AGraphicsChannel(variantRow, other)
{
}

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
