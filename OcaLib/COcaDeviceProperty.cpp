#include "COcaDeviceProperty.h"

#include "AOcaDevice.h"
#include "CAsyncDelegate.h"
#include "COcaLib.h"

#include "OcaSubscriptionManagerProxy.h"

#include <QEvent>
#include <QThread>

#include <algorithm>

namespace quorvel::RemLib::OcaLib {

COcaDeviceProperty::COcaDeviceProperty() = default;

COcaDeviceProperty::COcaDeviceProperty(const COcaObjectNumber &objectNumber)
    : m_objectNumber(objectNumber)
{ }

COcaDeviceProperty::~COcaDeviceProperty()
{
    COcaDeviceProperty::clearHandles();
}

bool COcaDeviceProperty::event(QEvent *event)
{
    // Before the event is read: a completion's event was made on the OCA thread.
    syncWithCompletions();
    return QObject::event(event);
}

void COcaDeviceProperty::syncWithCompletions()
{
    Proxy::CAsyncDelegate::syncWithCallbacks();
}

bool COcaDeviceProperty::deviceOnThisThread() const
{
    return m_device != nullptr && m_device->thread() == QThread::currentThread();
}

void COcaDeviceProperty::reportValueChanged(uint ono, const QVariant &newValue,
                                            const QVariant &oldValue)
{
    if (deviceOnThisThread()) {
        m_device->onValueChanged(ono, newValue, oldValue);
    } else if (m_device != nullptr) {
        QMetaObject::invokeMethod(
            m_device, [device = m_device, ono, newValue, oldValue] {
                device->onValueChanged(ono, newValue, oldValue);
            },
            Qt::QueuedConnection);
    }
    emit valueChanged(ono, newValue, oldValue);
}

void COcaDeviceProperty::reportSendValueFinished(uint ono)
{
    // Always queued: the device may remove the property when its last write is answered.
    if (m_device != nullptr) {
        QMetaObject::invokeMethod(
            m_device, [device = m_device, ono] { device->onSendValueFinished(ono); },
            Qt::QueuedConnection);
    }
    emit sendValueFinished(ono);
}

void COcaDeviceProperty::reportSendValueFailed(uint ono, int status)
{
    if (deviceOnThisThread()) {
        m_device->onSendValueFailed(ono, status);
    } else if (m_device != nullptr) {
        QMetaObject::invokeMethod(
            m_device, [device = m_device, ono, status] { device->onSendValueFailed(ono, status); },
            Qt::QueuedConnection);
    }
    emit sendValueFailed(ono, status);
}

bool COcaDeviceProperty::hasHandleOfType(HandleType type) const
{
    return std::any_of(m_handles.begin(), m_handles.end(),
                       [type](const auto &entry) { return entry.kind == type; });
}

QVariant COcaDeviceProperty::value() const
{
    return m_value;
}

void COcaDeviceProperty::setValue(const QVariant &value)
{
    m_value = value;
}

QVariant COcaDeviceProperty::lastValue() const
{
    return m_lastValue.isValid() ? outsideUnits(m_lastValue) : m_lastValue;
}

QVariant COcaDeviceProperty::outsideUnits(const QVariant &stored) const
{
    return stored;
}

bool COcaDeviceProperty::willBeSubscribed() const
{
    // Handles grow with every request, so the highest subscription handle is the latest request.
    quint32 latest = 0;
    bool subscribed = m_subscribed;
    for (const auto &entry : m_handles) {
        if ((entry.kind == AddSubscriptionHandle || entry.kind == RemoveSubscriptionHandle) &&
            entry.handle >= latest) {
            latest = entry.handle;
            subscribed = entry.kind == AddSubscriptionHandle;
        }
    }
    return subscribed;
}

int COcaDeviceProperty::addSubscription()
{
    return willBeSubscribed() ? 0 : 8;
}

int COcaDeviceProperty::removeSubscription()
{
    return willBeSubscribed() ? 8 : 0;
}

bool COcaDeviceProperty::canDestroy() const
{
    // A finish comes queued: by then another write may be on the wire or stored to follow.
    return m_lastSentHandle == 0 && !m_hasToSendValue;
}

void COcaDeviceProperty::setSubscriptionMode(SubscriptionMode mode)
{
    if (mode == m_subscriptionMode) {
        return;
    }
    m_subscriptionMode = mode;
    if (mode == Subscribe) {
        addSubscription();
    } else {
        removeSubscription();
    }
}

bool COcaDeviceProperty::requestValue()
{
    if (m_sessionId == 0 || m_gettingValue) {
        return false;
    }
    unsigned int handle = 0;
    if (!beginGetValue(handle)) {
        return false;
    }
    onRequestValueSuccess(handle);
    return true;
}

void COcaDeviceProperty::onRequestValueSuccess(unsigned int handle)
{
    m_handles.insert(handle, GetValueHandle);
    m_gettingValue = true;
    m_getHandle = handle;
}

void COcaDeviceProperty::onValueChangedEmitted(unsigned int handle)
{
    if (handle == m_getHandle) {
        m_gettingValue = false;
        m_getHandle = 0;
    }
}

bool COcaDeviceProperty::sendValue(const QVariant &value)
{
    return sendStored(value);
}

bool COcaDeviceProperty::sendStored(const QVariant &stored)
{
    std::lock_guard<std::recursive_mutex> lock(m_sendMutex);
    m_gettingValue = false;
    if (m_sessionId == 0) {
        // Kept until a session comes, then sent: a write is not dropped for being early.
        m_value = stored;
        m_hasToSendValue = true;
        return false;
    }
    if (m_lastSentHandle != 0) {
        // Behind the write on the wire; the value it carries is not sent twice, its answer
        // tells for both (a write kept while offline and the same value's write once online).
        m_value = stored;
        m_hasToSendValue = stored != m_sentValue;
        return false;
    }
    unsigned int handle = 0;
    const bool sent = beginSetValue(stored, handle);
    if (sent) {
        m_handles.insert(handle, SetValueHandle);
        m_lastSentHandle = handle;
        m_lastValue = m_value;
        m_sentValue = stored;
        m_value = stored;
    }
    return sent;
}

bool COcaDeviceProperty::stopMonitoring()
{
    // An add still unanswered is undone as well: monitoring stays off.
    if (!subscriptionIs(false)) {
        m_monitored = false;
        removeSubscription();
        m_rxCounter = 1;
    }
    return true;
}

bool COcaDeviceProperty::monitorProperty(bool on, const AOcaDevice *, bool request)
{
    if (!on) {
        return stopMonitoring();
    }
    // A removal still unanswered is followed by a new add.
    if (subscriptionIs(true)) {
        return true;
    }
    m_monitored = true;
    if (m_subscriptionMode != Subscribe) {
        m_subscriptionMode = Subscribe;
        addSubscription();
    }
    m_destroyAfterSend = false;
    if (m_sessionId != 0 && addSubscription() != 0) {
        return false;
    }
    if (request && !m_gettingValue) {
        requestValue();
    }
    m_rxCounter = 0;
    return true;
}

int COcaDeviceProperty::setSessionId(unsigned short session)
{
    if (session == m_sessionId) {
        return 0;
    }
    int result = 0;
    if (m_sessionId != 0) {
        if (m_subscribed) {
            result = removeSubscription();
            m_subscribed = false;
        }
        clearHandles();
    }
    m_sessionId = session;
    // Notifications of an earlier session say nothing about this session's answers.
    m_notified = false;
    if (session == 0) {
        return result;
    }
    // A write that waited for the session goes out first, whether the value is monitored or
    // not; a read of a monitored value follows it on the wire.
    if (m_hasToSendValue && m_lastSentHandle == 0) {
        m_hasToSendValue = false;
        sendQueued();
    }
    if (m_subscribed || !m_monitored) {
        return result;
    }
    requestValue();
    return addSubscription();
}

void COcaDeviceProperty::setDeviceId(unsigned short id)
{
    m_deviceId = id;
}

void COcaDeviceProperty::clearHandles()
{
    m_getHandle = 0;
    m_lastSentHandle = 0;
    m_gettingValue = false;
    if (m_handles.isEmpty()) {
        return;
    }
    if (m_sessionId == 0) {
        m_handles.clear();
        return;
    }
    m_handles.removeIf([session = m_sessionId](const auto &entry) {
        if (entry.kind == AddSubscriptionHandle) {
            OcaSubscriptionManagerProxy::EndAddSubscription(session, entry.handle);
            return true;
        }
        if (entry.kind == RemoveSubscriptionHandle) {
            OcaSubscriptionManagerProxy::EndRemoveSubscription(session, entry.handle);
            return true;
        }
        return false;
    });
}

int COcaDeviceProperty::onPostAddSubscription(unsigned int handle, bool failed)
{
    if (failed) {
        m_subscribed = false;
        return 10;
    }
    m_handles.insert(handle, AddSubscriptionHandle);
    return 0;
}

void COcaDeviceProperty::AbortGetValue()
{
    COcaLibLock lock;
    m_gettingValue = false;
}

void COcaDeviceProperty::incrementRxCount()
{
    COcaLibLock lock;
    ++m_rxCounter;
}

CallbackReturnValue COcaDeviceProperty::onCommandCallback(uint handle)
{
    COcaLibLock lock;
    const HandleType type = m_handles.value(handle, NoHandle);
    if (m_sessionId == 0) {
        m_handles.remove(handle);
        if (type == RemoveSubscriptionHandle) {
            m_subscribed = false;
        }
        return CallbackHandled;
    }
    switch (type) {
    case AddSubscriptionHandle:
        OcaSubscriptionManagerProxy::EndAddSubscription(m_sessionId, handle);
        m_handles.remove(handle);
        // A notification may already have come: it travels on the OCA thread and overtakes
        // the answers queued here, so the subscription's answer leaves the notified mark alone
        // (cleared, a read answered before that notification would overwrite it).
        m_subscribed = true;
        return CallbackHandled;
    case RemoveSubscriptionHandle:
        OcaSubscriptionManagerProxy::EndRemoveSubscription(m_sessionId, handle);
        m_handles.remove(handle);
        m_subscribed = false;
        return CallbackHandled;
    case GetValueHandle:
        return completeGet(handle);
    case SetValueHandle:
        return completeSet(handle);
    default:
        return CallbackNotHandled;
    }
}

CallbackReturnValue COcaDeviceProperty::completeGet(quint32 handle)
{
    QVariant received;
    const bool current = (handle == m_getHandle && m_gettingValue) || !m_notified;
    if (endGetValue(handle, received) == 0 && current) {
        ++m_rxCounter;
        const bool equal = received == value() && m_rxCounter != 1;
        if (!equal || m_forceValueChanged) {
            const QVariant old = value();
            m_forceValueChanged = false;
            m_sendMutex.lock();
            if (m_lastSentHandle != 0) {
                const QVariant cached = value();
                m_sendMutex.unlock();
                reportValueChanged(m_objectNumber.value(), cached, old);
            } else {
                setValue(received);
                --m_rxCounter;
                m_sendMutex.unlock();
                reportValueChanged(m_objectNumber.value(), received, old);
            }
            onValueChangedEmitted(handle);
        }
    }
    m_handles.remove(handle);
    return CallbackHandled;
}

CallbackReturnValue COcaDeviceProperty::completeSet(quint32 handle)
{
    m_sendMutex.lock();
    const int status = endSetValue(handle);
    m_handles.remove(handle);
    bool report = false;
    QVariant newValue;
    QVariant oldValue;
    if (handle == m_lastSentHandle) {
        m_lastSentHandle = 0;
        const QVariant before = lastValue();
        // Answered without error: the device holds what was sent.
        if (status == 0) {
            m_lastValue = m_sentValue;
        }
        if (m_rxValue.isValid() && !m_hasToSendValue) {
            if (m_rxValue != value()) {
                setValue(m_rxValue);
            }
            m_lastValue = m_value;
            newValue = m_rxValue;
            oldValue = before;
            m_rxValue = QVariant();
            report = true;
        }
    }
    if (m_hasToSendValue && m_lastSentHandle == 0) {
        m_hasToSendValue = false;
        sendQueued();
    }
    // Refused or failed with no other write on the wire: back to what the device holds. A
    // write that followed decides by its own answer.
    if (status != 0 && m_lastSentHandle == 0) {
        newValue = lastValue();
        oldValue = value();
        m_value = m_lastValue;
        report = m_lastValue.isValid();
    }
    m_sendMutex.unlock();
    // The refusal goes before the value it went back to: a listener knows the value that
    // follows for the device's own, not for a change made at the device.
    if (status != 0) {
        reportSendValueFailed(m_objectNumber.value(), status);
    }
    if (report) {
        reportValueChanged(m_objectNumber.value(), newValue, oldValue);
    }
    reportSendValueFinished(m_objectNumber.value());
    return CallbackHandled;
}

void COcaDeviceProperty::sendQueued()
{
    // The queued value is not the device's: the value it holds stays the one to go back to.
    const QVariant held = m_lastValue;
    if (sendStored(m_value)) {
        m_lastValue = held;
    }
}

bool COcaDeviceProperty::beginGetValue(unsigned int &)
{
    return false;
}

bool COcaDeviceProperty::beginSetValue(const QVariant &, unsigned int &)
{
    return false;
}

int COcaDeviceProperty::endGetValue(unsigned int, QVariant &value)
{
    value = QVariant();
    return 8;
}

int COcaDeviceProperty::endSetValue(unsigned int)
{
    return 8;
}

} // namespace quorvel::RemLib::OcaLib
