// Worker thread, read path and the main-thread dispatch tick of the CAN library.
#include "CCanLib.h"

#include "ATimer.h"
#include "CClock.h"

#include <QSet>

#include <iterator>

namespace quorvel::RemLib::CanLib {

using namespace Carnit;
using CanDevice::CCanDeviceAddress;

namespace {
constexpr int MaxRxPerRead = 20;
// Read steps of one worker pass at the most while frames keep coming: then the clean-up and
// the poll turn get their place, and the next pass follows at once.
constexpr int MaxReadsPerPass = 5;
// How often the worker looks for frames on an open interface that does not announce them.
constexpr qint64 ReadPollMs = 3;
// How long a poll turn waits, after an object came due, for more to come due with it.
constexpr qint64 PollGatherMs = 50;
constexpr int ItemsPerTick = 11;
// A tick also ends once it has taken this long (an item whose reports cost much, a rig's
// ident answers): what is left waits in order for the next tick.
constexpr qint64 TickBudgetMs = 20;
// Dispatch ticks (1 ms apart) that pass in a row while the worker holds the mutex before a
// tick waits for it.
constexpr int MaxPassedTicks = 8;
constexpr qint64 CleanUpIntervalMs = 1000;

int accessKind(const CCanRxMessage &msg)
{
    return msg.data[0] & 0x3;
}
} // namespace

// --- threads ---

CCanLib::CThread::CThread(CCanLib *lib, QObject *parent)
    : QThread(parent)
    , m_lib(lib)
{
}

CCanLib::CThread::~CThread()
{
    stop();
}

void CCanLib::CThread::stop()
{
    m_stop = true;
    // A worker asleep looks at the flag at once (the library is whole while it runs).
    if (isRunning())
        m_lib->wakeWorker();
    while (isRunning())
        wait(1);
    (void)m_ended.load(std::memory_order_acquire);
}

// The stop flag is not cleared here: a stop() that comes before the thread got to run
// must still end it.
void CCanLib::CWorkerThread::run()
{
    while (!m_stop) {
        m_lib->processPendingWork();
        if (!m_stop)
            m_lib->waitForWork(m_lib->nextWorkMs());
    }
    m_ended.store(true, std::memory_order_release);
}

// One pass of the worker: the frames waiting, the queues' clean-up when due, a poll turn.
void CCanLib::processPendingWork()
{
    int count = 0;
    int reads = 0;
    do {
        readCanBlock(count);
    } while (count > 0 && ++reads < MaxReadsPerPass);
    const qint64 now = CClock::now();
    if (m_lastCleanUpMs < 0)
        m_lastCleanUpMs = now;
    if (now - m_lastCleanUpMs > CleanUpIntervalMs) {
        CLocker lock(this);
        m_interfaceList.freeUnusedQueues(IfcChannelAll);
        m_lastCleanUpMs = now;
    }
    // The poll turn at its time only: a pass for frames does not break up the turn that waits
    // for more objects to come due.
    if (m_pollingEnabled && now >= m_nextPollTurnMs) {
        m_pollTurnFull = false;
        processObjectPoll();
    }
    // Frames still waiting after the last read step: the next pass comes at once.
    if (count > 0)
        wakeWorker();
}

void CCanLib::wakeWorker()
{
    {
        const std::lock_guard<std::mutex> lock(m_wakeMutex);
        m_wakeRequested = true;
    }
    m_wakeCondition.notify_one();
}

// One sleep at the most: a pass follows each (one that finds nothing due yet costs little),
// so that a clock whose time moves otherwise than real time is looked at again.
void CCanLib::waitForWork(qint64 dueMs)
{
    std::unique_lock<std::mutex> lock(m_wakeMutex);
    const qint64 sleepMs = CClock::current()->realMsUntil(dueMs);
    if (sleepMs > 0)
        m_wakeCondition.wait_for(lock, std::chrono::milliseconds(sleepMs),
                                 [this] { return m_wakeRequested; });
    m_wakeRequested = false;
}

qint64 CCanLib::nextWorkMs()
{
    const qint64 now = CClock::now();
    qint64 due = m_lastCleanUpMs + CleanUpIntervalMs + 1;
    CLocker lock(this);
    if (!m_interfaceList.openInterfacesAnnounceFrames())
        due = qMin(due, now + ReadPollMs);
    m_nextPollTurnMs = Object::CObject::kNeverDue;
    if (m_pollingEnabled) {
        if (m_pollTurnFull) {
            // The room was full: more may be due, the next turn follows a turn later.
            m_nextPollTurnMs = now + Object::CObject::kPollTurnMs;
        } else {
            // Objects of a device that is not fully communicating are not polled: its
            // communication's change wakes the worker. A turn waits a little after the first
            // object came due, for more to come due with it: their requests then go out
            // together, and their answers come together.
            const qint64 first = m_objectList.nextPollDueMs([this](quint32 deviceKey) {
                return m_deviceList.deviceCommunication(m_deviceList.deviceId(deviceKey)) == 2;
            });
            // An object never polled is due since ever: its turn is the gathering time from
            // now at the latest.
            if (first != Object::CObject::kNeverDue)
                m_nextPollTurnMs = qMax(first, now - PollGatherMs) + PollGatherMs;
        }
    }
    return qMin(due, m_nextPollTurnMs);
}

// --- read path (worker thread) ---

void CCanLib::readCanBlock(int &count)
{
    const quint64 step = m_readSteps.fetch_add(1) + 1;
    const int limit = qMin<int>(m_maxRxPerRead, MaxRxPerRead);
    int read = 0;
    {
        CLocker lock(this);
        while (read < limit) {
            IfcChannel channel = IfcChannelNone;
            RxState state = RxRead;
            m_interfaceList.readCanOnce(&m_readBlock[read], channel, state);
            if (state != RxRead)
                break;
            ++read;
        }
    }
    count = read;
    for (int i = 0; i < read; ++i)
        onCanMessageRead(m_readBlock[i]);
    if (read == 0)
        m_lastIdleRead.store(step);
}

void CCanLib::onCanMessageRead(const CCanRxMessage &msg)
{
    emit canMessageRead(msg);
    const int kind = accessKind(msg);
    switch (msg.canId.messageClass()) {
    case 2: {
        {
            CLocker lock(this);
            const CCanDeviceAddress address(msg.canId, quint8(msg.ifcChannel));
            m_deviceList.rxMessage(m_deviceList.deviceId(address.key()), msg);
        }
        if (kind == 0)
            rxCommand(msg);
        else if (kind == 1)
            rxRead(msg, true);
        else if (kind == 2)
            rxWrite(msg);
        else
            rxCanProcedure(msg);
        break;
    }
    case 3:
        rxStreaming(msg);
        break;
    default:
        if (kind == 0)
            rxCommand(msg);
        break;
    }
}

bool CCanLib::rxCommand(const CCanRxMessage &msg)
{
    CLocker lock(this);
    const CCanDeviceAddress address(msg.canId, quint8(msg.ifcChannel));
    const CanDevice::DeviceUniqueId id = m_deviceList.deviceId(address.key());
    if (id == 0 || m_deviceList.deviceCommunication(id) > 0) {
        m_rxBuffer.push(msg);
        dispatchWaits();
    }
    return true;
}

bool CCanLib::rxStreaming(const CCanRxMessage &msg)
{
    CLocker lock(this);
    m_rxBuffer.push(msg);
    dispatchWaits();
    return true;
}

quint64 CCanLib::replyKey(const CCanRxMessage &msg)
{
    Object::CObjectAddress address(msg);
    const CanDevice::DeviceUniqueId id = m_deviceList.deviceId(address.deviceKey());
    if (m_deviceList.deviceCommunication(id) <= 0)
        return 0;
    const CanDevice::CCanDevice *device = m_deviceList.device(id);
    if (device && device->m_isHolma && !m_objectList.at(address.m_key)) {
        const quint16 number = quint16((address.objectNumber() & 0x1FFF) | 0x2000);
        address = Object::CObjectAddress(address.deviceKey(), number, address.record());
    }
    return address.m_key;
}

int CCanLib::rxRead(const CCanRxMessage &msg, bool dispatch)
{
    const int type = (msg.data[0] >> 4) & 0x7;
    if (type > 3)
        return 4;
    static const int minimum[] = { 4, 4, 5, 7 };
    if (msg.length < minimum[type])
        return 4;
    CLocker lock(this);
    const quint64 key = replyKey(msg);
    if (key == 0)
        return 4;
    const int result = m_objectList.processRx(Object::CObjectAddress(key), msg);
    if ((result == 1 || result == 2) && dispatch) {
        m_dispatchTable.add(key);
        dispatchWaits();
    }
    return result;
}

bool CCanLib::rxWrite(const CCanRxMessage &msg)
{
    CLocker lock(this);
    const quint64 key = replyKey(msg);
    Object::CObject *object = key == 0 ? nullptr : m_objectList.at(key);
    if (!object)
        return true;
    // The answer is the oldest write's; one taken is what the device holds now.
    const QVariant written =
        object->m_writesInFlight.isEmpty() ? QVariant() : object->m_writesInFlight.takeFirst();
    if (!(msg.data[0] & 0x80)) {
        if (written.isValid())
            object->m_deviceValue = written;
        return true;
    }
    // Every refusal is reported, whatever error a read of the object answered before. A write
    // still waiting to go out decides by its own answer. The answers to the other pieces of a
    // write in pieces whose refusal was reported come with no write of their own: they are the
    // same refusal.
    if (!written.isValid() && object->m_piecesRefused)
        return true;
    object->clearLastError();
    if (object->processRx(msg) == Object::CObject::NewError) {
        object->m_piecesRefused = object->m_writeInPieces;
        object->m_writeRefused = object->m_lastError;
        object->m_errorPending = false;
        object->m_forceReport = true;
        object->clearLastError();
        m_dispatchTable.add(key);
        dispatchWaits();
    }
    return true;
}

bool CCanLib::rxCanProcedure(const CCanRxMessage &)
{
    return true;
}

// --- dispatch (main thread) ---

void CCanLib::txSendBlock(int &count)
{
    for (int i = 0; i < m_maxTxPerDispatch; ++i) {
        CLocker lock(this);
        TxState state = TxDone;
        IfcChannel channel = IfcChannelNone;
        m_interfaceList.txSend(state, channel);
        if (state != TxDone)
            break;
        ++count;
    }
}

void CCanLib::dispatchRx()
{
    // The main loop does not wait for the worker's reads and poll turns: a tick that finds the
    // mutex held passes, and the next one takes what waits; only a run of passed ticks waits.
    CLocker lock(this, CLocker::Try);
    if (!lock.held()) {
        if (++m_passedTicks < MaxPassedTicks)
            return;
        lock.relock();
    }
    m_passedTicks = 0;
    int sent = 0;
    txSendBlock(sent);
    const qint64 started = CClock::now();
    const auto more = [&](int items) {
        return items < ItemsPerTick && (items == 0 || CClock::now() - started < TickBudgetMs);
    };
    int items = 0;
    // A tick with no frame waiting makes no message (each one reads the time of day).
    if (!m_rxBuffer.isEmpty()) {
        CCanRxMessage msg;
        while (more(items) && m_rxBuffer.front(msg)) {
            dispatchCanMessage(msg);
            m_rxBuffer.pop();
            ++items;
        }
    }
    while (more(items) && !m_dispatchTable.isEmpty()) {
        dispatchObject(m_dispatchTable.next());
        ++items;
    }
    // Nothing waits: the tick rests until the next frame, key or frame to send wakes it. Every
    // addition takes the mutex held here, so none slips between this look and the stop.
    if (m_rxBuffer.isEmpty() && m_dispatchTable.isEmpty() && m_interfaceList.txCountOpen() == 0) {
        if (m_dispatchTimer)
            m_dispatchTimer->stop();
        m_dispatchResting = true;
    }
}

void CCanLib::addDispatchKey(quint64 key)
{
    CLocker lock(this);
    m_dispatchTable.add(key);
    dispatchWaits();
}

bool CCanLib::dispatchCanMessage(const CCanRxMessage &msg)
{
    switch (msg.canId.messageClass()) {
    case 3:
        return dispatchStreaming(msg);
    case 2:
        break;
    default:
        return false;
    }
    switch (accessKind(msg)) {
    case 0:
        return dispatchCommand(msg);
    case 1: {
        const int result = rxRead(msg, false);
        if (result == 3 || result == 4)
            return true;
        CLocker lock(this);
        const quint64 key = replyKey(msg);
        if (key == 0 || !m_objectList.at(key))
            return false;
        return dispatchObject(key);
    }
    case 2:
        return dispatchWrite(msg);
    default:
        return dispatchCanProcedure(msg);
    }
}

bool CCanLib::dispatchCommand(const CCanRxMessage &msg)
{
    const int group = (msg.data[0] >> 4) & 0x7;
    if (group == 7 && msg.length >= 5)
        dispatchStreamIdent(msg);
    else if (group == 5)
        dispatchLoginlevelResponse(msg);
    else if (group == 0 && msg.length >= 3)
        dispatchIdent(msg);
    return true;
}

bool CCanLib::dispatchIdent(const CCanRxMessage &msg)
{
    CLocker lock(this);
    const CCanDeviceAddress address(msg.canId, quint8(msg.ifcChannel));
    m_deviceList.rxMessage(m_deviceList.deviceId(address.key()), msg);
    if (msg.length == 8 && msg.data[0] == 0) {
        m_deviceList.rxIdentMessage(CanDevice::IdentNormal, msg);
        return true;
    }
    return false;
}

bool CCanLib::dispatchLoginlevelResponse(const CCanRxMessage &msg)
{
    if (msg.length != 0) {
        CLocker lock(this);
        m_deviceList.processLoginlevelResponse(msg);
    }
    return true;
}

bool CCanLib::dispatchStreaming(const CCanRxMessage &msg)
{
    switch (msg.data[0] >> 4) {
    case 3:
        return dispatchStreamData(msg);
    case 9:
        return dispatchStreamResponse(msg);
    case 7:
        if (msg.length >= 5)
            return dispatchStreamIdent(msg);
        return true;
    default:
        return true;
    }
}

bool CCanLib::dispatchStreamData(const CCanRxMessage &msg)
{
    if (msg.length == 0)
        return false;
    CLocker lock(this);
    return m_deviceList.processStreamData(msg) != 0;
}

bool CCanLib::dispatchStreamResponse(const CCanRxMessage &msg)
{
    if (msg.length == 0)
        return false;
    CLocker lock(this);
    return m_deviceList.processStreamResponse(msg) == 0;
}

bool CCanLib::dispatchStreamIdent(const CCanRxMessage &msg)
{
    if ((msg.data[0] >> 4) != 7 || msg.length < 5)
        return false;
    CLocker lock(this);
    m_deviceList.rxIdentMessage(CanDevice::IdentStream, msg);
    return true;
}

bool CCanLib::dispatchWrite(const CCanRxMessage &)
{
    return true;
}

bool CCanLib::dispatchCanProcedure(const CCanRxMessage &)
{
    return true;
}

bool CCanLib::dispatchObject(quint64 key)
{
    CLocker lock(this);
    Object::CObject *object = m_objectList.at(key);
    if (!object)
        return false;
    const bool error = object->m_errorPending;
    const bool value = object->m_newValuePending;
    const int refused = object->m_writeRefused;
    object->m_writeRefused = 0;
    if (error)
        objectReceivedError(key);
    if (refused != 0)
        emit objectWriteRefused(key, refused);
    if (value)
        objectReceivedNewValue(key);
    if ((object = m_objectList.at(key))) {
        object->m_errorPending = false;
        object->m_newValuePending = false;
    }
    return true;
}

void CCanLib::onMessageSent(qulonglong messageKey, ushort canId, IfcChannel ifcChannel,
                            uchar adminByte)
{
    const CCanDeviceAddress device { CoreLib::DataTypes::CCanId(canId), quint8(ifcChannel) };
    const quint64 key = quint64(device.key()) << 32 | (messageKey & 0xFFFFFFFFULL);
    CLocker lock(this);
    if (Object::CObject *object = m_objectList.at(key)) {
        const bool writing = !object->m_pendingTx.isEmpty();
        object->onMessageSent(messageKey, adminByte);
        // A polled object whose write has gone out whole is due again, from the write on.
        if (writing && object->m_pendingTx.isEmpty() && object->isPolled())
            wakeWorker();
    }
}

// --- dispatch table ---

void CCanLib::CDispatchTable::add(quint64 key)
{
    if (m_successors.contains(key))
        return;
    if (m_last != 0)
        m_successors[m_last] = key;
    m_successors.insert(key, 0);
    m_last = key;
}

quint64 CCanLib::CDispatchTable::next()
{
    if (m_successors.isEmpty()) {
        const quint64 old = m_cursor;
        m_cursor = 0;
        return old;
    }
    if (m_cursor != 0) {
        const quint64 key = m_cursor;
        auto it = m_successors.find(key);
        if (it == m_successors.end()) {
            m_cursor = 0;
            return key;
        }
        m_cursor = it.value();
        m_successors.erase(it);
        return key;
    }
    // Start at the head of the arrival chain: the key no pending key names as successor.
    QSet<quint64> followers;
    for (auto at = m_successors.cbegin(); at != m_successors.cend(); ++at)
        followers.insert(at.value());
    auto it = m_successors.begin();
    while (std::next(it) != m_successors.end() && followers.contains(it.key()))
        ++it;
    const quint64 key = it.key();
    m_cursor = it.value();
    m_successors.erase(it);
    return key;
}

void CCanLib::CDispatchTable::remove(quint64 key)
{
    if (key == m_cursor && key != 0) {
        next();
        return;
    }
    m_successors.remove(key);
}

} // namespace quorvel::RemLib::CanLib
