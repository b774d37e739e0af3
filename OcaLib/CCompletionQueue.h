#pragma once

// CCompletionQueue: the completions of the properties on the application's thread, in the order
// the OCA thread gave them, worked in passes of bounded length.

#include <QtGlobal>

#include <deque>
#include <mutex>

namespace quorvel::RemLib::OcaLib::Proxy {

// A full read of a rig answers thousands of requests within a few milliseconds of the OCA
// thread; posted one by one, every answer that came before the event loop's next turn was
// worked in that one turn, each taking the monitoring of its property with it (values, the
// lists' cells), and the window waited for all of them. Here the OCA thread queues each
// completion (its delegate's context and handle); the first one of a burst posts a pass to the
// application's thread, and a pass works the queue from its front until its budget is spent,
// then posts the next pass behind what the loop has to do meanwhile. No completion is dropped
// or reordered; one whose delegate has been withdrawn by then (its property has gone) is
// passed over, as the posted event of a deleted receiver is.
class CCompletionQueue
{
public:
    // The wall time of a pass, after which the pass posts the rest to a later one.
    static constexpr qint64 PassBudgetNs = 3'000'000;
    // A pass works at least this many completions and looks at the clock after each such
    // group: answers are cheap one by one, and a pass always gets somewhere.
    static constexpr int CompletionsPerCheck = 16;

    // The one queue of the application's thread (made at the first use, kept until the end).
    static CCompletionQueue &instance();

    CCompletionQueue(const CCompletionQueue &) = delete;
    CCompletionQueue &operator=(const CCompletionQueue &) = delete;

    // Any thread: queues the completion of handle for the delegate with this context; the first
    // one while no pass is posted posts one to the application's thread.
    void push(void *context, quint32 handle);

private:
    CCompletionQueue() = default;

    struct Completion
    {
        void *context = nullptr;
        quint32 handle = 0;
    };

    // On the application's thread: works the queue from its front for one pass's budget, then
    // posts a pass for the rest. One completion is taken at a time, so that a pass in a nested
    // event loop of a completion goes on with the next ones in order.
    void runPass();
    bool takeFront(Completion &out);
    // Under m_mutex: posts a pass unless one is posted and has not begun.
    void postPassLocked();

    // Guards m_waiting and m_passPosted; never held while a completion is worked.
    std::mutex m_mutex;
    std::deque<Completion> m_waiting;
    bool m_passPosted = false;
};

} // namespace quorvel::RemLib::OcaLib::Proxy
