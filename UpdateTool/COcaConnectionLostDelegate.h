#pragma once

#include "OcaCommandHandler.h"

namespace quorvel::TovanUpdate {

// Reports a lost session to the application, on the OCA thread, by its queued signal.
class COcaConnectionLostDelegate : public OcaCommandHandler::IConnectionLostDelegate
{
public:
    void OnConnectionLost(unsigned short sessionID) override;
};

} // namespace quorvel::TovanUpdate
