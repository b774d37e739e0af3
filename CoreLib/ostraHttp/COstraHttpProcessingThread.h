#pragma once

#include "ostraHttp/CThread.h"

#include <mutex>

namespace quorvel {
namespace CoreLib {
namespace OstraHttpCom {

class COstraHttpSocket;

// Runs one exchange of a COstraHttpSocket and reports its result.
class STRUND_EXPORT COstraHttpProcessingThread : public CThread
{
    Q_OBJECT
public:
    COstraHttpProcessingThread();
    // Asks a running exchange to stop and joins it.
    ~COstraHttpProcessingThread() override;

    void SetProcessingObject(COstraHttpSocket *object);
    // Asks a running exchange to stop at its next step and joins the thread.
    void stopAndJoin();
    // Waits up to `ms` for the run to end; true when it has ended.
    bool join(unsigned long ms);

signals:
    void resultReady(int result);

protected:
    void run() override;

private:
    COstraHttpSocket *m_processingObject = nullptr; // not owned
    // Held for the whole run; taking it after a wait orders everything the run did
    // before what the joining thread does next.
    std::mutex m_runGate;
};

} // namespace OstraHttpCom
} // namespace CoreLib
} // namespace quorvel
