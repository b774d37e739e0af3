#include "COcaConnectionLostDelegate.h"

namespace quorvel::RemLib::OcaLib {

COcaConnectionLostDelegate::COcaConnectionLostDelegate() = default;

COcaConnectionLostDelegate::~COcaConnectionLostDelegate() = default;

void COcaConnectionLostDelegate::OnConnectionLost(unsigned short sessionId)
{
    emit connectionLost(OcaLibSessionId(sessionId));
}

} // namespace quorvel::RemLib::OcaLib
