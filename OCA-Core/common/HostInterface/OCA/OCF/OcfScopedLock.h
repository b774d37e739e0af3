#pragma once

#include "IOcfMutex.h"

// Holds a lock for a scope; may release it early and take it again. The one guard of the
// object mutexes, the network's and the pools'. Lockable is IOcfMutex (a null mutex is not
// locked) or a type with OcfLock and OcfUnlock overloads of its own.
template<typename Lockable> class OcfScopedLock
{
public:
    explicit OcfScopedLock(Lockable *lockable)
        : m_lockable(lockable)
    {
        Take();
    }
    explicit OcfScopedLock(Lockable &lockable)
        : OcfScopedLock(&lockable)
    { }
    ~OcfScopedLock() { Release(); }
    OcfScopedLock(OcfScopedLock const &) = delete;
    OcfScopedLock &operator=(OcfScopedLock const &) = delete;

    void Release()
    {
        if (m_held) {
            OcfUnlock(*m_lockable);
            m_held = false;
        }
    }
    void Take() { m_held = m_lockable != nullptr && OcfLock(*m_lockable); }

private:
    Lockable *m_lockable;
    bool m_held = false;
};

inline bool OcfLock(IOcfMutex &mutex)
{
    return mutex.Take();
}
inline void OcfUnlock(IOcfMutex &mutex)
{
    mutex.Release();
}
