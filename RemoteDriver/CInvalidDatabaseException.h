#pragma once

#include "drovna_global.h"

#include "dataTypes/CException.h"

namespace quorvel::RemLib::RemoteDriver {

// Thrown by pointer when the driver database is missing or unusable.
class DROVNA_EXPORT CInvalidDatabaseException : public CoreLib::CException
{
public:
    CInvalidDatabaseException();
    explicit CInvalidDatabaseException(bool autoDelete);
    CInvalidDatabaseException(const QString &message, unsigned int code, bool autoDelete,
                              const QString &additional);
};

} // namespace quorvel::RemLib::RemoteDriver
