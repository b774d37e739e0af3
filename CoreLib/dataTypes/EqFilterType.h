#pragma once

namespace quorvel::CoreLib::DataTypes {

// Filter type codes; the values are also the codes of the stream forms and EQ files. Any int
// is a value of the type: a code read from a stream or file may be unknown, and a filter of
// the base class reports -1.
enum EqFilterType : int { Peq = 1, Notch = 2, LoShelf = 3, HiShelf = 4, Asymmetric = 5 };

} // namespace quorvel::CoreLib::DataTypes
