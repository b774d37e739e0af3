#pragma once

#include "OcaLibTypes.h"

#include "OcaCommandHandler.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QTimer>

namespace quorvel::RemLib::OcaLib {

// Turns the command handler's keep-alive callbacks on the OCA thread into one report for every
// batch period, in the thread the delegate lives in. Each keep-alive's time is taken when it
// comes, so the report says what a signal for each would have said. An idle device sends one
// every heartbeat: a signal for each would wake the event loop that often for every session of
// a rig (400 times a second for 2,000 amplifiers).
class COcaKeepAliveReceivedDelegate : public QObject,
                                      public OcaCommandHandler::IKeepAliveReceivedDelegate
{
    Q_OBJECT

public:
    static constexpr int kBatchMs = 1000;

    // clock: the clock the times are taken on (a copy; it must have been started).
    explicit COcaKeepAliveReceivedDelegate(const QElapsedTimer &clock, int batchMs = kBatchMs);
    ~COcaKeepAliveReceivedDelegate() override;

    // Any thread.
    void OnKeepAliveReceived(unsigned short sessionId) override;

signals:
    // The sessions heard since the last report; never empty.
    void sessionsAlive(const OcaSessionsHeard &heard);

private:
    void startBatch();
    void report();

    const QElapsedTimer m_clock;
    QTimer m_batch;
    QMutex m_mutex;
    // Guarded by m_mutex.
    OcaSessionsHeard m_heard;
};

} // namespace quorvel::RemLib::OcaLib
