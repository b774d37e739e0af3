#pragma once

#include "COcaLib.h"
#include "CRecursiveMutex.h"

namespace quorvel::RemLib::OcaLib {

// The OCA module's one guard on the layer's recursive mutex, taken only while the layer's
// singleton exists. Released on every return path; unlock()/relock() let an operation emit
// between two locked stretches.
class COcaLayerLock
{
public:
    COcaLayerLock() { relock(); }
    ~COcaLayerLock()
    {
        if (m_mutex != nullptr)
            unlock();
    }
    COcaLayerLock(const COcaLayerLock &) = delete;
    COcaLayerLock &operator=(const COcaLayerLock &) = delete;

    void unlock()
    {
        if (m_mutex != nullptr)
            m_mutex->unlock();
        m_mutex = nullptr;
    }
    void relock()
    {
        if (m_mutex == nullptr && COcaLib::m_singleton != nullptr) {
            m_mutex = COcaLib::m_singleton->m_mutex;
            m_mutex->lock();
        }
    }
    // The layer while the lock is held, else null.
    COcaLib *lib() const { return m_mutex != nullptr ? COcaLib::m_singleton : nullptr; }

private:
    CRecursiveMutex *m_mutex = nullptr;
};

} // namespace quorvel::RemLib::OcaLib
