#pragma once
// The switch of an input's "Config_InputEnable..." property.

#include "ADisableByStateSwitch.h"
#include "TGraphicsTypeItem.h"

namespace P7742::GUI::GraphicsItems {

class CGraphicsInputEnableSwitch
    : public TGraphicsTypeItem<ADisableByStateSwitch, QGraphicsItem::UserType + 253>
{
public:
    using TGraphicsTypeItem::TGraphicsTypeItem;
    using TGraphicsTypeItem::operator=;
};

} // namespace P7742::GUI::GraphicsItems
