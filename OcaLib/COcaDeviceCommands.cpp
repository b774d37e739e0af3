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
        emit sendValueFinished(objectNumber());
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
    QMutexLocker lock(&m_sendMutex);
    const CodeRow *row = std::find_if(rows, rows + rowCount,
                                      [code](const CodeRow &r) { return r.code == code; });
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
    const CodeRow *row = std::find_if(rows, rows + rowCount,
                                      [code](const CodeRow &r) { return r.code == code; });
    m_codes.remove(handle);
    return row == rows + rowCount ? 8 : row->end(m_sessionId, handle);
}

// Alarm level.

COcaAlarmLevelCommand::~COcaAlarmLevelCommand()
{
    clearHandles();
}

bool COcaAlarmLevelCommand::getAlarmLevel()
{
    return beginSingle(GetValueHandle, [this](quint32 &handle) {
        return CqvOcaAlarmLevelProxy::BeginGetAlarmLevel(m_sessionId, objectNumber(), handle,
                                                         asyncDelegate(), asyncContext());
    });
}

bool COcaAlarmLevelCommand::setAlaramLevel(bool level)
{
    return beginSingle(SetValueHandle, [this, level](quint32 &handle) {
        return CqvOcaAlarmLevelProxy::BeginSetAlarmLevel(m_sessionId, objectNumber(), level,
                                                         handle, asyncDelegate(), asyncContext());
    });
}

int COcaAlarmLevelCommand::endGetValue(unsigned int handle, QVariant &value)
{
    if (m_sessionId == 0) {
        return 8;
    }
    bool level = false;
    const OcaStatus status = CqvOcaAlarmLevelProxy::EndGetAlarmLevel(m_sessionId, handle, level);
    if (status == OCASTATUS_OK) {
        value = QVariant(level);
    }
    return status;
}

int COcaAlarmLevelCommand::endSetValue(unsigned int handle)
{
    return m_sessionId == 0 ? 8 : CqvOcaAlarmLevelProxy::EndSetAlarmLevel(m_sessionId, handle);
}

// Login level.

COcaLoginLevelCommand::~COcaLoginLevelCommand()
{
    clearHandles();
}

bool COcaLoginLevelCommand::getLoginLevel()
{
    return beginSingle(GetValueHandle, [this](quint32 &handle) {
        return CqvOcaLoginLevelProxy::BeginGetLoginLevel(m_sessionId, objectNumber(), handle,
                                                         asyncDelegate(), asyncContext());
    });
}

bool COcaLoginLevelCommand::setLoginLevel(quint8 level)
{
    return beginSingle(SetValueHandle, [this, level](quint32 &handle) {
        return CqvOcaLoginLevelProxy::BeginSetLoginLevel(m_sessionId, objectNumber(),
                                                         qvOcaLoginLevel(level), handle,
                                                         asyncDelegate(), asyncContext());
    });
}

int COcaLoginLevelCommand::endGetValue(unsigned int handle, QVariant &value)
{
    if (m_sessionId == 0) {
        return 8;
    }
    qvOcaLoginLevel level {};
    const OcaStatus status = CqvOcaLoginLevelProxy::EndGetLoginLevel(m_sessionId, handle, level);
    if (status == OCASTATUS_OK) {
        value = QVariant(int(level));
    }
    return status;
}

int COcaLoginLevelCommand::endSetValue(unsigned int handle)
{
    return m_sessionId == 0 ? 8 : CqvOcaLoginLevelProxy::EndSetLoginLevel(m_sessionId, handle);
}

// Device time.

COcaDeviceTimeCommand::~COcaDeviceTimeCommand()
{
    clearHandles();
}

bool COcaDeviceTimeCommand::getDeviceTime()
{
    return beginSingle(GetValueHandle, [this](quint32 &handle) {
        return OcaDeviceTimeManagerProxy::BeginGetDeviceTime(m_sessionId, handle,
                                                             asyncDelegate(), asyncContext());
    });
}

bool COcaDeviceTimeCommand::setDeviceTime(quint64 time)
{
    return beginSingle(SetValueHandle, [this, time](quint32 &handle) {
        return OcaDeviceTimeManagerProxy::BeginSetDeviceTime(m_sessionId, time, handle,
                                                             asyncDelegate(), asyncContext());
    });
}

int COcaDeviceTimeCommand::endGetValue(unsigned int handle, QVariant &value)
{
    if (m_sessionId == 0) {
        return 8;
    }
    std::uint64_t time = 0;
    const OcaStatus status = OcaDeviceTimeManagerProxy::EndGetDeviceTime(m_sessionId, handle, time);
    if (status == OCASTATUS_OK) {
        value = QVariant(qulonglong(time));
    }
    return status;
}

int COcaDeviceTimeCommand::endSetValue(unsigned int handle)
{
    return m_sessionId == 0 ? 8 : OcaDeviceTimeManagerProxy::EndSetDeviceTime(m_sessionId, handle);
}

// Clear settings: code -> Begin/End pair with its argument packing.

namespace {
using Clear = CqvOcaClearSettingsProxy;
quint8 byteOf(uint value, int shift = 0)
{
    return quint8((value >> shift) & 0xFF);
}

#define TOLVAR_CLEAR_ROW_(Code, Name, ...)                                                         \
    {                                                                                              \
        Code,                                                                                      \
            [](quint16 s, quint32 o, uint v, quint32 &h, Delegate &d, void *c) {                   \
                Q_UNUSED(v)                                                                        \
                return Clear::Begin##Name(s, o, ##__VA_ARGS__, h, d, c);                           \
            },                                                                                     \
            [](quint16 s, quint32 h) { return Clear::End##Name(s, h); }                           \
    }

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
#define TOLVAR_PRESET_ROW_(Code, Name, ...)                                                        \
    {                                                                                              \
        Code,                                                                                      \
            [](quint16 s, quint32 o, uint v, quint32 &h, Delegate &d, void *c) {                   \
                Q_UNUSED(v)                                                                        \
                return Preset::Begin##Name(s, o, ##__VA_ARGS__, h, d, c);                          \
            },                                                                                     \
            [](quint16 s, quint32 h) { return Preset::End##Name(s, h); }                          \
    }

const AOcaDeviceCommand::CodeRow presetRows[] = {
    TOLVAR_PRESET_ROW_(1, AmpPresetClear, byteOf(v)),
    TOLVAR_PRESET_ROW_(2, AmpPresetLoad, byteOf(v)),
    TOLVAR_PRESET_ROW_(3, AmpPresetSave, byteOf(v)),
    TOLVAR_PRESET_ROW_(4, AmpPresetBackupAndLoad, byteOf(v, 16), byteOf(v)),
    TOLVAR_PRESET_ROW_(5, AmpPresetReadCurrentNumber),
};
#undef TOLVAR_PRESET_ROW_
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
