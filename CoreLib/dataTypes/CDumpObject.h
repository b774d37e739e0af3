#pragma once

#include "strund_global.h"

namespace quorvel::CoreLib {

// Debugging base of model objects: subclasses check and log their state.
class STRUND_EXPORT CDumpObject
{
public:
    virtual ~CDumpObject();
    virtual void assertValid() const;
    virtual void dump(int depth) const;
};

} // namespace quorvel::CoreLib
