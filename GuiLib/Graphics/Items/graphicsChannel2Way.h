#pragma once
// The two-way strip: a channel pair driving one two-way loudspeaker; LEDs of both channels.

#include "graphicsChannelBase.h"

namespace quorvel::Gui::Graphics::Items {

class PENVIK_EXPORT CGraphicsChannel2Way : public AGraphicsChannel
{
    Q_OBJECT
public:
    explicit CGraphicsChannel2Way(quint64 uniqueId = 0, QGraphicsItem *parent = nullptr);
    CGraphicsChannel2Way(quint64 uniqueId, const QPointF &pos, QGraphicsItem *parent = nullptr);
    CGraphicsChannel2Way(quint64 uniqueId, double x, double y, QGraphicsItem *parent = nullptr);
    CGraphicsChannel2Way(const CGraphicsChannel2Way &other);
    explicit CGraphicsChannel2Way(const AGraphicsChannel &other);
    CGraphicsChannel2Way &operator=(const CGraphicsChannel2Way &other);
    CGraphicsChannel2Way &operator=(const AGraphicsChannel &other);

    static CGraphicsChannel2Way *createItem(const CGraphicsChannel2Way *other);
};

} // namespace quorvel::Gui::Graphics::Items
