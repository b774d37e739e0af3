// Worker thread of the Ostra HTTP client.
#include "ostraHttp/COstraHttpProcessingThread.h"

#include "ostraHttp/COstraHttpSocket.h"

namespace quorvel {
namespace CoreLib {
namespace OstraHttpCom {

COstraHttpProcessingThread::COstraHttpProcessingThread() = default;

COstraHttpProcessingThread::~COstraHttpProcessingThread()
{
    // The exchange checks the interruption flag at every 5 ms step.
    requestInterruption();
    wait();
}

void COstraHttpProcessingThread::SetProcessingObject(COstraHttpSocket *object)
{
    m_processingObject = object;
}

void COstraHttpProcessingThread::run()
{
    const int result = m_processingObject ? m_processingObject->ProcessOstraRequest() : -1;
    emit resultReady(result);
}

} // namespace OstraHttpCom
} // namespace CoreLib
} // namespace quorvel
