#pragma once

namespace quorvel::CoreLib::DataTypes {

// Filter type codes; the values are also the codes of the stream forms and EQ files.
enum EqFilterType { Peq = 1, Notch = 2, LoShelf = 3, HiShelf = 4, Asymmetric = 5 };

} // namespace quorvel::CoreLib::DataTypes
