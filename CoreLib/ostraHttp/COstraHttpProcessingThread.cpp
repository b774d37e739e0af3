// Worker thread of the Ostra HTTP client.
#include "ostraHttp/COstraHttpProcessingThread.h"

#include "ostraHttp/COstraHttpSocket.h"

#include <climits>

namespace quorvel {
namespace CoreLib {
namespace OstraHttpCom {

COstraHttpProcessingThread::COstraHttpProcessingThread() = default;

COstraHttpProcessingThread::~COstraHttpProcessingThread()
{
    stopAndJoin();
}

void COstraHttpProcessingThread::stopAndJoin()
{
    // The exchange checks the interruption flag at every 5 ms step.
    requestInterruption();
    join(ULONG_MAX);
}

bool COstraHttpProcessingThread::join(unsigned long ms)
{
    if (!wait(ms)) {
        return false;
    }
    std::lock_guard<std::mutex> gate(m_runGate);
    return true;
}

void COstraHttpProcessingThread::SetProcessingObject(COstraHttpSocket *object)
{
    m_processingObject = object;
}

void COstraHttpProcessingThread::run()
{
    std::lock_guard<std::mutex> gate(m_runGate);
    const int result = m_processingObject ? m_processingObject->ProcessOstraRequest() : -1;
    emit resultReady(result);
}

} // namespace OstraHttpCom
} // namespace CoreLib
} // namespace quorvel
