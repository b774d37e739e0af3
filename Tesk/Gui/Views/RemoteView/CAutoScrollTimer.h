#pragma once
// The auto-scroll timer of the rubber band, of item tracking and of dragging items: a
// parentless timer whose timeout calls a slot of its receiver directly, and which may be
// stopped from within that slot.

#include <memory>

class QObject;
class QTimer;

namespace P7742::GUI::Views::RemoteView {

class CAutoScrollTimer
{
public:
    CAutoScrollTimer();
    ~CAutoScrollTimer();
    CAutoScrollTimer(const CAutoScrollTimer &) = delete;
    CAutoScrollTimer &operator=(const CAutoScrollTimer &) = delete;

    // Makes the timer when there is none, connecting its timeout directly to slot of
    // receiver (a SLOT() text); sets the interval when it differs; starts it.
    void start(QObject *receiver, const char *slot, int intervalMs);
    // The interval of an existing timer; nothing without one.
    void setInterval(int intervalMs);
    // The timer's interval, 0 without timer.
    int interval() const;
    bool exists() const { return bool(m_timer); }
    bool isActive() const;
    // Stops and drops the timer; the object itself goes once a running timeout has returned.
    void stop();

private:
    std::unique_ptr<QTimer> m_timer;
};

} // namespace P7742::GUI::Views::RemoteView
