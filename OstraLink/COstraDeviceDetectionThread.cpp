// The scan thread: runs one detection with its answer window.
#include "COstraDeviceDetectionThread.h"

#include "COstraDeviceDetection.h"

#include <QMutexLocker>
#include <QTimer>

namespace quorvel::Carnit {

COstraDeviceDetectionThread::COstraDeviceDetectionThread(const QList<QHostAddress> &dedicated,
                                                         bool excludeLoopbackIf, int ddtTimeout,
                                                         unsigned short ddtPort, QObject *parent)
    : QThread(parent)
    , m_dedicated(dedicated)
    , m_excludeLoopbackIf(excludeLoopbackIf)
    , m_ddtTimeout(ddtTimeout)
    , m_ddtPort(ddtPort)
{
}

COstraDeviceDetectionThread::~COstraDeviceDetectionThread()
{
    wait();
}

QList<COstraDetectedIf> COstraDeviceDetectionThread::ostradetectedIf() const
{
    QMutexLocker lock(&m_resultMutex);
    return m_result;
}

void COstraDeviceDetectionThread::ddtSleep(unsigned long ms)
{
    QThread::msleep(ms);
}

void COstraDeviceDetectionThread::timeoutWaitForDatagrams()
{
    quit();
}

// The window timer lives on this thread and ends its event loop directly, so the scan ends
// even when the creating thread is busy.
void COstraDeviceDetectionThread::run()
{
    COstraDeviceDetection detection(m_dedicated, m_excludeLoopbackIf, m_ddtPort);
    detection.fillNetworkInterfaceLists();
    detection.createSockets();
    detection.sendIdentRequests();
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &timer, [this] { timeoutWaitForDatagrams(); },
            Qt::DirectConnection);
    timer.start(m_ddtTimeout);
    exec();
    detection.closeSockets();
    detection.fillInfos();
    {
        QMutexLocker lock(&m_resultMutex);
        m_result = detection.ostradetectedIf();
    }
    detection.deleteSockets();
}

} // namespace quorvel::Carnit
