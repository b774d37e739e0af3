#include "CException.h"

namespace quorvel::CoreLib {

CException::CException() = default;

CException::CException(bool autoDelete)
    : m_autoDelete(autoDelete)
{
}

CException::CException(const QString &message, unsigned int code, bool autoDelete,
                       const QString &additional)
    : m_message(message)
    , m_code(code)
    , m_autoDelete(autoDelete)
    , m_additional(additional)
{
}

CException::~CException() = default;

} // namespace quorvel::CoreLib
