#include "graphicsChannel2Way.h"

namespace quorvel::Gui::Graphics::Items {

const AGraphicsChannel::Variant CGraphicsChannel2Way::variantRow = { 32, (1u << 10) | (1u << 11) | (1u << 12) | (1u << 13), true, false, 10, false };

CGraphicsChannel2Way::CGraphicsChannel2Way(quint64 uniqueId, QGraphicsItem *parent)
    : AGraphicsChannel(variantRow, uniqueId, parent)
{
}

CGraphicsChannel2Way::CGraphicsChannel2Way(quint64 uniqueId, const QPointF &pos, QGraphicsItem *parent)
    : AGraphicsChannel(variantRow, uniqueId, parent)
{
    setPos(pos);
}

CGraphicsChannel2Way::CGraphicsChannel2Way(quint64 uniqueId, double x, double y, QGraphicsItem *parent)
    : AGraphicsChannel(variantRow, uniqueId, parent)
{
    setPos(QPointF(x, y));
}

CGraphicsChannel2Way::CGraphicsChannel2Way(const CGraphicsChannel2Way &other)
    : AGraphicsChannel(variantRow, other)
{
}

CGraphicsChannel2Way::CGraphicsChannel2Way(const AGraphicsChannel &other)
    : AGraphicsChannel(variantRow, other)
{
}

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
