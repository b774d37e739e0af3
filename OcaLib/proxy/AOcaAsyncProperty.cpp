#include "AOcaAsyncProperty.h"

#include "CCompletionQueue.h"
#include "COcaLib.h"

#include "OcaEventHandler.h"
#include "OcaRootProxy.h"
#include "OcaSubscriptionManagerProxy.h"
#include "Ocp1NetworkAddress.h"

#include <QCoreApplication>

namespace quorvel::RemLib::OcaLib::Proxy {

// A property's delegate: each completion (on the OCA thread, under the registry's mutex) goes
// to the property in the order the OCA thread gave it. For a property on the application's
// thread it joins the completion queue, which works a burst in bounded passes; a property on
// another thread gets it as a queued call. What the property has not read when it goes is
// dropped (the queue finds its delegate withdrawn; the queued call goes with its posted events).
class AOcaAsyncProperty::CompletionDelegate final : public CAsyncDelegate
{
public:
    explicit CompletionDelegate(AOcaAsyncProperty *property)
        : m_property(property)
        , m_queued(QCoreApplication::instance() != nullptr &&
                   property->thread() == QCoreApplication::instance()->thread())
    { }
    void CommandCallback(unsigned int handle, void *) override
    {
        if (m_queued) {
            CCompletionQueue::instance().push(context(), handle);
            return;
        }
        QMetaObject::invokeMethod(
            m_property, [property = m_property, handle] { property->onCommandCallback(handle); },
            Qt::QueuedConnection);
    }

protected:
    void completeQueued(quint32 handle) override { m_property->onCommandCallback(handle); }

private:
    AOcaAsyncProperty *const m_property;
    // Set once, on the property's thread, before the first request goes out with this delegate.
    const bool m_queued;
};

AOcaAsyncProperty::AOcaAsyncProperty() = default;

AOcaAsyncProperty::AOcaAsyncProperty(const COcaObjectNumber &objectNumber)
    : COcaDeviceProperty(objectNumber)
{ }

AOcaAsyncProperty::~AOcaAsyncProperty()
{
    // Before the delegate goes with the children: no completion is carried to this
    // half-destroyed object from here on (a callback in flight ends first). Cheaper than a
    // disconnect, which looks the signal up for its notification.
    if (m_delegate != nullptr) {
        m_delegate->withdraw();
    }
}

void *AOcaAsyncProperty::asyncContext() const
{
    if (m_delegate == nullptr) {
        auto *self = const_cast<AOcaAsyncProperty *>(this);
        auto *made = new CompletionDelegate(self);
        // A child lives on its parent's thread; a request from another thread hands it over
        // before it is adopted.
        if (made->thread() != self->thread()) {
            made->moveToThread(self->thread());
        }
        made->setParent(self);
        m_delegate = made;
    }
    return m_delegate->context();
}

void AOcaAsyncProperty::syncWithCompletions()
{
    // Without a delegate nothing was ever posted through one.
    if (m_delegate != nullptr) {
        CAsyncDelegate::syncWithCallbacks(m_delegate->context());
    }
}

int AOcaAsyncProperty::handlerStatus(quint32 handlerObjectNumber)
{
    if (COcaLib::instance() == nullptr ||
        COcaLib::instance()->eventHandler(handlerObjectNumber) == nullptr) {
        return 6;
    }
    return 0;
}

int AOcaAsyncProperty::beginSubscribe(quint32 emitterObjectNumber, quint32 handlerObjectNumber)
{
    const OcaEvent event(emitterObjectNumber,
                         OcaRootProxy::EventHandler::GetPropertyChangedEventID());
    const OcaMethod subscriber(handlerObjectNumber, OcaEventHandler::GetOnEventMethodID());
    const Ocp1NetworkAddress destination(OcaString(""), 0);
    resetRxCount();
    quint32 handle = 0;
    const bool sent = OcaSubscriptionManagerProxy::BeginAddSubscription(
        m_sessionId, event, subscriber, OcaBlob(), OCANOTIFICATIONDELIVERYMODE_RELIABLE,
        destination, handle, asyncDelegate(), asyncContext());
    return onPostAddSubscription(handle, !sent);
}

int AOcaAsyncProperty::beginUnsubscribe(quint32 emitterObjectNumber, quint32 handlerObjectNumber,
                                        bool record)
{
    const OcaEvent event(emitterObjectNumber,
                         OcaRootProxy::EventHandler::GetPropertyChangedEventID());
    const OcaMethod subscriber(handlerObjectNumber, OcaEventHandler::GetOnEventMethodID());
    quint32 handle = 0;
    if (!OcaSubscriptionManagerProxy::BeginRemoveSubscription(
            m_sessionId, event, subscriber, handle, asyncDelegate(), asyncContext())) {
        return 10;
    }
    if (record) {
        m_handles.insert(handle, RemoveSubscriptionHandle);
    }
    return 0;
}

int AOcaAsyncProperty::subscribeSingle(quint32 handlerObjectNumber)
{
    if (handlerObjectNumber == 0) {
        return 8;
    }
    if (COcaDeviceProperty::addSubscription() == 0) {
        return 0;
    }
    if (m_sessionId == 0) {
        return 9;
    }
    if (const int status = handlerStatus(handlerObjectNumber)) {
        return status;
    }
    return beginSubscribe(objectNumber(), handlerObjectNumber);
}

int AOcaAsyncProperty::unsubscribeSingle(quint32 handlerObjectNumber)
{
    if (handlerObjectNumber == 0) {
        return 8;
    }
    if (COcaDeviceProperty::removeSubscription() == 0) {
        return 0;
    }
    if (m_sessionId == 0) {
        return 9;
    }
    if (const int status = handlerStatus(handlerObjectNumber)) {
        return status;
    }
    return beginUnsubscribe(objectNumber(), handlerObjectNumber);
}

void AOcaAsyncProperty::clearHandles()
{
    COcaDeviceProperty::clearHandles();
    if (m_handles.isEmpty()) {
        return;
    }
    if (m_sessionId == 0) {
        m_handles.clear();
        return;
    }
    // A copy: a listener told of a finish may send again.
    const auto handles = m_handles;
    for (const auto &entry : handles) {
        if (entry.kind == SetValueHandle) {
            endSetValue(entry.handle);
            m_handles.remove(entry.handle);
            reportSendValueFinished(objectNumber());
        } else if (entry.kind == GetValueHandle) {
            QVariant scratch;
            endGetValue(entry.handle, scratch);
            m_handles.remove(entry.handle);
        }
    }
}

} // namespace quorvel::RemLib::OcaLib::Proxy
