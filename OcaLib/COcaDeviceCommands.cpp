#include "COcaDeviceCommands.h"

#include "COcaLib.h"

#include "CqvOcaAlarmLevelProxy.h"
#include "CqvOcaAmpPresetProxy.h"
#include "CqvOcaClearSettingsProxy.h"
#include "CqvOcaLoginLevelProxy.h"
#include "OcaDeviceTimeManagerProxy.h"

#include <algorithm>
#include <iterator>

namespace quorvel::RemLib::OcaLib::Proxy {

using Delegate = OcaCommandHandlerController::IAsyncDelegate;

AOcaDeviceCommand::AOcaDeviceCommand()
{
    m_subscriptionMode = NoSubscription;
    m_destroyAfterSend = true;
}

AOcaDeviceCommand::AOcaDeviceCommand(const COcaObjectNumber &objectNumber)
    : AOcaMultiValueProperty(objectNumber)
{
    m_subscriptionMode = NoSubscription;
    m_destroyAfterSend = true;
}

AOcaDeviceCommand::~AOcaDeviceCommand() = default;

bool AOcaDeviceCommand::canDestroy() const
{
    return m_handles.isEmpty();
}

CallbackReturnValue AOcaDeviceCommand::onCommandCallback(uint handle)
{
    COcaLibLock lock;
    const HandleType type = m_handles.value(handle, NoHandle);
    if (m_sessionId == 0) {
        m_handles.remove(handle);
        m_codes.remove(handle);
        return CallbackHandled;
    }
    switch (type) {
    case SetValueHandle:
        m_sendMutex.lock();
        endSetValue(handle);
        m_handles.remove(handle);
        m_sendMutex.unlock();
        reportSendValueFinished(objectNumber());
        return CallbackHandled;
    case GetValueHandle:
        return completeGet(handle);
    default:
        return CallbackNotHandled;
    }
}

bool AOcaDeviceCommand::beginCoded(const CodeRow *rows, int rowCount, quint16 code,
                                   const QVariant &value)
{
    std::lock_guard<std::recursive_mutex> lock(m_sendMutex);
    const CodeRow *row =
        std::find_if(rows, rows + rowCount, [code](const CodeRow &r) { return r.code == code; });
    if (m_sessionId == 0 || row == rows + rowCount) {
        return false;
    }
    quint32 handle = 0;
    if (!row->begin(m_sessionId, objectNumber(), value.toUInt(), handle, asyncDelegate(),
                    asyncContext())) {
        return false;
    }
    m_handles.insert(handle, SetValueHandle);
    m_codes.insert(handle, code);
    return true;
}

int AOcaDeviceCommand::endCoded(const CodeRow *rows, int rowCount, quint32 handle)
{
    const quint16 code = m_codes.value(handle, 0);
    if (m_sessionId == 0) {
        return 8;
    }
    const CodeRow *row =
        std::find_if(rows, rows + rowCount, [code](const CodeRow &r) { return r.code == code; });
    m_codes.remove(handle);
    return row == rows + rowCount ? 8 : row->end(m_sessionId, handle);
}

// Agent values: one row each.

AOcaValueCommand::AOcaValueCommand(const ValueRow &row, const COcaObjectNumber &objectNumber)
    : AOcaDeviceCommand(objectNumber)
    , m_row(row)
{ }

AOcaValueCommand::~AOcaValueCommand()
{
    clearHandles();
}

bool AOcaValueCommand::requestGet()
{
    if (m_sessionId == 0) {
        return false;
    }
    std::lock_guard<std::recursive_mutex> lock(m_sendMutex);
    quint32 handle = 0;
    if (!m_row.beginGet(m_sessionId, objectNumber(), handle, asyncDelegate(), asyncContext())) {
        return false;
    }
    m_handles.insert(handle, GetValueHandle);
    return true;
}

bool AOcaValueCommand::requestSet(const QVariant &value)
{
    if (m_sessionId == 0) {
        return false;
    }
    std::lock_guard<std::recursive_mutex> lock(m_sendMutex);
    quint32 handle = 0;
    if (!m_row.beginSet(m_sessionId, objectNumber(), value, handle, asyncDelegate(),
                        asyncContext())) {
        return false;
    }
    m_handles.insert(handle, SetValueHandle);
    return true;
}

int AOcaValueCommand::endGetValue(unsigned int handle, QVariant &value)
{
    return m_sessionId == 0 ? 8 : m_row.endGet(m_sessionId, handle, value);
}

int AOcaValueCommand::endSetValue(unsigned int handle)
{
    return m_sessionId == 0 ? 8 : m_row.endSet(m_sessionId, handle);
}

namespace {
// The End of a get that gives one value, converted on status 0.
template<typename T, typename End, typename Convert>
OcaStatus endOne(End &end, quint16 session, quint32 handle, QVariant &value, Convert convert)
{
    T result {};
    const OcaStatus status = end(session, handle, result);
    if (status == OCASTATUS_OK) {
        value = convert(result);
    }
    return status;
}

using Alarm = CqvOcaAlarmLevelProxy;
using Login = CqvOcaLoginLevelProxy;
using Clock = OcaDeviceTimeManagerProxy;

const AOcaValueCommand::ValueRow alarmRow {
    [](quint16 s, quint32 o, quint32 &h, Delegate &d, void *c) {
        return Alarm::BeginGetAlarmLevel(s, o, h, d, c);
    },
    [](quint16 s, quint32 h, QVariant &v) {
        return endOne<bool>(Alarm::EndGetAlarmLevel, s, h, v, [](bool l) { return QVariant(l); });
    },
    [](quint16 s, quint32 o, const QVariant &v, quint32 &h, Delegate &d, void *c) {
        return Alarm::BeginSetAlarmLevel(s, o, v.toBool(), h, d, c);
    },
    [](quint16 s, quint32 h) { return Alarm::EndSetAlarmLevel(s, h); },
};

const AOcaValueCommand::ValueRow loginRow {
    [](quint16 s, quint32 o, quint32 &h, Delegate &d, void *c) {
        return Login::BeginGetLoginLevel(s, o, h, d, c);
    },
    [](quint16 s, quint32 h, QVariant &v) {
        return endOne<qvOcaLoginLevel>(Login::EndGetLoginLevel, s, h, v,
                                       [](qvOcaLoginLevel l) { return QVariant(int(l)); });
    },
    [](quint16 s, quint32 o, const QVariant &v, quint32 &h, Delegate &d, void *c) {
        return Login::BeginSetLoginLevel(s, o, qvOcaLoginLevel(v.toUInt() & 0xFF), h, d, c);
    },
    [](quint16 s, quint32 h) { return Login::EndSetLoginLevel(s, h); },
};

// The device-time manager has a fixed object number: the command's is not sent.
const AOcaValueCommand::ValueRow clockRow {
    [](quint16 s, quint32, quint32 &h, Delegate &d, void *c) {
        return Clock::BeginGetDeviceTime(s, h, d, c);
    },
    [](quint16 s, quint32 h, QVariant &v) {
        return endOne<std::uint64_t>(Clock::EndGetDeviceTime, s, h, v,
                                     [](std::uint64_t t) { return QVariant(qulonglong(t)); });
    },
    [](quint16 s, quint32, const QVariant &v, quint32 &h, Delegate &d, void *c) {
        return Clock::BeginSetDeviceTime(s, std::uint64_t(v.toULongLong()), h, d, c);
    },
    [](quint16 s, quint32 h) { return Clock::EndSetDeviceTime(s, h); },
};
} // namespace

COcaAlarmLevelCommand::COcaAlarmLevelCommand(const COcaObjectNumber &objectNumber)
    : AOcaValueCommand(alarmRow, objectNumber)
{ }

COcaLoginLevelCommand::COcaLoginLevelCommand(const COcaObjectNumber &objectNumber)
    : AOcaValueCommand(loginRow, objectNumber)
{ }

COcaDeviceTimeCommand::COcaDeviceTimeCommand(const COcaObjectNumber &objectNumber)
    : AOcaValueCommand(clockRow, objectNumber)
{ }

// Clear settings: code -> Begin/End pair with its argument packing.

namespace {
using Clear = CqvOcaClearSettingsProxy;
quint8 byteOf(uint value, int shift = 0)
{
    return quint8((value >> shift) & 0xFF);
}

// One code row: Begin with the value packed into the arguments given, and its End.
#define TOLVAR_CODE_ROW_(Proxy, Code, Name, ...)                                                   \
    {                                                                                              \
        Code,                                                                                      \
            [](quint16 s, quint32 o, uint v, quint32 &h, Delegate &d, void *c) {                   \
                Q_UNUSED(v)                                                                        \
                return Proxy::Begin##Name(s, o, ##__VA_ARGS__, h, d, c);                           \
            },                                                                                     \
            [](quint16 s, quint32 h) {                                                             \
                return Proxy::End##Name(s, h);                                                     \
            }                                                                                      \
    }
#define TOLVAR_CLEAR_ROW_(Code, Name, ...) TOLVAR_CODE_ROW_(Clear, Code, Name, ##__VA_ARGS__)

const AOcaDeviceCommand::CodeRow clearRows[] = {
    TOLVAR_CLEAR_ROW_(1, ClearChannelAll, byteOf(v)),
    TOLVAR_CLEAR_ROW_(2, ClearChannelSome, byteOf(v)),
    TOLVAR_CLEAR_ROW_(3, ClearEQ, byteOf(v), std::uint16_t(0)),
    TOLVAR_CLEAR_ROW_(4, ClearEventLog),
    TOLVAR_CLEAR_ROW_(5, ClearInputMonitoring, std::uint16_t(byteOf(v))),
    TOLVAR_CLEAR_ROW_(6, ClearLoadMonitoring, byteOf(v)),
    TOLVAR_CLEAR_ROW_(7, ClearLog),
    TOLVAR_CLEAR_ROW_(8, ClearPresets),
    TOLVAR_CLEAR_ROW_(9, ClearSettings),
    TOLVAR_CLEAR_ROW_(10, ClearAll),
    TOLVAR_CLEAR_ROW_(11, ClearDataLog),
    TOLVAR_CLEAR_ROW_(12, ClearTarvex, byteOf(v, 8), byteOf(v)),
    TOLVAR_CLEAR_ROW_(13, ClearFixed),
    TOLVAR_CLEAR_ROW_(14, ClearIdSettings),
    TOLVAR_CLEAR_ROW_(15, ClearInputGains, std::uint16_t(0)),
};
#undef TOLVAR_CLEAR_ROW_
constexpr int clearRowCount = int(std::size(clearRows));
} // namespace

COcaClearDeviceCommand::~COcaClearDeviceCommand()
{
    clearHandles();
}

bool COcaClearDeviceCommand::beginSetValue(quint16 code, const QVariant &value)
{
    return beginCoded(clearRows, clearRowCount, code, value);
}

int COcaClearDeviceCommand::endSetValue(unsigned int handle)
{
    return endCoded(clearRows, clearRowCount, handle);
}

bool COcaClearDeviceCommand::clearChannelAll(quint8 channel)
{
    return beginSetValue(1, QVariant(int(channel)));
}
bool COcaClearDeviceCommand::clearChannelSome(quint8 channel)
{
    return beginSetValue(2, QVariant(int(channel)));
}
bool COcaClearDeviceCommand::clearEq(quint8 channel)
{
    return beginSetValue(3, QVariant(int(channel)));
}
bool COcaClearDeviceCommand::clearEventLog()
{
    return beginSetValue(4, QVariant());
}
bool COcaClearDeviceCommand::clearInputMonitoring(quint8 selection)
{
    return beginSetValue(5, QVariant(int(selection)));
}
bool COcaClearDeviceCommand::clearLoadMonitoring(quint8 channel)
{
    return beginSetValue(6, QVariant(int(channel)));
}
bool COcaClearDeviceCommand::clearLog()
{
    return beginSetValue(7, QVariant());
}
bool COcaClearDeviceCommand::clearPresets()
{
    return beginSetValue(8, QVariant());
}
bool COcaClearDeviceCommand::clearSettings()
{
    return beginSetValue(9, QVariant());
}
bool COcaClearDeviceCommand::clearAll()
{
    return beginSetValue(10, QVariant());
}
bool COcaClearDeviceCommand::clearDataLog()
{
    return beginSetValue(11, QVariant());
}
bool COcaClearDeviceCommand::clearTarvex(quint8 first, quint8 second)
{
    return beginSetValue(12, QVariant(uint((uint(first) << 8) | second)));
}
bool COcaClearDeviceCommand::clearFixed()
{
    return beginSetValue(13, QVariant());
}
bool COcaClearDeviceCommand::clearId()
{
    return beginSetValue(14, QVariant());
}
bool COcaClearDeviceCommand::clearAllInputGains()
{
    return beginSetValue(15, QVariant());
}

// Presets.

namespace {
using Preset = CqvOcaAmpPresetProxy;
#define TOLVAR_PRESET_ROW_(Code, Name, ...) TOLVAR_CODE_ROW_(Preset, Code, Name, ##__VA_ARGS__)

const AOcaDeviceCommand::CodeRow presetRows[] = {
    TOLVAR_PRESET_ROW_(1, AmpPresetClear, byteOf(v)),
    TOLVAR_PRESET_ROW_(2, AmpPresetLoad, byteOf(v)),
    TOLVAR_PRESET_ROW_(3, AmpPresetSave, byteOf(v)),
    TOLVAR_PRESET_ROW_(4, AmpPresetBackupAndLoad, byteOf(v, 16), byteOf(v)),
    TOLVAR_PRESET_ROW_(5, AmpPresetReadCurrentNumber),
};
#undef TOLVAR_PRESET_ROW_
#undef TOLVAR_CODE_ROW_
constexpr int presetRowCount = int(std::size(presetRows));
} // namespace

COcaDevicePresetCommand::~COcaDevicePresetCommand()
{
    clearHandles();
}

bool COcaDevicePresetCommand::beginSetValue(quint16 code, const QVariant &value)
{
    return beginCoded(presetRows, presetRowCount, code, value);
}

int COcaDevicePresetCommand::endSetValue(unsigned int handle)
{
    return endCoded(presetRows, presetRowCount, handle);
}

bool COcaDevicePresetCommand::clear(PresetNumber number)
{
    return beginSetValue(1, QVariant(int(number)));
}
bool COcaDevicePresetCommand::load(PresetNumber number)
{
    return beginSetValue(2, QVariant(int(number)));
}
bool COcaDevicePresetCommand::save(PresetNumber number)
{
    return beginSetValue(3, QVariant(int(number)));
}
bool COcaDevicePresetCommand::backupAndLoad(PresetNumber first, PresetNumber second)
{
    return beginSetValue(4, QVariant(uint((uint(first) << 16) | second)));
}
bool COcaDevicePresetCommand::requestCurrentNumber()
{
    if (m_sessionId == 0) {
        return false;
    }
    return beginSetValue(5, QVariant());
}

} // namespace quorvel::RemLib::OcaLib::Proxy
