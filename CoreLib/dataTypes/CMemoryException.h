#pragma once

#include "CException.h"

namespace quorvel::CoreLib {

// Thrown when an object could not be created; carries "Out of memory".
class STRUND_EXPORT CMemoryException : public CException
{
public:
    CMemoryException();
    explicit CMemoryException(bool autoDelete);
};

} // namespace quorvel::CoreLib
