#pragma once
// Checked conversions of the EQ graph: no double reaches an int conversion unchecked.

#include <cmath>
#include <limits>

namespace quorvel::Gui::Graphics {

// The value truncated toward zero, limited to the int range; 0 for a value that is not a number.
inline int truncateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(value);
}

} // namespace quorvel::Gui::Graphics
