// List forms of the device commands, the replies and the id-change broadcasts.
#include "CCanDeviceList.h"

#include "Driver/CDriver.h"

namespace quorvel::RemLib::CanLib::CanDevice {

using namespace Driver;
using Carnit::CCanRxMessage;
using Carnit::CCanTxMessage;
using Option = CCreateCommandMessageOption;

bool CCanDeviceList::listCommand(DeviceUniqueId id, const Option &option,
                                 Carnit::MsgReplacement replacement, quint32 holdOffMs)
{
    CCanDevice *dev = device(id);
    if (!dev)
        return false;
    CCanTxMessage message(holdOffMs, Carnit::MsgPriorityUrgent, replacement, 0);
    if (!dev->buildCommand(option, message))
        return false;
    dev->txPush(message);
    return true;
}

bool CCanDeviceList::clockRequest(DeviceUniqueId id)
{
    return listCommand(id, Option(Option::ClockRequest));
}

bool CCanDeviceList::setClock(DeviceUniqueId id, const QDateTime &dateTime)
{
    return listCommand(id, CCreateCommandMessageOptionSetClock(&dateTime));
}

bool CCanDeviceList::loginlevelRequest(DeviceUniqueId id)
{
    return listCommand(id, Option(Option::LoginlevelRequest));
}

bool CCanDeviceList::setLoginlevel(DeviceUniqueId id, quint8 level)
{
    return listCommand(id, CCreateCommandMessageOptionSetLoginlevel(level));
}

bool CCanDeviceList::setAlarmLevel(DeviceUniqueId id, AlarmLevel level)
{
    return listCommand(id, CCreateCommandMessageOptionSetAlarmlevel(level));
}

bool CCanDeviceList::reset(DeviceUniqueId id, quint32 holdOffMs)
{
    CCanDevice *dev = device(id);
    if (!dev)
        return false;
    // Both frames are built before either is sent.
    CCanTxMessage login(0, Carnit::MsgPriorityUrgent, Carnit::MsgQueueBehind, 0);
    CCanTxMessage reset(holdOffMs, Carnit::MsgPriorityUrgent, Carnit::MsgQueueBehind, 0);
    if (!dev->buildCommand(CCreateCommandMessageOptionSetLoginlevel(4), login) ||
        !dev->buildCommand(Option(Option::ResetDevice), reset))
        return false;
    dev->txPush(login);
    dev->txPush(reset);
    return true;
}

bool CCanDeviceList::resetObject(DeviceUniqueId id, AmpResets flags, AmpResets subSelection,
                                 bool sendSubSelection, quint32 holdOffMs)
{
    if (int(flags) == AmpResetAll)
        return reset(id, 0);
    return listCommand(
        id, CCreateCommandMessageOptionResetObject(flags, subSelection, sendSubSelection),
        Carnit::MsgQueueBehind, holdOffMs);
}

bool CCanDeviceList::wink(DeviceUniqueId id, bool buzzer, quint8 seconds)
{
    return listCommand(id, CCreateCommandMessageOptionWink(buzzer, seconds));
}

bool CCanDeviceList::presetLoad(DeviceUniqueId id, PresetNumbers number)
{
    if (!listCommand(id, CCreateCommandMessageOptionPresetLoad(number), Carnit::MsgReplace))
        return false;
    listCommand(id, Option(Option::PresetReadCurrentNumber), Carnit::MsgQueueBehind, 400);
    return true;
}

bool CCanDeviceList::presetLoadWithBackup(DeviceUniqueId id, PresetNumbers number,
                                          PresetNumbers backup)
{
    if (!listCommand(id, CCreateCommandMessageOptionPresetLoadWithBackup(number, backup)))
        return false;
    listCommand(id, Option(Option::PresetReadCurrentNumber), Carnit::MsgQueueBehind, 400);
    return true;
}

bool CCanDeviceList::presetSave(DeviceUniqueId id, PresetNumbers number)
{
    return listCommand(id, CCreateCommandMessageOptionPresetSave(number));
}

bool CCanDeviceList::presetClear(DeviceUniqueId id, PresetNumbers number)
{
    return listCommand(id, CCreateCommandMessageOptionPresetClear(number));
}

bool CCanDeviceList::presetReadCurrentNumber(DeviceUniqueId id)
{
    return listCommand(id, Option(Option::PresetReadCurrentNumber));
}

bool CCanDeviceList::setId(DeviceUniqueId id, const CoreLib::DataTypes::CCanId &newId)
{
    CCanDevice *dev = device(id);
    return dev && dev->setId(newId, dev->m_ident.m_random1, dev->m_ident.m_random2);
}

bool CCanDeviceList::broadcastSetId(const Option &option)
{
    QList<CCanTxMessage> frames;
    for (quint8 deviceClass = 0; deviceClass < 8; ++deviceClass) {
        CCanTxMessage message(0, Carnit::MsgPriorityUrgent, Carnit::MsgQueueBehind, 0);
        if (!CDriver::createCommandMessage(CCanDeviceAddress(deviceClass, 0, Carnit::IfcChannelAll),
                                           &option, message))
            return false;
        frames.append(message);
    }
    for (CCanDevice *dev : qAsConst(m_devices)) {
        for (const CCanTxMessage &frame : qAsConst(frames))
            dev->txPush(frame);
    }
    return true;
}

bool CCanDeviceList::setId(const CoreLib::DataTypes::CCanId &newId, quint8 random1, quint8 random2)
{
    return broadcastSetId(CCreateCommandMessageOptionSetIdByRandom(newId, random1, random2));
}

bool CCanDeviceList::setId(const CoreLib::DataTypes::CCanId &newId, const QString &serial)
{
    return broadcastSetId(CCreateCommandMessageOptionSetIdBySerialnumber(
        newId, serial.left(5).rightJustified(5, QLatin1Char('0'))));
}

void CCanDeviceList::txPush(DeviceUniqueId id, const CCanTxMessage &message)
{
    if (CCanDevice *dev = device(id))
        dev->txPush(message);
}

void CCanDeviceList::txPush(const CCanTxMessage &message)
{
    for (CCanDevice *dev : qAsConst(m_devices))
        dev->txPush(message);
}

bool CCanDeviceList::processLoginlevelResponse(const CCanRxMessage &msg)
{
    CCanDevice *dev = find(CCanDeviceAddress(msg.canId, quint8(msg.ifcChannel)));
    return dev && dev->processLoginlevelResponse(msg);
}

int CCanDeviceList::processStreamData(const CCanRxMessage &msg)
{
    CCanDevice *dev = find(CCanDeviceAddress(msg.canId, quint8(msg.ifcChannel)));
    return dev ? dev->processStreamData(msg) : 3;
}

int CCanDeviceList::processStreamResponse(const CCanRxMessage &msg)
{
    CCanDevice *dev = find(CCanDeviceAddress(msg.canId, quint8(msg.ifcChannel)));
    return dev ? dev->processStreamResponse(msg) : int(CanStream::UnknownDevice);
}

int CCanDeviceList::tag(bool on, unsigned char value, TagTarget target, bool noSend)
{
    int count = 0;
    for (CCanDevice *dev : qAsConst(m_devices))
        count += dev->tag(on, value, target, noSend) < 2 ? 1 : 0;
    return count;
}

int CCanDeviceList::tag(DeviceUniqueId id, bool on, unsigned char value, TagTarget target,
                        bool noSend)
{
    if (id == 0)
        return tag(on, value, target, noSend);
    CCanDevice *dev = device(id);
    if (!dev)
        return 1;
    return dev->tag(on, value, target, noSend) < 2 ? 1 : 0;
}

} // namespace quorvel::RemLib::CanLib::CanDevice
