#pragma once

namespace quorvel::CoreLib {

// Edge searched when looking for the item that lies farthest in one direction.
enum Farthermost {
    FarthermostLeft = 0, // smallest x
    FarthermostRight = 1, // largest x + width
    FarthermostTop = 2, // smallest y
    FarthermostBottom = 3, // largest y + height
};

} // namespace quorvel::CoreLib
