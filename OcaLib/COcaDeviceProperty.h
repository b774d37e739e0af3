#pragma once

#include "COcaObjectNumber.h"
#include "COcaPropertyFlags.h"
#include "OcaLibTypes.h"
#include "TOcaHandleTable.h"

#include <QObject>
#include <QVariant>

#include <mutex>

namespace quorvel::RemLib::OcaLib {

class AOcaDevice;

// One object of a connected device: caches its value, keeps at most one write on the wire,
// reads on request and subscribes to its changes. The derived classes supply the OCA calls
// through the Begin/End operations and the subscription operations.
//
// Units: values crossing the boundary (end of a get, notified or received values, every value
// in valueChanged) are outside units; the stored and last values are stored units. setValue()
// and value() convert; the undo of a failed write restores the last value raw.
// The last value is the device's: set from the cache when a write leaves idle, from the sent
// value when a write is answered without error, never from a value that waits to be sent.
//
// Locks: the event-loop entries take the library mutex first (while an instance exists),
// then the send mutex.
//
// Reports: the device that lists the property hears its changes, finishes and failures
// through a plain pointer (setDevice) instead of connections of its own; the signals are
// emitted for other listeners after the device has been told.
class TOLVAR_EXPORT COcaDeviceProperty : public QObject
{
    Q_OBJECT
public:
    using PropertyFlag = OcaPropertyFlag;
    using PropertyFlags = OcaPropertyFlags;

    enum HandleType : int {
        NoHandle = 0,
        AddSubscriptionHandle = 1,
        RemoveSubscriptionHandle = 2,
        GetValueHandle = 3,
        SetValueHandle = 4,
    };
    enum SubscriptionMode : int {
        NoSubscription = 0,
        Subscribe = 1,
    };

    COcaDeviceProperty();
    explicit COcaDeviceProperty(const COcaObjectNumber &objectNumber);
    ~COcaDeviceProperty() override;

    // The single-value wrapper of a class number, or null (logged) for an unknown one.
    static COcaDeviceProperty *createObject(PropertyClassId classId);

    virtual int addSubscription();
    // No write on the wire and none stored to follow it: a property destroyed after its send
    // may go.
    virtual bool canDestroy() const;
    virtual void clearHandles();
    virtual bool monitorProperty(bool on, const AOcaDevice *device, bool request);
    virtual void onRequestValueSuccess(unsigned int handle);
    virtual void onValueChangedEmitted(unsigned int handle);
    virtual int removeSubscription();
    virtual bool requestValue();
    virtual bool sendValue(const QVariant &value);
    virtual void setDeviceId(unsigned short id);
    virtual int setSessionId(unsigned short session);
    virtual void setValue(const QVariant &value);
    virtual QVariant value() const;

    quint32 objectNumber() const { return m_objectNumber.value(); }
    void setObjectNumber(const COcaObjectNumber &objectNumber) { m_objectNumber = objectNumber; }
    OcaLibSessionId sessionId() const { return m_sessionId; }
    DeviceUniqueId deviceId() const { return m_deviceId; }
    quint32 lastSentHandle() const { return m_lastSentHandle; }
    QVariant lastValue() const;
    void storeLastValue() { m_lastValue = m_value; }
    void setRxValue(const QVariant &value) { m_rxValue = value; }
    void setRxCount(unsigned int count) { m_rxCounter = count; }
    void resetRxCount() { m_rxCounter = 0; }
    quint32 rxCount() const { return m_rxCounter; }
    void lockSendMutex() { m_sendMutex.lock(); }
    void unlockSendMutex() { m_sendMutex.unlock(); }
    // The device that lists the property and hears its reports; null once it is taken out of
    // the list (a property waiting for its deletion tells nobody).
    AOcaDevice *device() const { return m_device; }
    void setDevice(AOcaDevice *device) { m_device = device; }
    bool hasToSendValue() const { return m_hasToSendValue; }
    bool isGettingValue() const { return m_gettingValue; }
    bool isToDestroyAfterSend() const { return m_destroyAfterSend; }
    void setDestroyAfterSend(bool destroy) { m_destroyAfterSend = destroy; }
    bool isSubscribed() const { return m_subscribed; }
    void setSubscribed(bool subscribed) { m_subscribed = subscribed; }
    bool isNotified() const { return m_notified; }
    void SetNotified(bool notified) { m_notified = notified; }
    void forceValueChanged() { m_forceValueChanged = true; }
    bool isAddingSubscription() const { return hasHandleOfType(AddSubscriptionHandle); }
    bool isRemovingSubscription() const { return hasHandleOfType(RemoveSubscriptionHandle); }
    // Subscribed once the outstanding adds and removals are answered: the latest one sent
    // decides, else the answered state.
    bool willBeSubscribed() const;
    // Subscribed (on) or not (off) now and once the outstanding requests are answered: monitoring
    // asked for that state has nothing to send.
    bool subscriptionIs(bool on) const
    {
        return on ? m_subscribed && willBeSubscribed() : !m_subscribed && !willBeSubscribed();
    }
    // Subscribed, or an add is outstanding: notifications for this property are wanted.
    bool acceptsNotification() const { return m_subscribed || isAddingSubscription(); }
    bool isMonitored() const { return m_monitored; }
    SubscriptionMode subscriptionMode() const { return m_subscriptionMode; }
    void setSubscriptionMode(SubscriptionMode mode);
    int handleCount() const { return m_handles.size(); }
    HandleType handleType(quint32 handle) const { return m_handles.value(handle, NoHandle); }
    // The low 16 bits of the definition's flags word (single-value properties).
    PropertyFlags propertyFlags() const { return m_propertyFlags; }
    void setPropertyFlags(PropertyFlags flags)
    {
        m_propertyFlags = PropertyFlags(int(flags) & 0xFFFF);
    }

signals:
    void valueChanged(uint ono, QVariant newValue, QVariant oldValue);
    void sendValueFinished(uint ono);
    // A write answered with an error status (or failed on the way); comes before its
    // sendValueFinished.
    void sendValueFailed(uint ono, int status);

public slots:
    void AbortGetValue();
    void incrementRxCount();

protected slots:
    virtual CallbackReturnValue onCommandCallback(uint handle);

protected:
    // Queued completions are read only after the hand-off from the OCA thread.
    bool event(QEvent *event) override;
    // That hand-off: by default with every delegate's callbacks.
    virtual void syncWithCompletions();

    virtual bool beginGetValue(unsigned int &handle);
    virtual bool beginSetValue(const QVariant &value, unsigned int &handle);
    virtual int endGetValue(unsigned int handle, QVariant &value);
    virtual int endSetValue(unsigned int handle);
    virtual int onPostAddSubscription(unsigned int handle, bool failed);

    // A stored value in outside units, as value() gives the stored one.
    virtual QVariant outsideUnits(const QVariant &stored) const;
    // Monitoring off: unsubscribes when subscribed; always true.
    bool stopMonitoring();
    // The write algorithm on a value in stored units (the public sendValue converts first).
    bool sendStored(const QVariant &stored);
    // Sends the value stored to follow, keeping the last value the device's.
    void sendQueued();
    // Completions of kinds 3 and 4, for derived completion routines.
    CallbackReturnValue completeGet(quint32 handle);
    CallbackReturnValue completeSet(quint32 handle);
    bool hasHandleOfType(HandleType type) const;
    // The device told (directly on its thread, queued from another, as a connection would),
    // then the signal emitted.
    void reportValueChanged(uint ono, const QVariant &newValue, const QVariant &oldValue);
    void reportSendValueFinished(uint ono);
    void reportSendValueFailed(uint ono, int status);
    // True when a report to the device from this thread is a direct call.
    bool deviceOnThisThread() const;

    bool m_monitored = false;
    bool m_forceValueChanged = false;
    bool m_hasToSendValue = false;
    bool m_gettingValue = false;
    bool m_destroyAfterSend = false;
    bool m_subscribed = false;
    // A notification came on this session: a read that it overtook is stale.
    bool m_notified = false;
    DeviceUniqueId m_deviceId = 0;
    quint32 m_getHandle = 0;
    TOcaHandleTable<HandleType> m_handles;
    quint32 m_lastSentHandle = 0;
    // The value the device holds as far as known (stored units): what a failed write returns to.
    QVariant m_lastValue;
    // The value of the write on the wire (stored units).
    QVariant m_sentValue;
    COcaObjectNumber m_objectNumber;
    quint32 m_rxCounter = 0;
    QVariant m_rxValue;
    // Recursive: a write taken under it sends a value that follows (sendQueued) under it.
    std::recursive_mutex m_sendMutex;
    AOcaDevice *m_device = nullptr;
    OcaLibSessionId m_sessionId = 0;
    SubscriptionMode m_subscriptionMode = Subscribe;
    QVariant m_value;
    PropertyFlags m_propertyFlags;
};

} // namespace quorvel::RemLib::OcaLib
