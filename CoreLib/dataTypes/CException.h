#pragma once

#include "strund_global.h"

#include <QString>

namespace quorvel::CoreLib {

// Base of every exception the libraries throw. Exceptions are created with
// new and thrown by pointer; the catcher reads the fields directly.
class STRUND_EXPORT CException
{
public:
    CException();
    explicit CException(bool autoDelete);
    CException(const QString &message, unsigned int code, bool autoDelete,
               const QString &additional);
    virtual ~CException();

    QString m_message;
    unsigned int m_code = 0;
    bool m_autoDelete = true;
    QString m_additional;
};

} // namespace quorvel::CoreLib
