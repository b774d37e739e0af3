#pragma once

namespace P7742 {

// Colour palette of the GUI. Night goes with the style's colour mode 1, any other value
// with colour mode 2.
enum ColorPalette : int {
    CP_Night = 0,
    CP_Day = 1,
};

} // namespace P7742
