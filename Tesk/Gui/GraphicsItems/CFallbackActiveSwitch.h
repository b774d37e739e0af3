#pragma once
// The switch of "Status_InputFallbackActive"; it also watches "Settings_InputFallbackMode".

#include "ADisableByStateSwitch.h"
#include "TModeKeyItem.h"

namespace P7742::GUI::GraphicsItems {

class CFallbackActiveSwitch
    : public TModeKeyItem<ADisableByStateSwitch, QGraphicsItem::UserType + 254,
                          P7742::Controller::kFallbackMode>
{
public:
    using TModeKeyItem::TModeKeyItem;
    using TModeKeyItem::operator=;
};

} // namespace P7742::GUI::GraphicsItems
