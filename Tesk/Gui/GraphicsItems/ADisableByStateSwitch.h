#pragma once
// A library switch that is also greyed out in operate mode while the device state disables
// its function; the base of the application's function switches.

#include "TDisableByState.h"

#include "Graphics/Items/graphicsSwitch.h"

namespace P7742::GUI::GraphicsItems {

class ADisableByStateSwitch : public TDisableByState<quorvel::Gui::Graphics::Items::CGraphicsSwitch>
{
public:
    using TDisableByState::TDisableByState;
    using TDisableByState::operator=;
};

} // namespace P7742::GUI::GraphicsItems
