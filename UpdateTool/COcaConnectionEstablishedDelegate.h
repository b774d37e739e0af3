#pragma once

#include "OcaCommandHandler.h"

namespace quorvel::TovanUpdate {

// Registered with the controller command handler; the tool needs nothing of this event.
class COcaConnectionEstablishedDelegate : public OcaCommandHandler::IConnectionEstablishedDelegate
{
public:
    void OnConnectionEstablished(unsigned short sessionID) override;
};

} // namespace quorvel::TovanUpdate
