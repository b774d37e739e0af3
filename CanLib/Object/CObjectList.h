#pragma once

#include "CObject.h"

#include <QHash>
#include <QList>

#include <functional>
#include <vector>

namespace quorvel::RemLib::CanLib::Object {

// The objects of all devices: by key, by device and by object number; chooses the objects
// of each poll turn and re-keys objects when a device moves. Owns its objects. No lock:
// the CAN library's mutex.
class KESSEN_EXPORT CObjectList : public QObject, public CoreLib::CDumpObject
{
    Q_OBJECT
public:
    explicit CObjectList(QObject *parent = nullptr);
    ~CObjectList() override;

    bool append(qulonglong key);
    bool remove(qulonglong key);
    // Removes the objects of the keys (unknown ones skipped), each with its removing and
    // removed signals in the order given, the index lists of each device filtered once;
    // the number removed.
    int remove(const std::vector<quint64> &keys);
    void clear();
    CObject *at(qulonglong key) const { return m_objects.value(key, nullptr); }
    // Null when the device has no objects.
    const QList<CObject *> *deviceObjects(uint deviceKey) const;
    const QList<CObject *> *devices(uint objectNumber) const;
    QList<CObjectInfo> allObjects() const;
    int count() const { return m_objects.size(); }
    int processRx(const CObjectAddress &address, const Carnit::CCanRxMessage &msg);
    bool toSendMessages(qulonglong key, QVector<Carnit::CCanTxMessage> *out) const;
    void clearLastError(qulonglong key);
    bool isOnline(qulonglong key) const;
    void setOnline(qulonglong key, bool online);
    void setOnline(bool online);
    void setTimeout(qulonglong key, bool state);
    void setTimeout(uint deviceKey, bool state);
    // CObject::forgetDeviceValue for every object of the device.
    void forgetDeviceValues(uint deviceKey);
    // -1 when the new key has objects, else the number moved.
    int replaceDeviceAddress(uint oldDeviceKey, uint newDeviceKey);
    quint64 cursorKey() const { return m_cursorKey; }
    // The earliest pollDueMs of the objects of the devices polled accepts (by device key);
    // CObject::kNeverDue when none is polled.
    qint64 nextPollDueMs(const std::function<bool(quint32 deviceKey)> &polled) const;
    int activationCount() const { return m_activationCount; }
    void dumpDevice(uint) const { }

    static quint32 m_noPollsPerTurn;

public slots:
    // The poll turn: count gives the room in keys and returns the number chosen.
    virtual void pollNow(quint64 *keys, quint32 &count);
    void replaceInterfaceAddress(uint deviceKey, uchar ifcNew);
    void setDeviceRxCount(uint deviceKey, uint newCount);
    void setRxCount(qulonglong key, uint newCount);
    void resetRxCount(qulonglong key);
    void onMessageSent(qulonglong key, qulonglong messageKey, uchar adminByte);

protected slots:
    virtual void onActivatingPolling(qulonglong key,
                                     quorvel::RemLib::CanLib::Object::CObject::PollingMode mode);

signals:
    void added(qulonglong key);
    void removing(qulonglong key);
    void removed(qulonglong key);
    void timeout(qulonglong key, bool state);

private:
    friend class CObject;

    // An object's polling change: handled at once on the list's thread, else queued to it.
    void objectActivatingPolling(qulonglong key, CObject::PollingMode mode);
    // An object's timeout change, signalled at once.
    void objectTimedOut(qulonglong key, bool state) { emit timeout(key, state); }
    void index(CObject *object);
    void unindex(CObject *object);
    // Moves every object of one device key to another.
    int move(quint32 oldDeviceKey, quint32 newDeviceKey);

    quint64 m_cursorKey = 0;
    int m_activationCount = 0;
    QHash<quint64, CObject *> m_objects;
    QHash<quint32, QList<CObject *>> m_byDevice;
    QHash<quint32, QList<CObject *>> m_byObjectNumber;
};

} // namespace quorvel::RemLib::CanLib::Object
