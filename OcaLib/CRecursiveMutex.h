#pragma once

#include "tolvar_global.h"

#include <mutex>

namespace quorvel::RemLib::OcaLib {

// The layer's recursive mutex with its lock depth. Lock order: library, device, property,
// band cache.
class TOLVAR_EXPORT CRecursiveMutex
{
public:
    CRecursiveMutex();
    ~CRecursiveMutex();
    CRecursiveMutex(const CRecursiveMutex &) = delete;
    CRecursiveMutex &operator=(const CRecursiveMutex &) = delete;

    void lock();
    void unlock();
    bool isLocked() const { return m_depth != 0; }
    int lockCount() const { return m_depth; }

private:
    // A standard mutex: the thread checker sees it.
    std::recursive_mutex m_mutex;
    // Changed only while the mutex is held.
    int m_depth = 0;
};

} // namespace quorvel::RemLib::OcaLib
