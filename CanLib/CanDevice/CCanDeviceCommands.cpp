// Device forms of the commands, the replies and tagging.
#include "CCanDevice.h"

#include "CanStream/CStreamMsgOptionTag.h"
#include "Driver/CDriver.h"

namespace quorvel::RemLib::CanLib::CanDevice {

using namespace Driver;
using Carnit::CCanRxMessage;
using Carnit::CCanTxMessage;

bool CCanDevice::buildCommand(const CCreateCommandMessageOption &option,
                              CCanTxMessage &message) const
{
    return CDriver::createCommandMessage(m_address, &option, message);
}

void CCanDevice::txPush(const CCanTxMessage &message)
{
    if (m_communication > 1)
        emit writeCan(message, m_address);
}

bool CCanDevice::command(const CCreateCommandMessageOption &option)
{
    CCanTxMessage message(0, Carnit::MsgPriorityUrgent, Carnit::MsgReplace, 0, 0, false);
    if (!buildCommand(option, message))
        return false;
    txPush(message);
    return true;
}

bool CCanDevice::clockRequest()
{
    return command(CCreateCommandMessageOption(CCreateCommandMessageOption::ClockRequest));
}

bool CCanDevice::setClock(const QDateTime &dateTime)
{
    return command(CCreateCommandMessageOptionSetClock(&dateTime));
}

bool CCanDevice::loginlevelRequest()
{
    return command(CCreateCommandMessageOption(CCreateCommandMessageOption::LoginlevelRequest));
}

bool CCanDevice::setLoginlevel(quint8 level)
{
    if (!command(CCreateCommandMessageOptionSetLoginlevel(level)))
        return false;
    m_loginLevel = level;
    return true;
}

bool CCanDevice::setAlarmlevel(AlarmLevel level)
{
    return command(CCreateCommandMessageOptionSetAlarmlevel(level));
}

bool CCanDevice::reset()
{
    return command(CCreateCommandMessageOption(CCreateCommandMessageOption::ResetDevice));
}

bool CCanDevice::resetObject(AmpResets flags, AmpResets subSelection, bool sendSubSelection)
{
    return command(CCreateCommandMessageOptionResetObject(flags, subSelection, sendSubSelection));
}

bool CCanDevice::wink(bool buzzer, quint8 seconds)
{
    return command(CCreateCommandMessageOptionWink(buzzer, seconds));
}

bool CCanDevice::presetLoad(PresetNumbers number)
{
    return command(CCreateCommandMessageOptionPresetLoad(number));
}

bool CCanDevice::presetLoadWithBackup(PresetNumbers number, PresetNumbers backup)
{
    return command(CCreateCommandMessageOptionPresetLoadWithBackup(number, backup));
}

bool CCanDevice::presetSave(PresetNumbers number)
{
    return command(CCreateCommandMessageOptionPresetSave(number));
}

bool CCanDevice::presetClear(PresetNumbers number)
{
    return command(CCreateCommandMessageOptionPresetClear(number));
}

bool CCanDevice::presetReadCurrentNumber()
{
    return command(
        CCreateCommandMessageOption(CCreateCommandMessageOption::PresetReadCurrentNumber));
}

bool CCanDevice::setId(const CoreLib::DataTypes::CCanId &newId, quint8 random1, quint8 random2)
{
    return command(CCreateCommandMessageOptionSetIdByRandom(newId, random1, random2));
}

bool CCanDevice::setId(const CoreLib::DataTypes::CCanId &newId, const QString &serial)
{
    return command(CCreateCommandMessageOptionSetIdBySerialnumber(
        newId, serial.left(5).rightJustified(5, QLatin1Char('0'))));
}

bool CCanDevice::processLoginlevelResponse(const CCanRxMessage &message)
{
    if (message.length != 2)
        return false;
    m_loginLevel = message.data[1];
    emit loginlevelAcknowledged(m_deviceId, m_loginLevel);
    return true;
}

int CCanDevice::processStreamData(const CCanRxMessage &message)
{
    if (!m_streaming)
        return 1;
    if (message.data[0] != 0x30)
        return 4;
    CanStream::CStreamData &data = m_streaming->m_streamData;
    for (int i = 1; i < message.length; ++i) {
        if (quint32(data.m_data.size()) >= data.m_size)
            return 2;
        data.m_data.append(char(message.data[i]));
        data.m_checksum = quint16(data.m_checksum + message.data[i]);
    }
    return 0;
}

int CCanDevice::processStreamResponse(const CCanRxMessage &message)
{
    if (!m_streaming)
        return CanStream::NotStreaming;
    if (message.data[0] != 0x90) {
        m_streaming->m_error = CanStream::InvalidCanMessage;
        return CanStream::InvalidCanMessage;
    }
    m_streaming->m_acknowledged = true;
    int status = qint16(quint16(message.data[1] << 8 | message.data[2]));
    if (status == 0 && message.length >= 5) {
        const quint16 deviceSum = quint16(message.data[3] << 8 | message.data[4]);
        if (deviceSum != m_streaming->m_streamData.m_checksum)
            status = CanStream::ChecksumError;
    }
    m_streaming->m_error = CanStream::StreamingError(status);
    emit streamAcknowledged(m_deviceId, m_streaming->m_error);
    return status;
}

int CCanDevice::tag(bool on, quint8 value, TagTarget target, bool noSend)
{
    if (target != TagAll) {
        if (!m_hasStreamIdent)
            return 3;
        if (m_streamIdent.m_hardwareType != value)
            return 4;
    }
    const qint32 old = m_streaming ? m_streaming->m_tagState : 0;
    const int answer = (old != 0) != on ? 0 : 1;
    QVector<CCanTxMessage> frames;
    CanStream::CStreamMsgOptionTag option(on);
    if (!CDriver::createStreamingMessage(m_address, &option, frames))
        return 5;
    if (!noSend) {
        for (const CCanTxMessage &frame : qAsConst(frames))
            emit writeCan(frame, m_address);
    }
    if (m_streaming)
        m_streaming->m_tagState = on ? 1 : 0;
    return answer;
}

} // namespace quorvel::RemLib::CanLib::CanDevice
