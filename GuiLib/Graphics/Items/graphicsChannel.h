#pragma once
// The one-way strip: one amplifier channel.

#include "graphicsChannelBase.h"

namespace quorvel::Gui::Graphics::Items {

class PENVIK_EXPORT CGraphicsChannel : public AGraphicsChannel
{
    Q_OBJECT
public:
    explicit CGraphicsChannel(quint64 uniqueId = 0, QGraphicsItem *parent = nullptr);
    CGraphicsChannel(quint64 uniqueId, const QPointF &pos, QGraphicsItem *parent = nullptr);
    CGraphicsChannel(quint64 uniqueId, double x, double y, QGraphicsItem *parent = nullptr);
    CGraphicsChannel(const CGraphicsChannel &other);
    explicit CGraphicsChannel(const AGraphicsChannel &other);
    CGraphicsChannel &operator=(const CGraphicsChannel &other);
    CGraphicsChannel &operator=(const AGraphicsChannel &other);

    static CGraphicsChannel *createItem(const CGraphicsChannel *other);
    // The factory's copy: a one-way strip from any strip.
    static CGraphicsChannel *createItem(const AGraphicsChannel *other);
};

} // namespace quorvel::Gui::Graphics::Items
