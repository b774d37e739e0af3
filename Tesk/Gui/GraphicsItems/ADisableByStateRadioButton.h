#pragma once
// A library radio-button group that is also greyed out in operate mode while the device state
// disables its function; the base of the application's function radio groups.

#include "TDisableByState.h"

#include "Graphics/Items/graphicsRadioButton.h"

namespace P7742::GUI::GraphicsItems {

class ADisableByStateRadioButton
    : public TDisableByState<quorvel::Gui::Graphics::Items::CGraphicsRadioButton>
{
public:
    using TDisableByState::TDisableByState;
    using TDisableByState::operator=;
};

} // namespace P7742::GUI::GraphicsItems
