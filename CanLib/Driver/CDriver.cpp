// Device command frames, definition lookups and the checksum windows.
#include "CDriver.h"

#include "CanDevice/CCanDevice.h"

#include "CError.h"
#include "CRemoteDriver.h"

#include <QtDebug>

namespace quorvel::RemLib::CanLib::Driver {

using Option = CCreateCommandMessageOption;

CDriver::CDriver(RemoteDriver::CRemoteDriver *remoteDriver, QObject *parent)
    : QObject(parent)
    , m_remoteDriver(remoteDriver)
{ }

CDriver::~CDriver() = default;

namespace {

// Writes the bytes after the fixed ones; returns the frame length, or -1.
using FillFn = int (*)(const Option &option, unsigned char *bytes);

struct CommandRow
{
    Option::CommandType type;
    unsigned char prefix[3];
    int prefixLength;
    // Length without a fill function.
    int length;
    // -1 keeps the caller's hold-off.
    int holdOffMs;
    // Message class of the identifier.
    int messageClass;
    FillFn fill;
};

int fillClock(const Option &option, unsigned char *b)
{
    const QDateTime &dt =
        static_cast<const CCreateCommandMessageOptionSetClock &>(option).m_dateTime;
    const QDate date = dt.date();
    const QTime time = dt.time();
    b[2] = quint8(date.day());
    b[3] = quint8(date.month());
    b[4] = quint8((date.year() - 1900) & 0xFF);
    b[5] = quint8(time.hour());
    b[6] = quint8(time.minute());
    b[7] = quint8(time.second());
    return 8;
}

int fillLoginlevel(const Option &option, unsigned char *b)
{
    b[1] = static_cast<const CCreateCommandMessageOptionSetLoginlevel &>(option).m_level;
    return 2;
}

int fillResetObject(const Option &option, unsigned char *b)
{
    const auto &reset = static_cast<const CCreateCommandMessageOptionResetObject &>(option);
    b[3] = quint8(int(reset.m_flags));
    if (!reset.m_sendSubSelection)
        return 4;
    b[4] = quint8(int(reset.m_subSelection));
    return 5;
}

int fillWink(const Option &option, unsigned char *b)
{
    const auto &wink = static_cast<const CCreateCommandMessageOptionWink &>(option);
    b[1] = quint8((wink.m_seconds & 0x3F) | (wink.m_buzzer ? 0x80 : 0));
    return 2;
}

int fillPreset(const Option &option, unsigned char *b)
{
    b[3] = quint8(static_cast<const CCreateCommandMessageOptionPreset &>(option).m_number);
    return 4;
}

int fillPresetWithBackup(const Option &option, unsigned char *b)
{
    const auto &preset =
        static_cast<const CCreateCommandMessageOptionPresetLoadWithBackup &>(option);
    b[3] = quint8(preset.m_number);
    b[4] = quint8(preset.m_backup);
    return 5;
}

int fillIdByRandom(const Option &option, unsigned char *b)
{
    const auto &set = static_cast<const CCreateCommandMessageOptionSetIdByRandom &>(option);
    b[1] = set.m_newId.subnet();
    b[2] = set.m_newId.device();
    b[3] = set.m_random1;
    b[4] = set.m_random2;
    return 5;
}

int fillIdBySerial(const Option &option, unsigned char *b)
{
    const auto &set = static_cast<const CCreateCommandMessageOptionSetIdBySerialnumber &>(option);
    // Shorter serial numbers are right-justified with '0', as the callers do.
    const QString serial = set.m_serial.rightJustified(5, QLatin1Char('0')).right(5);
    b[1] = set.m_newId.subnet();
    b[2] = set.m_newId.device();
    for (int i = 0; i < 5; ++i) {
        const ushort code = serial.at(i).unicode();
        b[3 + i] = code > 255 ? 0 : quint8(code);
    }
    return 8;
}

int fillAlarmlevel(const Option &option, unsigned char *b)
{
    b[2] = quint8(static_cast<const CCreateCommandMessageOptionSetAlarmlevel &>(option).m_level);
    return 3;
}

const CommandRow g_commands[] = {
    { Option::IdentRequest, { 0x00, 0x01 }, 2, 2, -1, 0, nullptr },
    { Option::ClockRequest, { 0x60, 0x03 }, 2, 2, -1, 0, nullptr },
    { Option::SetClock, { 0x60, 0x03 }, 2, 8, -1, 0, fillClock },
    { Option::LoginlevelRequest, { 0x50 }, 1, 1, -1, 0, nullptr },
    { Option::SetLoginlevel, { 0x50 }, 1, 2, -1, 0, fillLoginlevel },
    { Option::ResetDevice, { 0x60, 0xFF, 0xFF }, 3, 3, -1, 0, nullptr },
    { Option::ResetObject, { 0x60, 0xFF, 0xFF }, 3, 4, -1, 0, fillResetObject },
    { Option::Wink, { 0x20 }, 1, 2, -1, 0, fillWink },
    { Option::PresetLoad, { 0x60, 0x02, 0x01 }, 3, 4, 750, 0, fillPreset },
    { Option::PresetLoadWithBackup, { 0x60, 0x02, 0x03 }, 3, 5, 750, 0, fillPresetWithBackup },
    { Option::PresetSave, { 0x60, 0x02, 0x02 }, 3, 4, 750, 0, fillPreset },
    { Option::PresetClear, { 0x60, 0x02, 0x04 }, 3, 4, 750, 0, fillPreset },
    { Option::PresetReadCurrentNumber, { 0x60, 0x02 }, 2, 2, -1, 0, nullptr },
    { Option::SetIdByRandom, { 0x40 }, 1, 5, -1, 0, fillIdByRandom },
    { Option::SetIdBySerialnumber, { 0x40 }, 1, 8, -1, 0, fillIdBySerial },
    { Option::StreamIdentRequest, { 0x70 }, 1, 1, -1, 3, nullptr },
    { Option::SetAlarmlevel, { 0x60, 0x01 }, 2, 3, -1, 0, fillAlarmlevel },
};

const CommandRow *commandRow(Option::CommandType type)
{
    for (const CommandRow &row : g_commands) {
        if (row.type == type)
            return &row;
    }
    return nullptr;
}

} // namespace

bool CDriver::createCommandMessage(const CanDevice::CCanDeviceAddress &address,
                                   const CCreateCommandMessageOption *option,
                                   Carnit::CCanTxMessage &message)
{
    if (!option)
        return false;
    Option::CommandType type = option->m_type;
    if (type == Option::ResetObject &&
        int(static_cast<const CCreateCommandMessageOptionResetObject *>(option)->m_flags) == 255)
        type = Option::ResetDevice;
    const CommandRow *row = commandRow(type);
    message.canId = quint16(address.key() & 0x7FF);
    if (!row)
        return false;
    message.canId = quint16((row->messageClass << 9) | address.canAddress());
    unsigned char bytes[8] = {};
    for (int i = 0; i < row->prefixLength; ++i)
        bytes[i] = row->prefix[i];
    const int length = row->fill ? row->fill(*option, bytes) : row->length;
    message.setData(0, unsigned(length), bytes);
    if (row->holdOffMs >= 0)
        message.holdOffMs = quint32(row->holdOffMs);
    return true;
}

int CDriver::fillSetValue(const QString &, const CanDevice::CCanDevice &, const QVariant &,
                          QVector<Carnit::CCanTxMessage> &, const Carnit::CCanTxMessage &)
{
    return RemoteDriver::RemNotImplemented;
}

bool CDriver::determineMessageType(const RemoteDriver::CObjectDef &def, Carnit::MsgType &type)
{
    using namespace RemoteDriver;
    if (!(def.m_mask & ObjectDefMaxRecord) || !(def.m_mask & ObjectDefLength))
        return false;
    if (def.m_maxRecord <= 1)
        type = def.m_length > 5 ? Carnit::MsgSinglePieces : Carnit::MsgSingle;
    else
        type = def.m_length > 4 ? Carnit::MsgRecordPieces : Carnit::MsgRecord;
    return true;
}

int CDriver::object(const QString &name, const CanDevice::CCanDevice &device, quint16 speakerId,
                    RemoteDriver::CObjectDef &def) const
{
    if (!m_remoteDriver)
        return RemoteDriver::RemGeneralError;
    return m_remoteDriver->object(device.driverGuid(), speakerId, name, def);
}

quint32 CDriver::sRecordRegionSize(quint8 hardwareType, unsigned int &windowStart,
                                   unsigned int &windowEnd, bool &noFill)
{
    struct Row
    {
        quint8 hardwareType;
        unsigned int start;
        unsigned int end;
        bool flag;
        quint32 regionSize;
    };
    static const Row rows[] = {
        { 0, 0xFDB0, 0xFFCF, true, 0 },
        { 1, 0xFDB0, 0xFFCF, true, 0 },
        { 2, 0xFDB0, 0xFFCF, true, 0 },
        { 3, 0xFFFF50, 0xFFFF53, false, 0x70000 },
        { 4, 0xFFFF50, 0xFFFF53, false, 0x80000 },
        { 6, 0xFFFF50, 0xFFFF53, false, 0x70000 },
    };
    for (const Row &row : rows) {
        if (row.hardwareType == hardwareType) {
            windowStart = row.start;
            windowEnd = row.end;
            noFill = row.flag;
            return row.regionSize;
        }
    }
    windowStart = 0xFFFF50;
    windowEnd = 0xFFFF53;
    qWarning("Unknown hardwaretype %d", int(hardwareType));
    return 0;
}

} // namespace quorvel::RemLib::CanLib::Driver
