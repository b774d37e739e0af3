// The object table, its indexes and the poll turn.
#include "CObjectList.h"

#include <QSet>
#include <QThread>

namespace quorvel::RemLib::CanLib::Object {

quint32 CObjectList::m_noPollsPerTurn = 5;

CObjectList::CObjectList(QObject *parent)
    : QObject(parent)
{ }

CObjectList::~CObjectList()
{
    clear();
}

void CObjectList::index(CObject *object)
{
    m_byDevice[object->m_address.deviceKey()].append(object);
    m_byObjectNumber[object->m_address.objectNumber()].append(object);
    // Told through its pointer to the list: no connections per object.
    object->m_list = this;
}

void CObjectList::objectActivatingPolling(qulonglong key, CObject::PollingMode mode)
{
    if (QThread::currentThread() == thread()) {
        onActivatingPolling(key, mode);
        return;
    }
    QMetaObject::invokeMethod(
        this, [this, key, mode] { onActivatingPolling(key, mode); }, Qt::QueuedConnection);
}

void CObjectList::unindex(CObject *object)
{
    const quint64 key = object->m_address.m_key;
    emit removing(key);
    // Every caller deletes the object next; until then it tells this list nothing more.
    object->m_list = nullptr;
    for (auto *hash : { &m_byDevice, &m_byObjectNumber }) {
        const quint32 indexKey =
            hash == &m_byDevice ? object->m_address.deviceKey() : object->m_address.objectNumber();
        auto it = hash->find(indexKey);
        if (it != hash->end()) {
            it->removeOne(object);
            if (it->isEmpty())
                hash->erase(it);
        }
    }
    emit removed(key);
}

bool CObjectList::append(qulonglong key)
{
    if (m_objects.contains(key))
        return false;
    auto object = new CObject(quint64(key));
    m_objects.insert(key, object);
    index(object);
    emit added(key);
    return true;
}

bool CObjectList::remove(qulonglong key)
{
    CObject *object = m_objects.value(key, nullptr);
    if (!object)
        return false;
    if (m_cursorKey == key)
        m_cursorKey = 0;
    unindex(object);
    m_objects.remove(key);
    delete object;
    return true;
}

int CObjectList::remove(const std::vector<quint64> &keys)
{
    std::vector<CObject *> gone;
    gone.reserve(keys.size());
    QSet<quint32> deviceKeys;
    for (const quint64 key : keys) {
        const auto it = m_objects.find(key);
        if (it == m_objects.end())
            continue;
        CObject *object = it.value();
        if (m_cursorKey == key)
            m_cursorKey = 0;
        emit removing(key);
        const auto listed = m_byObjectNumber.find(object->m_address.objectNumber());
        if (listed != m_byObjectNumber.end()) {
            listed->removeOne(object);
            if (listed->isEmpty())
                m_byObjectNumber.erase(listed);
        }
        deviceKeys.insert(object->m_address.deviceKey());
        emit removed(key);
        m_objects.erase(it);
        gone.push_back(object);
    }
    if (gone.empty())
        return 0;
    // The device lists are filtered once each instead of searched once per object.
    const QSet<const CObject *> removed(gone.cbegin(), gone.cend());
    for (const quint32 deviceKey : qAsConst(deviceKeys)) {
        const auto it = m_byDevice.find(deviceKey);
        if (it == m_byDevice.end())
            continue;
        QList<CObject *> kept;
        kept.reserve(it->size());
        for (CObject *object : qAsConst(*it)) {
            if (!removed.contains(object))
                kept.append(object);
        }
        if (kept.isEmpty())
            m_byDevice.erase(it);
        else
            *it = kept;
    }
    qDeleteAll(gone);
    return int(gone.size());
}

void CObjectList::clear()
{
    m_cursorKey = 0;
    const auto objects = m_objects;
    m_objects.clear();
    for (CObject *object : objects) {
        unindex(object);
        delete object;
    }
}

const QList<CObject *> *CObjectList::deviceObjects(uint deviceKey) const
{
    auto it = m_byDevice.constFind(deviceKey);
    return it == m_byDevice.cend() ? nullptr : &it.value();
}

const QList<CObject *> *CObjectList::devices(uint objectNumber) const
{
    auto it = m_byObjectNumber.constFind(objectNumber);
    return it == m_byObjectNumber.cend() ? nullptr : &it.value();
}

QList<CObjectInfo> CObjectList::allObjects() const
{
    QList<CObjectInfo> infos;
    for (const CObject *o : m_objects) {
        CObjectInfo info;
        info.m_address = o->m_address.m_key;
        info.m_lastError = o->m_lastError;
        info.m_value = o->m_value;
        info.m_setValue = o->m_setValue;
        info.m_lastFrameIndex = o->m_lastFrameIndex;
        info.m_rxCount = o->m_rxCount;
        info.m_lastWriteSentMs = o->m_lastWriteSent.isValid() ? o->m_lastWriteSent.elapsed() : -1;
        info.m_valid = o->m_valid;
        info.m_timeout = o->m_timeout;
        info.m_newValuePending = o->m_newValuePending;
        info.m_errorPending = o->m_errorPending;
        info.m_forceReport = o->m_forceReport;
        infos.append(info);
    }
    return infos;
}

int CObjectList::processRx(const CObjectAddress &address, const Carnit::CCanRxMessage &msg)
{
    CObject *object = at(address.m_key);
    return object ? object->processRx(msg) : CObject::NothingNew;
}

bool CObjectList::toSendMessages(qulonglong key, QVector<Carnit::CCanTxMessage> *out) const
{
    const CObject *object = at(key);
    if (!object || object->m_pendingTx.isEmpty())
        return false;
    if (out)
        *out = object->m_pendingTx;
    return true;
}

void CObjectList::clearLastError(qulonglong key)
{
    if (CObject *object = at(key))
        object->clearLastError();
}

bool CObjectList::isOnline(qulonglong key) const
{
    const CObject *object = at(key);
    return object && object->m_polling && object->m_polling->m_online;
}

void CObjectList::setOnline(qulonglong key, bool online)
{
    if (CObject *object = at(key))
        object->setOnline(online);
}

void CObjectList::setOnline(bool online)
{
    for (CObject *object : qAsConst(m_objects))
        object->setOnline(online);
}

void CObjectList::setTimeout(qulonglong key, bool state)
{
    if (CObject *object = at(key))
        object->setTimeout(state);
}

void CObjectList::setTimeout(uint deviceKey, bool state)
{
    if (const QList<CObject *> *objects = deviceObjects(deviceKey)) {
        const QList<CObject *> copy = *objects;
        for (CObject *object : copy)
            object->setTimeout(state);
    }
}

void CObjectList::forgetDeviceValues(uint deviceKey)
{
    if (const QList<CObject *> *objects = deviceObjects(deviceKey)) {
        for (CObject *object : *objects)
            object->forgetDeviceValue();
    }
}

void CObjectList::pollNow(quint64 *keys, quint32 &count)
{
    const quint32 room = count;
    count = 0;
    if (m_objects.isEmpty() || !keys || room == 0)
        return;
    // Walks the hash itself (no copy of its keys): the worker runs a turn every pass.
    auto start = m_cursorKey ? m_objects.constFind(m_cursorKey) : m_objects.cend();
    if (start == m_objects.cend())
        start = m_objects.cbegin();
    quint32 used = 1;
    if (start.value()->checkPoll())
        keys[count++] = start.key();
    auto it = start;
    for (;;) {
        if (++it == m_objects.cend())
            it = m_objects.cbegin();
        if (used >= room || it == start) {
            m_cursorKey = it.key();
            return;
        }
        CObject *object = it.value();
        if (object->isPolled() && object->checkPoll()) {
            keys[count++] = it.key();
            ++used;
        }
    }
}

qint64 CObjectList::nextPollDueMs(const std::function<bool(quint32 deviceKey)> &polled) const
{
    qint64 next = CObject::kNeverDue;
    for (auto device = m_byDevice.cbegin(); device != m_byDevice.cend(); ++device) {
        if (!polled(device.key()))
            continue;
        for (const CObject *object : device.value())
            next = qMin(next, object->pollDueMs());
    }
    return next;
}

int CObjectList::move(quint32 oldDeviceKey, quint32 newDeviceKey)
{
    auto it = m_byDevice.find(oldDeviceKey);
    if (it == m_byDevice.end())
        return 0;
    const QList<CObject *> objects = it.value();
    m_byDevice.erase(it);
    for (CObject *object : objects) {
        const quint64 oldKey = object->m_address.m_key;
        m_objects.remove(oldKey);
        object->m_address.setDeviceKey(newDeviceKey);
        m_objects.insert(object->m_address.m_key, object);
        if (m_cursorKey == oldKey)
            m_cursorKey = object->m_address.m_key;
    }
    m_byDevice.insert(newDeviceKey, objects);
    return objects.size();
}

int CObjectList::replaceDeviceAddress(uint oldDeviceKey, uint newDeviceKey)
{
    if (m_byDevice.contains(newDeviceKey))
        return -1;
    return move(oldDeviceKey, newDeviceKey);
}

void CObjectList::replaceInterfaceAddress(uint deviceKey, uchar ifcNew)
{
    const quint32 source = (deviceKey & ~0xFF0000u) | (quint32(ifcNew) << 16);
    if (source == deviceKey || m_byDevice.contains(deviceKey))
        return;
    move(source, deviceKey);
}

void CObjectList::setDeviceRxCount(uint deviceKey, uint newCount)
{
    if (const QList<CObject *> *objects = deviceObjects(deviceKey)) {
        for (CObject *object : *objects)
            object->m_rxCount = int(newCount);
    }
}

void CObjectList::setRxCount(qulonglong key, uint newCount)
{
    if (CObject *object = at(key))
        object->m_rxCount = int(newCount);
}

void CObjectList::resetRxCount(qulonglong key)
{
    if (CObject *object = at(key))
        object->resetRxCount();
}

void CObjectList::onMessageSent(qulonglong key, qulonglong messageKey, uchar adminByte)
{
    if (CObject *object = at(key))
        object->onMessageSent(messageKey, adminByte);
}

void CObjectList::onActivatingPolling(qulonglong, CObject::PollingMode mode)
{
    if (mode == CObject::PollOnce || mode == CObject::PollCyclic)
        ++m_activationCount;
    else if (mode == CObject::PollOff)
        --m_activationCount;
}

} // namespace quorvel::RemLib::CanLib::Object
