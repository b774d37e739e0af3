// The family's two branches: on letter+number models the input mode decides the usable
// inputs, clock settings and standby enables (one table row per mode) and what follows a
// change of it; number+letter models only restrict the automatic standby.
#include "Controller/DevicePropertyNames.h"
#include "Controller/CDeviceModels.h"
#include "Controller/LxFamilyNames.h"

#include "Controller/CController.h"
#include "Controller/CDeviceManager.h"
#include "Controller/P7742Globals.h"
#include "DataModel/device.h"
#include "DataModel/deviceProperty.h"

#include <array>

namespace P7742::Controller {

using namespace P7742::DataModel;
using namespace P7742::Controller::LxFamily;

namespace {

constexpr quint32 kAll = 0xFFFFFFFFu;

// What an input mode allows. Inputs 1-4 are A1-A4, 5-8 D1-D4; the "Input_Digital_Mode"
// record r belongs to input r + 4, standby records r to the connector pair r.
struct InputModeRow
{
    int mode;
    quint32 forcedInputs;    // bit n: input n cannot be enabled
    quint32 analogStandby;   // bit r - 1: the analog standby enable of record r is forced off
    quint32 digitalStandby;  // the same for the digital one
    bool clockTwoAllowed;    // clock value 2 on a usable digital input (both pairs digital)
    bool clockZeroCorrected; // the clock fix-up turns 0 into the pair's default
};

constexpr std::array<InputModeRow, 4> kInputModeRules = { {
    { 1, 0x3E0, 0x0, kAll, false, false },  // A1-A4
    { 2, 0x387, 0x3, 0xC, false, false },   // D1, D2, A3, A4
    { 3, 0x078, 0xC, 0x3, false, false },   // A1, A2, D3, D4
    { 4, 0x01E, kAll, 0x0, true, true },    // D1-D4
} };

const InputModeRow *inputModeRow(int mode)
{
    for (const InputModeRow &row : kInputModeRules) {
        if (row.mode == mode)
            return &row;
    }
    return nullptr;
}

bool bitSet(quint32 mask, int bit)
{
    return bit >= 0 && bit < 32 && (mask & (1u << bit)) != 0;
}

// Whether the digital input of an "Input_Digital_Mode" record can be used in the mode.
bool digitalUsable(const InputModeRow &row, int record)
{
    return !bitSet(row.forcedInputs, record + 4);
}

// The records switched on after a change of the input mode, by the sum of the two modes:
// 5 all, odd the pair 1 and 2, even the pair 3 and 4.
bool switchedOnAfterModeChange(int sum, int record)
{
    if (sum == 5)
        return true;
    return (sum % 2) == 1 ? record <= 2 : record >= 3;
}

} // namespace

// --- letter+number: input enables, clock settings, standby ---

int ADeviceLxLNumber::fixDeviceInputEnable(CDevicePropertyRecord &record, DeviceInputMode mode) const
{
    const int family = ADeviceLx::fixDeviceInputEnable(record, mode);
    if (family != FR_Accepted)
        return family;
    if (mode == 0 && !projectInputMode(record.deviceId(), mode))
        return FR_NotHandled;
    const QString name = record.propertyName();
    if (name.isEmpty() || !name.back().isDigit())
        return FR_NotHandled;
    if (mode == 0)
        return FR_NotHandled;
    const InputModeRow *row = inputModeRow(mode);
    if (row && bitSet(row->forcedInputs, name.back().digitValue())) {
        record.setValue(0);
        return FR_Forced;
    }
    return FR_Accepted;
}

int ADeviceLxLNumber::fixDeviceInputClockSource(CDevicePropertyRecord &record) const
{
    if (record.propertyName() != kDigitalMode)
        return FR_Unreadable;
    const int family = ADeviceLx::fixDeviceInputClockSource(record);
    DeviceInputMode mode = 0;
    int value = 0;
    if (!projectInputMode(record.deviceId(), mode, false) || !toNumber(record.value(), value))
        return FR_Unreadable;
    const InputModeRow *row = inputModeRow(mode);
    if (row == nullptr)
        return family;
    const int r = record.recordNumber();
    if (!digitalUsable(*row, r)) {
        if (value == 0)
            return family;
        record.setValue(0);
        return FR_Forced;
    }
    if (value == 2 && !row->clockTwoAllowed) {
        record.setValue(1);
        return FR_Forced;
    }
    if (value == 0 && row->clockZeroCorrected) {
        record.setValue(r <= 2 ? 1 : 2);
        return ADeviceLx::fixDeviceInputClockSource(record);
    }
    return family;
}

int ADeviceLxLNumber::fixDeviceAutoStandByInputSelect(CDevicePropertyRecord &record, DeviceInputMode *mode,
                                                      int *autoStandbyMode) const
{
    DeviceInputMode localMode = 0;
    int localStandby = 0;
    DeviceInputMode &inputMode = mode ? *mode : localMode;
    int &standbyMode = autoStandbyMode ? *autoStandbyMode : localStandby;
    const int family = ADeviceLx::fixDeviceAutoStandByInputSelect(record, &inputMode, &standbyMode);
    if (family != FR_Accepted)
        return family;
    if (inputMode == 0) {
        DeviceInputMode read = 0;
        if (!projectInputMode(record.deviceId(), read))
            return FR_NotHandled;
        inputMode = read;
    }
    const bool digital = record.propertyName() == kDigitalStandby;
    const InputModeRow *row = inputModeRow(inputMode);
    if (row == nullptr) {
        record.setValue(0);
        return FR_NotHandled;
    }
    if (bitSet(digital ? row->digitalStandby : row->analogStandby, int(record.recordNumber()) - 1)) {
        record.setValue(0);
        return FR_Forced;
    }
    // Models with the standby check: standby mode 2 allows only the digital inputs.
    if (hasSwitch(DMS_StandbyInputCheck) && standbyMode == 2 && !digital) {
        record.setValue(0);
        return FR_Forced;
    }
    return FR_Accepted;
}

// --- letter+number: the value check and the validators ---

int ADeviceLxLNumber::adjustDeviceProperty(quint16 speakerId, const CDevicePropertyKey &key, QVariant &value) const
{
    const int checked = ADeviceLx::adjustDeviceProperty(speakerId, key, value);
    if (key.propertyName() != kDigitalMode)
        return checked;
    DeviceInputMode mode = 0;
    if (!projectInputMode(key.deviceId(), mode, false))
        return VC_Invalid;
    int v = 0;
    if (!toNumber(value, v))
        return checked;
    const InputModeRow *row = inputModeRow(mode);
    if (row == nullptr)
        return checked;
    if (!digitalUsable(*row, key.recordNumber())) {
        if (v == 0)
            return checked;
        value = 0;
        return v > 0 ? VC_ClampedToMaximum : VC_ClampedToMinimum;
    }
    if (v == 0 || (v == 2 && !row->clockTwoAllowed))
        return VC_Invalid;
    return checked;
}

bool ADeviceLxLNumber::validateConfigInputEnable(const CKey &key, bool enable) const
{
    if (!enable)
        return true;
    const CDevicePropertyKey propertyKey(key);
    if (!propertyKey.propertyName().startsWith(kInputEnable))
        return false;
    CDevicePropertyRecord record;
    record.setKey(propertyKey);
    return fixDeviceInputEnable(record, 0) == FR_Accepted;
}

bool ADeviceLxLNumber::validateInputDigitalMode(const CKey &key, int clockSource) const
{
    if (clockSource == 0)
        return true;
    const CDevicePropertyKey propertyKey(key);
    if (!propertyKey.propertyName().startsWith(kDigitalMode))
        return false;
    DeviceInputMode mode = 0;
    if (!projectInputMode(propertyKey.deviceId(), mode, false))
        return false;
    const InputModeRow *row = inputModeRow(mode);
    if (row == nullptr)
        return true;
    if (!digitalUsable(*row, propertyKey.recordNumber()))
        return false;
    return clockSource != 2 || row->clockTwoAllowed;
}

// --- letter+number: a change of the input mode ---

bool ADeviceLxLNumber::devicePropertyPreSimulate(const ARecord *record, QVariant &oldValue) const
{
    const auto *property = qobject_cast<const CDevicePropertyRecord *>(record);
    if (property == nullptr || !property->checkValidMembers(CDevicePropertyRecord::M_Value))
        return false;
    if (property->propertyName() != kInputModes)
        return true;
    const QVariant stored = storedValue(property->constKey());
    if (!stored.isValid())
        return false;
    oldValue = stored;
    return true;
}

bool ADeviceLxLNumber::devicePropertySimulate(const ARecord *record, const QVariant &oldValue, bool *modified,
                                              bool emitChanged) const
{
    if (ADeviceLx::devicePropertySimulate(record, oldValue, modified, emitChanged))
        return true;
    const auto *property = qobject_cast<const CDevicePropertyRecord *>(record);
    if (property == nullptr || !property->checkValidMembers(CDevicePropertyRecord::M_Value)
        || property->propertyName() != kInputModes)
        return false;
    DeviceInputMode mode = 0;
    if (!projectInputMode(property->deviceId(), mode))
        return false;
    deviceInputModesChangedInputEnableHelper(property->deviceId(), mode);
    deviceInputModesChangedDigitalModeHelper(property->deviceId(), property->value(), oldValue);
    return true;
}

void ADeviceLxLNumber::deviceInputModesChangedInputEnableHelper(quint16 deviceId, DeviceInputMode inputMode) const
{
    AController *controller = LxFamily::controller();
    if (controller == nullptr)
        return;
    QList<CDevicePropertyKey> keys;
    controller->listDevicePropertyIds(CDevicePropertyKey(deviceId, -1, kInputEnable, 0xFFFF), keys, true);
    for (const CDevicePropertyKey &key : qAsConst(keys)) {
        CDevicePropertyRecord enable;
        enable.setKey(key);
        enable.setValue(storedValue(key));
        if (!enable.value().isValid())
            continue;
        if (fixDeviceInputEnable(enable, inputMode) != FR_Forced)
            continue;
        if (appOnlineMode == AOOM_Online)
            announceChanged(key);
        else
            controller->setProperty(key, 0);
    }
}

void ADeviceLxLNumber::deviceInputModesChangedDigitalModeHelper(quint16 deviceId, const QVariant &newMode,
                                                                const QVariant &oldMode) const
{
    AController *controller = LxFamily::controller();
    int now = 0;
    int before = 0;
    if (appOnlineMode == AOOM_Online || controller == nullptr || !toNumber(newMode, now)
        || !toNumber(oldMode, before))
        return;
    const int sum = now + before;
    QList<CDevicePropertyKey> keys;
    controller->listDevicePropertyIds(CDevicePropertyKey(deviceId, -1, kDigitalMode, 0xFFFF), keys, false);
    for (const CDevicePropertyKey &key : qAsConst(keys)) {
        if (!switchedOnAfterModeChange(sum, key.recordNumber()) || !storedValue(key).isValid())
            continue;
        CDevicePropertyRecord clock;
        clock.setKey(key);
        clock.setValue(1);
        fixDeviceInputClockSource(clock);
        controller->setProperty(key, clock.value());
    }
}

// --- number+letter: standby ---

int ADeviceLxNumberL::fixDeviceAutoStandByInputSelect(CDevicePropertyRecord &record, DeviceInputMode *mode,
                                                      int *autoStandbyMode) const
{
    int localStandby = 0;
    int &standbyMode = autoStandbyMode ? *autoStandbyMode : localStandby;
    const int family = ADeviceLx::fixDeviceAutoStandByInputSelect(record, mode, &standbyMode);
    if (family != FR_Accepted)
        return family;
    if (standbyMode == 2 && record.propertyName() != kDigitalStandby) {
        record.setValue(0);
        return FR_Forced;
    }
    return FR_Accepted;
}

} // namespace P7742::Controller
