#pragma once
// The radio group of "Status_InputFallbackActive"; it also watches "Settings_InputFallbackMode".

#include "ADisableByStateRadioButton.h"
#include "TModeKeyItem.h"

namespace P7742::GUI::GraphicsItems {

class CFallbackActiveRadio
    : public TModeKeyItem<ADisableByStateRadioButton, QGraphicsItem::UserType + 255,
                          P7742::Controller::kFallbackMode>
{
public:
    using TModeKeyItem::TModeKeyItem;
    using TModeKeyItem::operator=;
};

} // namespace P7742::GUI::GraphicsItems
