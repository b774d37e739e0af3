#pragma once

#include "drovna_global.h"

class QSqlQuery;
class QVariant;

namespace quorvel::RemLib::RemoteDriver {

// Version of this library: 12.2.1.
DROVNA_EXPORT void libVersion(int &major, int &minor, int &patch);

// Conversions by table number: 3 (integer - 1), 257 (tenths), 258 (hundredths).
DROVNA_EXPORT bool _tableToReal(int table, QVariant &value);
DROVNA_EXPORT bool _realToTable(int table, QVariant &value);

} // namespace quorvel::RemLib::RemoteDriver

// Logs the last error of a failed statement with the caller's source location.
DROVNA_EXPORT void reportDbError(const QSqlQuery &query, const char *file, int line);
