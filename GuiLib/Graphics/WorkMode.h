#pragma once

namespace quorvel::Gui::Graphics {

// Edit: items are selected, moved and resized; operate: items act on their targets.
enum WorkMode { WM_Edit = 0, WM_Operate = 1 };

} // namespace quorvel::Gui::Graphics
