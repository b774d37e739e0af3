#pragma once

#include <QtGlobal>

namespace quorvel::RemLib {

// Reference counts of one monitored property ("Monitor Count", "Polling Active Count").
class CMonitorPropertyInfo
{
public:
    quint16 monitorCount = 0;
    quint16 pollingCount = 0;
};

} // namespace quorvel::RemLib
