#pragma once
// The switch that activates a view: its function key is a view key.

#include "ADisableByStateSwitch.h"
#include "TGraphicsTypeItem.h"

namespace P7742::GUI::GraphicsItems {

class CViewActivateSwitch
    : public TGraphicsTypeItem<ADisableByStateSwitch, QGraphicsItem::UserType + 258>
{
public:
    using TGraphicsTypeItem::TGraphicsTypeItem;
    using TGraphicsTypeItem::operator=;
};

} // namespace P7742::GUI::GraphicsItems
