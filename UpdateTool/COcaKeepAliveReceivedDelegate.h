#pragma once

#include "OcaCommandHandler.h"

namespace quorvel::TovanUpdate {

// Registered with the controller command handler; the tool needs nothing of this event.
class COcaKeepAliveReceivedDelegate : public OcaCommandHandler::IKeepAliveReceivedDelegate
{
public:
    void OnKeepAliveReceived(unsigned short sessionID) override;
};

} // namespace quorvel::TovanUpdate
