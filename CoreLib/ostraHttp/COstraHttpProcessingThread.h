#pragma once

#include "ostraHttp/CThread.h"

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

signals:
    void resultReady(int result);

protected:
    void run() override;

private:
    COstraHttpSocket *m_processingObject = nullptr; // not owned
};

} // namespace OstraHttpCom
} // namespace CoreLib
} // namespace quorvel
