#pragma once

#include "CAsyncDelegate.h"
#include "COcaDeviceProperty.h"

namespace quorvel::RemLib::OcaLib::Proxy {

// A property that calls proxies asynchronously: its delegate (completions carried to
// onCommandCallback), the subscription requests and the draining of every handle, written
// once for all property classes.
//
// The delegate is made at the first request that needs one (a read, a write, a subscription),
// as a child of the property: a device lists thousands of properties, and most of them never
// go on the wire while the device is offline. It hands each completion to its property's
// onCommandCallback on the property's thread, through the completion queue for the
// application's thread (bounded passes) or as a queued call elsewhere: no connection per
// property to make when the delegate comes and to take down again, on both sides, when the
// property goes.
class TOLVAR_EXPORT AOcaAsyncProperty : public COcaDeviceProperty
{
    Q_OBJECT
public:
    AOcaAsyncProperty();
    explicit AOcaAsyncProperty(const COcaObjectNumber &objectNumber);
    ~AOcaAsyncProperty() override;

    // The base's draining, then every get and set handle ended (sets with sendValueFinished).
    void clearHandles() override;

    // 6 when there is no library instance or no local handler object with that number.
    static int handlerStatus(quint32 handlerObjectNumber);

protected:
    // AddSubscription of (emitter, 1.1) for subscriber (handler, 3.1), empty context, reliable,
    // no address; the result as onPostAddSubscription gives it.
    int beginSubscribe(quint32 emitterObjectNumber, quint32 handlerObjectNumber);
    // RemoveSubscription of the same; recorded as kind 2 and 0 when sent, else 10.
    int beginUnsubscribe(quint32 emitterObjectNumber, quint32 handlerObjectNumber,
                         bool record = true);
    // The single-value subscription steps around the two above: nothing to do, no session (9),
    // no handler (6). Handler 0 is a class that never subscribes (8).
    int subscribeSingle(quint32 handlerObjectNumber);
    int unsubscribeSingle(quint32 handlerObjectNumber);

    OcaCommandHandlerController::IAsyncDelegate &asyncDelegate() const
    {
        return CAsyncDelegate::delegate();
    }
    // The context of this property's delegate, which it makes on the first call.
    void *asyncContext() const;
    // Its completions come through its own delegate only (none before it has one).
    void syncWithCompletions() override;

private:
    class CompletionDelegate;

    // Owned as a child; withdrawn in the destructor before the rest of the property goes.
    mutable CAsyncDelegate *m_delegate = nullptr;
};

} // namespace quorvel::RemLib::OcaLib::Proxy
