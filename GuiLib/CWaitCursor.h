#pragma once
// A scoped busy cursor: the wait cursor overrides the application cursor while it lives.

#include "penvik_global.h"

namespace quorvel::Gui {

class PENVIK_EXPORT CWaitCursor
{
public:
    CWaitCursor();
    virtual ~CWaitCursor();
    CWaitCursor(const CWaitCursor &) = delete;
    CWaitCursor &operator=(const CWaitCursor &) = delete;
};

} // namespace quorvel::Gui
