#include "CInvalidDatabaseException.h"

namespace quorvel::RemLib::RemoteDriver {

CInvalidDatabaseException::CInvalidDatabaseException() = default;

CInvalidDatabaseException::CInvalidDatabaseException(bool autoDelete)
    : CException(autoDelete)
{ }

CInvalidDatabaseException::CInvalidDatabaseException(const QString &message, unsigned int code,
                                                     bool autoDelete, const QString &additional)
    : CException(message, code, autoDelete, additional)
{ }

} // namespace quorvel::RemLib::RemoteDriver
