#pragma once
// The one-way strip of a channel running array-processing coefficients: read-only level
// and the active slot's label.

#include "graphicsChannelBase.h"

namespace quorvel::Gui::Graphics::Items {

class PENVIK_EXPORT CGraphicsChannelTV : public AGraphicsChannel
{
    Q_OBJECT
public:
    explicit CGraphicsChannelTV(quint64 uniqueId = 0, QGraphicsItem *parent = nullptr);
    CGraphicsChannelTV(quint64 uniqueId, const QPointF &pos, QGraphicsItem *parent = nullptr);
    CGraphicsChannelTV(quint64 uniqueId, double x, double y, QGraphicsItem *parent = nullptr);
    CGraphicsChannelTV(const CGraphicsChannelTV &other);
    explicit CGraphicsChannelTV(const AGraphicsChannel &other);
    CGraphicsChannelTV &operator=(const CGraphicsChannelTV &other);
    CGraphicsChannelTV &operator=(const AGraphicsChannel &other);

    static CGraphicsChannelTV *createItem(const CGraphicsChannelTV *other);
};

} // namespace quorvel::Gui::Graphics::Items
