#pragma once

// CCoalescedRefresh: a refresh of what a view shows about its rows (a count, a label) asked for
// after each row of a burst, made once for the burst with the same end state.

#include <QPointer>

#include <functional>

class QObject;

namespace P7742::GUI::Views {

class CCoalescedRefresh
{
public:
    // refresh runs in owner's thread and never after owner is gone; it reads what it shows
    // afresh, so one run stands for any number of asks.
    CCoalescedRefresh(QObject *owner, std::function<void()> refresh);
    CCoalescedRefresh(const CCoalescedRefresh &) = delete;
    CCoalescedRefresh &operator=(const CCoalescedRefresh &) = delete;

    // Asks for the refresh: made at once, unless a batch holds it (made at the outermost
    // batch's end) or the controller's progress runs (an open or a close: made once on the
    // next turn of the event loop for every ask of this turn).
    void request();

    // While one lives (a batch of notices being heard; they nest), asks wait for the outermost
    // one's end, which makes the refresh once when any came (or asks for it on the next turn
    // while the progress runs).
    class CBatch
    {
    public:
        explicit CBatch(CCoalescedRefresh &refresh);
        ~CBatch();
        CBatch(const CBatch &) = delete;
        CBatch &operator=(const CBatch &) = delete;

    private:
        CCoalescedRefresh &m_refresh;
    };

private:
    void run();

    QPointer<QObject> m_owner;
    std::function<void()> m_refresh;
    int m_batchDepth = 0;
    bool m_heldDue = false;
    bool m_queued = false;
};

} // namespace P7742::GUI::Views
