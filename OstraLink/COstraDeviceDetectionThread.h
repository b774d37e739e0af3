#pragma once

#include "COstraDetectedIf.h"

#include <QHostAddress>
#include <QList>
#include <QMutex>
#include <QThread>

namespace quorvel::Carnit {

// Runs one box scan on its own thread: sockets, requests, an answer window of ddtTimeout
// ms, then the result list (read it after finished()).
class COstraDeviceDetectionThread : public QThread
{
    Q_OBJECT
public:
    COstraDeviceDetectionThread(const QList<QHostAddress> &dedicated, bool excludeLoopbackIf,
                                int ddtTimeout, unsigned short ddtPort, QObject *parent = nullptr);
    ~COstraDeviceDetectionThread() override;

    bool excludeLoopbackIf() const { return m_excludeLoopbackIf; }
    void setExcludeLoopbackIf(bool on) { m_excludeLoopbackIf = on; }
    int ddtTimeout() const { return m_ddtTimeout; }
    void setDdtTimeout(int ms) { m_ddtTimeout = ms; }
    unsigned short ddtPort() const { return m_ddtPort; }
    void setDdtPort(unsigned short port) { m_ddtPort = port; }
    QList<COstraDetectedIf> ostradetectedIf() const;
    static void ddtSleep(unsigned long ms);

public slots:
    void timeoutWaitForDatagrams();

protected:
    void run() override;

private:
    QList<QHostAddress> m_dedicated;
    bool m_excludeLoopbackIf;
    int m_ddtTimeout;
    unsigned short m_ddtPort;
    mutable QMutex m_resultMutex;
    QList<COstraDetectedIf> m_result;
};

} // namespace quorvel::Carnit
