#include "COcaKeepAliveReceivedDelegate.h"

namespace quorvel::TovanUpdate {

void COcaKeepAliveReceivedDelegate::OnKeepAliveReceived(unsigned short) { }

} // namespace quorvel::TovanUpdate
