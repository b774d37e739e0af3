#pragma once

namespace quorvel::Gui::Graphics {

// Edit: items are selected, moved and resized; operate: items act on their targets. Any int:
// a stored item may carry another mode, which the items treat as neither.
enum WorkMode : int { WM_Edit = 0, WM_Operate = 1 };

} // namespace quorvel::Gui::Graphics
