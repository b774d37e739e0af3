#pragma once

#include "drovna_global.h"

class QSqlQuery;

namespace quorvel::RemLib::RemoteDriver {

// Version of this library: 12.2.1.
DROVNA_EXPORT void libVersion(int &major, int &minor, int &patch);

} // namespace quorvel::RemLib::RemoteDriver

// Logs the last error of a failed statement with the caller's source location.
DROVNA_EXPORT void reportDbError(const QSqlQuery &query, const char *file, int line);
