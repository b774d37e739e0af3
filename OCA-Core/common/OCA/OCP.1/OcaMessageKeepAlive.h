#pragma once

#include "OcaMessageGeneral.h"

// Keeps a session alive; carries the heartbeat time in seconds.
class ASTREL_EXPORT OcaMessageKeepAlive : public OcaMessageGeneral
{
public:
    OcaMessageKeepAlive()
        : OcaMessageGeneral(OcaHeader::OCA_MSG_KEEP_ALIVE)
    { }

    void WriteParameters(unsigned short heartbeatTime) { m_heartbeatTime = heartbeatTime; }
    unsigned short GetHeartbeatTime() const { return m_heartbeatTime; }

protected:
    unsigned short m_heartbeatTime = 0;
};
