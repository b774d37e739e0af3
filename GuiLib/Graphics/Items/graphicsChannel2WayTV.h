#pragma once
// The two-way strip of a channel pair running array-processing coefficients.

#include "graphicsChannelBase.h"

namespace quorvel::Gui::Graphics::Items {

class PENVIK_EXPORT CGraphicsChannel2WayTV : public AGraphicsChannel
{
    Q_OBJECT
public:
    explicit CGraphicsChannel2WayTV(quint64 uniqueId = 0, QGraphicsItem *parent = nullptr);
    CGraphicsChannel2WayTV(quint64 uniqueId, const QPointF &pos, QGraphicsItem *parent = nullptr);
    CGraphicsChannel2WayTV(quint64 uniqueId, double x, double y, QGraphicsItem *parent = nullptr);
    CGraphicsChannel2WayTV(const CGraphicsChannel2WayTV &other);
    explicit CGraphicsChannel2WayTV(const AGraphicsChannel &other);
    CGraphicsChannel2WayTV &operator=(const CGraphicsChannel2WayTV &other);
    CGraphicsChannel2WayTV &operator=(const AGraphicsChannel &other);

    static CGraphicsChannel2WayTV *createItem(const CGraphicsChannel2WayTV *other);
};

} // namespace quorvel::Gui::Graphics::Items
