#include "COcaConnectionEstablishedDelegate.h"

namespace quorvel::TovanUpdate {

void COcaConnectionEstablishedDelegate::OnConnectionEstablished(unsigned short) { }

} // namespace quorvel::TovanUpdate
