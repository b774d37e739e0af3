#include "CRecursiveMutex.h"

#include "OcaCommandHandlerController.h"

namespace quorvel::RemLib::OcaLib {

CRecursiveMutex::CRecursiveMutex() = default;

CRecursiveMutex::~CRecursiveMutex() = default;

// Requests begun while the thread holds the mutex wait in their session's send queue and are
// written together once it lets go (or a session has a buffer's worth): a full read of many
// devices costs a few writes per session instead of one system call per value. Nothing waits
// for the network meanwhile.
void CRecursiveMutex::lock()
{
    m_mutex.lock();
    ++m_depth;
    OcaCommandHandlerController::HoldSends();
}

void CRecursiveMutex::unlock()
{
    --m_depth;
    m_mutex.unlock();
    OcaCommandHandlerController::ReleaseSends();
}

} // namespace quorvel::RemLib::OcaLib
