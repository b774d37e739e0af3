#include "CCanInterfaceExUserData.h"

namespace quorvel::Carnit {

CCanInterfaceExUserData::~CCanInterfaceExUserData() = default;

} // namespace quorvel::Carnit
