#pragma once

#include <QFlags>

namespace quorvel::CoreLib {

// The four directions in scene coordinates, combined as flags.
enum Direction {
    East = 0x1, // towards larger x
    West = 0x2, // towards smaller x
    South = 0x4, // towards larger y
    North = 0x8, // towards smaller y
    AllDirections = East | West | South | North,
};
Q_DECLARE_FLAGS(Directions, Direction)
Q_DECLARE_OPERATORS_FOR_FLAGS(Directions)

} // namespace quorvel::CoreLib
