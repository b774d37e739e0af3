#pragma once

#include <QString>

namespace quorvel::RemLib::RemoteDriver {

// One DevicePropertyFilter row while the filters are read.
struct CFilterRecord
{
    int m_access = 0;
    QString m_expression;
    QString m_filterName;
};

} // namespace quorvel::RemLib::RemoteDriver
