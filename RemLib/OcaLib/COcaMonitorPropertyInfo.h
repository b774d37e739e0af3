#pragma once

#include "CMonitorPropertyInfo.h"

namespace quorvel::RemLib::OcaLib {

// The reference counts of one monitored property plus a pending one-shot poll.
class COcaMonitorPropertyInfo : public CMonitorPropertyInfo
{
public:
    bool isPollOnce() const { return m_pollOnce; }
    void setPollOnce(bool on) { m_pollOnce = on; }

private:
    bool m_pollOnce = false;
};

} // namespace quorvel::RemLib::OcaLib
