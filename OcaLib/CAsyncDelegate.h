#pragma once

#include "tolvar_global.h"

#include "OcaCommandHandlerController.h"

#include <QObject>

namespace quorvel::RemLib::OcaLib::Proxy {

// Carries the OCA thread's completion of a request to its owner's thread: commandCallBack is
// connected queued to the owner's completion slot (a property's delegate overrides
// CommandCallback and posts to its property instead).
//
// What goes to a Begin call is not this object but the one process-wide trampoline
// (delegate()) with this object's ticket (context()) as the context: the trampoline looks the
// ticket up under the registry's mutex for it and emits only while the delegate lives; the
// destructor withdraws the ticket under the same mutex. So a callback in flight ends before
// its delegate dies, and a late one finds no ticket.
class TOLVAR_EXPORT CAsyncDelegate : public QObject,
                                     public OcaCommandHandlerController::IAsyncDelegate
{
    Q_OBJECT
public:
    CAsyncDelegate();
    ~CAsyncDelegate() override;
    CAsyncDelegate(const CAsyncDelegate &) = delete;
    CAsyncDelegate &operator=(const CAsyncDelegate &) = delete;

    // Withdraws the ticket now (the destructor's step, once): a callback in flight ends first
    // and none comes after; Begin calls made later are answered to nobody.
    void withdraw();

    // Emits commandCallBack(handle); the context is not used.
    void CommandCallback(unsigned int handle, void *context) override;

    // The delegate and the context to pass to every Begin call.
    static OcaCommandHandlerController::IAsyncDelegate &delegate();
    void *context() const { return reinterpret_cast<void *>(m_ticket); }
    // Takes and drops the registry's mutexes: a receiver calls it before it reads a posted
    // completion, which was posted under one of them, so the hand-off is ordered for every
    // checker, not only inside Qt.
    static void syncWithCallbacks();
    // The same for the completions of one delegate, given by its context(): cheaper, as it
    // takes only the mutex they were posted under.
    static void syncWithCallbacks(void *context);
    // On the delegate's thread: hands a completion that was queued for the delegate with this
    // context (CCompletionQueue) to completeQueued(), unless the delegate has been withdrawn
    // meanwhile (then it is dropped).
    static void deliverQueued(void *context, quint32 handle);

signals:
    void commandCallBack(quint32 handle);

protected:
    // A queued completion reaching its live delegate: emits commandCallBack(handle).
    virtual void completeQueued(quint32 handle);

private:
    quintptr m_ticket;
};

} // namespace quorvel::RemLib::OcaLib::Proxy
