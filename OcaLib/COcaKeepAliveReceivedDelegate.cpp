#include "COcaKeepAliveReceivedDelegate.h"

namespace quorvel::RemLib::OcaLib {

COcaKeepAliveReceivedDelegate::COcaKeepAliveReceivedDelegate() = default;

COcaKeepAliveReceivedDelegate::~COcaKeepAliveReceivedDelegate() = default;

void COcaKeepAliveReceivedDelegate::OnKeepAliveReceived(unsigned short sessionId)
{
    emit connectionAlive(OcaLibSessionId(sessionId));
}

} // namespace quorvel::RemLib::OcaLib
