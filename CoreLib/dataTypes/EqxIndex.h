#pragma once

namespace quorvel::CoreLib::DataTypes {

// One of the two 16-band EQs of an amplifier channel.
enum EqxIndex { Eqx1 = 0, Eqx2 = 1 };

} // namespace quorvel::CoreLib::DataTypes
