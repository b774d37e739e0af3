// Device properties over CAN: writes, polling and received values of the CAN library.
#include "CCanLib.h"

#include "Driver/CDriver.h"
#include "Speaker/CSpeaker.h"

#include "CClock.h"
#include "CObjectDef.h"
#include "CRemoteDriver.h"

#include <QLoggingCategory>

namespace quorvel::RemLib::CanLib {

using namespace Carnit;
using CanDevice::CCanDeviceAddress;
using CoreLib::DataTypes::CDeviceGuid;
using RemoteDriver::CObjectDef;
using RemoteDriver::DeviceChannel;
using Speaker::CSpeakerAddress;

namespace {
constexpr int RemGeneralError = -32801;
constexpr int RemNotFound = -32805;
constexpr int RemPropertyUndefined = -32963;
constexpr quint16 FlagNoRequest = 0x2000;
constexpr quint32 MaxPollsPerTurn = 100;
constexpr RemoteDriver::ObjectDefMasks ReceiveColumns(RemoteDriver::ObjectDefFormat
                                                      | RemoteDriver::ObjectDefFlags
                                                      | RemoteDriver::ObjectDefObjectType);
constexpr RemoteDriver::ObjectDefMasks PollColumns(RemoteDriver::ObjectDefObjectNumber
                                                   | RemoteDriver::ObjectDefMaxChannel
                                                   | RemoteDriver::ObjectDefMaxRecord
                                                   | RemoteDriver::ObjectDefFlags
                                                   | RemoteDriver::ObjectDefLength
                                                   | RemoteDriver::ObjectDefCanPollParameter);

quint8 objectChannel(quint16 objectNumber)
{
    return quint8((objectNumber >> 13) & 0x7);
}

CObjectDef definitionWith(RemoteDriver::ObjectDefMasks mask)
{
    CObjectDef def;
    def.m_mask = mask;
    return def;
}

CCanTxMessage frameTemplate(MsgPriority priority, MsgReplacement replacement)
{
    CCanTxMessage templ;
    templ.priority = priority;
    templ.replacement = replacement;
    return templ;
}
} // namespace

quint16 CCanLib::speakerIdOrZero(quint32 deviceKey, quint8 channel) const
{
    const Speaker::CSpeaker *speaker =
        m_speakerList.at(CSpeakerAddress(deviceKey, DeviceChannel(channel)).key());
    return speaker ? speaker->m_speakerId : 0;
}

quint16 CCanLib::speakerIdFor(quint32 deviceKey, quint8 channel) const
{
    const quint16 id = speakerIdOrZero(deviceKey, channel == 0 ? 1 : channel);
    return id == 0 ? 1 : id;
}

int CCanLib::objectSetValue(const Object::CObjectAddress &address, const CDeviceGuid &guid,
                            const QVariant &value, MsgReplacement replacement)
{
    if (!m_remoteDriver)
        return RemGeneralError;
    CCanTxMessage templ = frameTemplate(MsgPriorityUrgent, replacement);
    CLocker lock(this);
    const quint32 deviceKey = address.deviceKey();
    const quint8 channel = objectChannel(address.objectNumber());
    CObjectDef def = definitionWith(RemoteDriver::ObjectDefAll);
    int result = m_remoteDriver->object(guid, speakerIdFor(deviceKey, channel),
                                        address.objectNumber(), def);
    // The driver reports a missing definition as "not found" or as a general error.
    if (result != 0)
        return result == RemNotFound || result == RemGeneralError ? RemPropertyUndefined : result;
    templ.holdOffMs = quint32(qMax<qint16>(def.m_canSetParameter, 0));
    QVector<CCanTxMessage> frames;
    result = m_driver->fillSetValue(CSpeakerAddress(deviceKey, DeviceChannel(channel)), def, value,
                                    frames, address.record(), templ);
    if (result != 0)
        return result;
    const CanDevice::DeviceUniqueId id = m_deviceList.deviceId(deviceKey);
    const bool send = m_deviceList.deviceCommunication(id) == 2 && !(def.m_flags & FlagNoRequest);
    if (Object::CObject *object = m_objectList.at(address.m_key)) {
        object->m_setValue = value;
        object->m_pendingTx = frames;
        object->m_writeInPieces = frames.size() > 1;
        object->m_piecesRefused = false;
        if (object->isPolled())
            object->m_polling->m_ignoreReplies = 1;
        object->m_value = value;
    }
    if (CCanDeviceAddress(deviceKey).ifcChannel() != 253 && send)
        pushBackwards(frames, deviceKey);
    return 0;
}

int CCanLib::deviceSetValue(const QString &name, const CDeviceGuid &guid,
                            const CCanDeviceAddress &address, DeviceChannel channel,
                            ushort speakerId, ushort record, const QVariant &value,
                            MsgReplacement replacement)
{
    if (!m_remoteDriver)
        return -32801;
    CCanTxMessage templ = frameTemplate(MsgPriorityUrgent, replacement);
    CObjectDef def = definitionWith(RemoteDriver::ObjectDefAll);
    int result = m_remoteDriver->object(guid, speakerId, name, def);
    if (result != 0)
        return result;
    templ.holdOffMs = quint32(qMax<qint16>(def.m_canSetParameter, 0));
    QVector<CCanTxMessage> frames;
    result = m_driver->fillSetValue(CSpeakerAddress(address, channel), def, value, frames, record,
                                    templ);
    if (result != 0)
        return result;
    const quint16 number = quint16((def.m_objectNumber & 0x1FFF) | ((int(channel) & 0x7) << 13));
    const Object::CObjectAddress key(address.key(), number, record);
    {
        CLocker lock(this);
        if (Object::CObject *object = m_objectList.at(key.m_key)) {
            object->m_setValue = value;
            object->m_pendingTx = frames;
            object->m_writeInPieces = frames.size() > 1;
            object->m_piecesRefused = false;
            if (object->isPolled())
                object->m_polling->m_ignoreReplies = 1;
        }
    }
    {
        CLocker lock(this);
        if (m_deviceList.deviceCommunication(m_deviceList.deviceId(address.key())) == 2)
            pushBackwards(frames, address.key());
    }
    return 0;
}

int CCanLib::activatePolling(const Object::CObjectAddress &address,
                             Object::CObject::PollingMode mode)
{
    CLocker lock(this);
    Object::CObject *object = m_objectList.at(address.m_key);
    if (mode != Object::CObject::PollOnce && mode != Object::CObject::PollCyclic)
        return object ? object->activatePolling(nullptr, mode, 0) : 4;
    const quint32 deviceKey = address.deviceKey();
    const CDeviceGuid guid = m_deviceList.driverGuid(m_deviceList.deviceId(deviceKey));
    if (guid.isNull() || !m_remoteDriver)
        return 4;
    const quint8 channel = objectChannel(address.objectNumber());
    // Only the members the request frame and the poll interval are made of.
    CObjectDef def = definitionWith(PollColumns);
    if (m_remoteDriver->object(guid, speakerIdFor(deviceKey, channel), address.objectNumber(), def)
        != 0)
        return 4;
    QVector<CCanTxMessage> request;
    if (m_driver->createRequestMessage(CSpeakerAddress(deviceKey, DeviceChannel(channel)), def,
                                       request, address.record(),
                                       frameTemplate(MsgPriorityNormal, MsgReplace))
            != 0
        || request.isEmpty())
        return 4;
    if (!object)
        return 4;
    const int result = object->activatePolling(&request.first(), mode,
                                               ushort(qMax<qint16>(def.m_canPollParameter, 0)));
    // A newly polled object is due at once.
    wakeWorker();
    return result;
}

// The objects a turn may take: the polls per turn for each turn of CObject::kPollTurnMs that it
// stands for since the last one (the worker sleeps between turns), at most MaxPollsPerTurn.
quint32 CCanLib::pollTurnRoom(qint64 now) const
{
    const quint32 perTurn = qMin<quint32>(quint8(Object::CObjectList::m_noPollsPerTurn), MaxPollsPerTurn);
    const qint64 turns = m_lastPollTurnMs < 0 ? 1 : qMax<qint64>(1, (now - m_lastPollTurnMs) / Object::CObject::kPollTurnMs);
    return quint32(qMin<qint64>(qint64(perTurn) * turns, MaxPollsPerTurn));
}

void CCanLib::processObjectPoll()
{
    quint64 keys[MaxPollsPerTurn];
    const qint64 now = CClock::now();
    quint32 count = pollTurnRoom(now);
    const quint32 room = count;
    CLocker lock(this);
    m_objectList.pollNow(keys, count);
    m_lastPollTurnMs = now;
    m_pollTurnFull = count > 0 && count == room;
    for (quint32 i = 0; i < count; ++i) {
        const Object::CObjectAddress address(keys[i]);
        const quint32 deviceKey = address.deviceKey();
        if (m_deviceList.deviceCommunication(m_deviceList.deviceId(deviceKey)) != 2)
            continue;
        Object::CObject *object = m_objectList.at(keys[i]);
        if (!object)
            continue;
        TxState state = TxDone;
        m_interfaceList.txPush(IfcChannel(CCanDeviceAddress(deviceKey).ifcChannel()),
                               object->readMessage(), state, true);
        object->polled();
    }
}

void CCanLib::objectReceivedNewValue(qulonglong key)
{
    const Object::CObjectAddress address(key);
    bool announce = false;
    {
        CLocker lock(this);
        Object::CObject *object = m_objectList.at(key);
        const CanDevice::DeviceUniqueId id = m_deviceList.deviceId(address.deviceKey());
        if (!object || id == 0 || !m_remoteDriver)
            return;
        const CDeviceGuid guid = m_deviceList.driverGuid(id);
        CObjectDef def = definitionWith(ReceiveColumns);
        const quint8 channel = objectChannel(address.objectNumber());
        if (m_remoteDriver->object(guid, speakerIdFor(address.deviceKey(), channel),
                                   address.objectNumber(), def)
            != 0)
            return;
        QVariant value;
        unsigned short record = 0;
        if (m_driver->parseCanRxMessage(object->m_lastFrames, value, record, def) != 0)
            return;
        if (record != address.record()) {
            qWarning("Wrong recordnumber %d", int(record));
            return;
        }
        m_remoteDriver->deviceToReal(def, value);
        const bool changed = object->m_value != value;
        object->m_value = value;
        object->m_deviceValue = value;
        announce = changed || object->m_rxCount == 1 || object->m_forceReport;
        if (announce)
            object->m_forceReport = false;
    }
    if (announce)
        emit receivedNewValue(key);
}

void CCanLib::objectReceivedError(qulonglong key)
{
    emit receivedObjectError(key);
}

int CCanLib::adjustValue(const QString &name, CCanDeviceAddress address, DeviceChannel channel,
                         const CDeviceGuid &guid, QVariant &value)
{
    quint16 speakerId = 0;
    {
        CLocker lock(this);
        speakerId = speakerIdOrZero(address.key(), quint8(channel));
    }
    return adjustValue(name, guid, speakerId, value);
}

int CCanLib::adjustValue(const QString &name, const CDeviceGuid &guid, ushort speakerId,
                         QVariant &value)
{
    if (!m_remoteDriver)
        return 6;
    CObjectDef def = definitionWith(RemoteDriver::ObjectDefAll);
    if (m_remoteDriver->object(guid, speakerId, name, def) != 0)
        return 6;
    return int(m_remoteDriver->validateValue(value, def, true));
}

bool CCanLib::objectCreateAddress(Object::CObjectAddress &address, QString name,
                                  const CanDevice::CCanDevice &device, ushort speakerId,
                                  DeviceChannel, ushort record)
{
    if (!m_remoteDriver)
        return false;
    CObjectDef def = definitionWith(RemoteDriver::ObjectDefObjectNumber);
    if (m_remoteDriver->object(device.driverGuid(), speakerId, name, def) != 0)
        return false;
    address = Object::CObjectAddress(device.address().key(), def.m_objectNumber, record);
    return true;
}

} // namespace quorvel::RemLib::CanLib
