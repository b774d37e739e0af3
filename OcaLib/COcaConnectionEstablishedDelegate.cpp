#include "COcaConnectionEstablishedDelegate.h"

namespace quorvel::RemLib::OcaLib {

COcaConnectionEstablishedDelegate::COcaConnectionEstablishedDelegate() = default;

COcaConnectionEstablishedDelegate::~COcaConnectionEstablishedDelegate() = default;

void COcaConnectionEstablishedDelegate::OnConnectionEstablished(unsigned short sessionId)
{
    emit connectionEstablished(OcaLibSessionId(sessionId));
}

} // namespace quorvel::RemLib::OcaLib
