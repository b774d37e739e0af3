#pragma once
// An application item that differs from its base only by its graphics-item type, by which
// the remote view's canvas tells it apart.

#include <QGraphicsItem>

namespace P7742::GUI::GraphicsItems {

template<class Base, int GraphicsType> class TGraphicsTypeItem : public Base
{
public:
    enum { Type = GraphicsType };
    using Base::Base;
    using Base::operator=;

    int type() const override { return Type; }
};

} // namespace P7742::GUI::GraphicsItems
