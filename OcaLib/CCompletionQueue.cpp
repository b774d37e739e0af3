#include "CCompletionQueue.h"

#include "CAsyncDelegate.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace quorvel::RemLib::OcaLib::Proxy {

CCompletionQueue &CCompletionQueue::instance()
{
    // Lives until the process ends: the OCA thread may push until it is joined.
    static CCompletionQueue *const queue = new CCompletionQueue;
    return *queue;
}

void CCompletionQueue::push(void *context, quint32 handle)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_waiting.push_back({ context, handle });
    postPassLocked();
}

void CCompletionQueue::postPassLocked()
{
    QCoreApplication *application = QCoreApplication::instance();
    // Without an application nobody works the queue: the next push after one exists posts.
    if (m_passPosted || application == nullptr) {
        return;
    }
    m_passPosted = true;
    QMetaObject::invokeMethod(
        application, [this] { runPass(); }, Qt::QueuedConnection);
}

bool CCompletionQueue::takeFront(Completion &out)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_waiting.empty()) {
        return false;
    }
    out = m_waiting.front();
    m_waiting.pop_front();
    return true;
}

void CCompletionQueue::runPass()
{
    {
        // From here a push posts the next pass: one that a nested event loop of a completion
        // runs goes on with the queue in order.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_passPosted = false;
    }
    QElapsedTimer timer;
    timer.start();
    int worked = 0;
    Completion completion;
    while (takeFront(completion)) {
        CAsyncDelegate::deliverQueued(completion.context, completion.handle);
        if (++worked % CompletionsPerCheck == 0 && timer.nsecsElapsed() >= PassBudgetNs) {
            break;
        }
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_waiting.empty()) {
        postPassLocked();
    }
}

} // namespace quorvel::RemLib::OcaLib::Proxy
