#pragma once
// A scoped busy cursor: the wait cursor overrides the application cursor while it lives (nothing
// happens without a GUI application).

#include "penvik_global.h"

namespace quorvel::Gui {

class PENVIK_EXPORT CWaitCursor
{
public:
    CWaitCursor();
    virtual ~CWaitCursor();
    CWaitCursor(const CWaitCursor &) = delete;
    CWaitCursor &operator=(const CWaitCursor &) = delete;

private:
    bool m_active;
};

} // namespace quorvel::Gui
