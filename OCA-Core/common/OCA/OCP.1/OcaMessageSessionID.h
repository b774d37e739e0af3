#pragma once

class OcaMessageGeneral;

// A received message with its session (0 for a notification that came by UDP). The message
// belongs to its network's pools; whoever collects it gives it back with ReturnMessage.
struct OcaMessageSessionID
{
    unsigned short sessionID = 0;
    OcaMessageGeneral *message = nullptr;
};
