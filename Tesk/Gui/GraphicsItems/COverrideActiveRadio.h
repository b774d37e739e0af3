#pragma once
// The radio group of "Status_InputOverrideActive"; it also watches "Settings_InputOverrideMode".

#include "ADisableByStateRadioButton.h"
#include "TModeKeyItem.h"

namespace P7742::GUI::GraphicsItems {

class COverrideActiveRadio
    : public TModeKeyItem<ADisableByStateRadioButton, QGraphicsItem::UserType + 257,
                          P7742::Controller::kOverrideMode>
{
public:
    using TModeKeyItem::TModeKeyItem;
    using TModeKeyItem::operator=;
};

} // namespace P7742::GUI::GraphicsItems
