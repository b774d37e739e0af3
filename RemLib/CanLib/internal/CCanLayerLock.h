#pragma once

#include "CCanLib.h"

namespace quorvel::RemLib::CanLib {

// The CAN module's one guard on the layer's recursive mutex: lock, then count up; unlock,
// then count down. Released on every return path; unlock()/relock() let an operation emit
// between two locked stretches.
class CCanLayerLock
{
public:
    explicit CCanLayerLock(CCanLib *lib)
        : m_lib(lib)
    {
        relock();
    }
    ~CCanLayerLock()
    {
        if (m_held)
            unlock();
    }
    CCanLayerLock(const CCanLayerLock &) = delete;
    CCanLayerLock &operator=(const CCanLayerLock &) = delete;

    void unlock()
    {
        m_lib->m_mutex.unlock();
        --m_lib->m_lockDepth;
        m_held = false;
    }
    void relock()
    {
        m_lib->m_mutex.lock();
        ++m_lib->m_lockDepth;
        m_held = true;
    }

private:
    CCanLib *m_lib;
    bool m_held = false;
};

} // namespace quorvel::RemLib::CanLib
