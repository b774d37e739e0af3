#pragma once
// The switch of "Status_InputOverrideActive"; it also watches "Settings_InputOverrideMode".

#include "ADisableByStateSwitch.h"
#include "TModeKeyItem.h"

namespace P7742::GUI::GraphicsItems {

class COverrideActiveSwitch
    : public TModeKeyItem<ADisableByStateSwitch, QGraphicsItem::UserType + 256,
                          P7742::Controller::kOverrideMode>
{
public:
    using TModeKeyItem::TModeKeyItem;
    using TModeKeyItem::operator=;
};

} // namespace P7742::GUI::GraphicsItems
