#pragma once

// CBurstSort: the sort a table asks for after each added row, run once for a burst of rows.
// Every sort reads each row's record, so a burst (a device list taken into the project) is
// sorted when control returns to the event loop; while the controller's progress runs (its
// dialog lets the event loop turn between the steps of one long change) the sort waits for
// the progress to end, checking again every kProgressPollMs. Sorts that are due together run
// one per turn of the event loop, so the window keeps painting between them.

#include <QPointer>

#include <functional>

class QObject;

namespace P7742::GUI::Views {

class CBurstSort
{
public:
    static constexpr int kProgressPollMs = 100;

    // sort runs in owner's thread and never after owner is gone.
    CBurstSort(QObject *owner, std::function<void()> sort);
    ~CBurstSort();
    CBurstSort(const CBurstSort &) = delete;
    CBurstSort &operator=(const CBurstSort &) = delete;

    // Asks for one sort; nothing more while one is asked for already.
    void request();
    bool requested() const { return m_requested; }

private:
    void run();
    static bool progressRunning();
    // Runs the first due sort and leaves the next for the next turn of the event loop.
    static void runNextDue();

    QPointer<QObject> m_owner;
    std::function<void()> m_sort;
    bool m_requested = false;
};

} // namespace P7742::GUI::Views
