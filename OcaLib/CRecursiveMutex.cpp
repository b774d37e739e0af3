#include "CRecursiveMutex.h"

namespace quorvel::RemLib::OcaLib {

CRecursiveMutex::CRecursiveMutex() = default;

CRecursiveMutex::~CRecursiveMutex() = default;

void CRecursiveMutex::lock()
{
    m_mutex.lock();
    ++m_depth;
}

void CRecursiveMutex::unlock()
{
    --m_depth;
    m_mutex.unlock();
}

} // namespace quorvel::RemLib::OcaLib
