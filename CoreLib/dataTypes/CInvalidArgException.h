#pragma once

#include "CException.h"

namespace quorvel::CoreLib {

// Thrown for an argument that cannot be used; the thrower fills the fields.
class STRUND_EXPORT CInvalidArgException : public CException
{
public:
    using CException::CException;
};

} // namespace quorvel::CoreLib
