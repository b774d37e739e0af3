// The four-channel family's input rules: fallback, override, input 3 and automatic standby
// against their device-level modes, the clock rule between the two pairs of digital
// inputs, the initial values, the output-mode write and the array-processing data of older
// firmware.
#include "Controller/DevicePropertyNames.h"
#include "Controller/CDeviceModels.h"
#include "Controller/LxFamilyNames.h"

#include "Controller/CController.h"
#include "Controller/CDeviceManager.h"
#include "Controller/P7742Globals.h"
#include "DataModel/device.h"
#include "DataModel/deviceProperty.h"
#include "dataTypes/CTarvexData.h"

#include <array>

namespace P7742::Controller {

using namespace P7742::DataModel;
using quorvel::CoreLib::DataTypes::CTarvexData;
using namespace P7742::Controller::LxFamily;

namespace {

// The clock rule between the pairs: against the other pair's setting e, a value b that
// matches the row is corrected.
struct ClockRuleRow
{
    int other;         // e
    int value;         // b compared with this
    bool unequal;      // the row matches b != value (else b == value)
    bool needsStored;  // only when the other pair holds a stored setting
    int corrected;
};

constexpr std::array<ClockRuleRow, 4> kClockRule = { {
    { 0, 2, false, true, 1 },
    { 1, 1, false, false, 2 },
    { 2, 1, true, false, 1 },
    { 3, 2, false, false, 1 },
} };

// The other pair's records, in the order they are asked: records 3 and 4 for 1 and 2, and
// the reverse.
std::array<quint16, 2> otherPair(quint16 record)
{
    return record <= 2 ? std::array<quint16, 2> { 3, 4 } : std::array<quint16, 2> { 1, 2 };
}

quint16 partnerRecord(quint16 record)
{
    return (record % 2) == 1 ? quint16(record + 1) : quint16(record - 1);
}

} // namespace

QVariant ADeviceLx::storedValue(const CDevicePropertyKey &key) const
{
    CDevicePropertyRecord stored(CDevicePropertyRecord::M_Value);
    stored.setKey(key);
    return getRecord(&stored, nullptr) ? stored.value() : QVariant();
}

int ADeviceLx::storedNumber(quint16 deviceId, int channel, const QString &name, quint16 recordNumber,
                            int &value) const
{
    const QVariant stored = storedValue(CDevicePropertyKey(deviceId, channel, name, recordNumber));
    if (!stored.isValid())
        return 0;
    return toNumber(stored, value) ? 1 : -1;
}

bool ADeviceLx::projectInputMode(quint16 deviceId, DeviceInputMode &mode, bool inProject) const
{
    CDeviceRecord device(CDeviceRecord::M_InputMode | CDeviceRecord::M_Flags);
    device.setUniqueId(deviceId);
    if (!getRecord(&device, nullptr) || (inProject && !device.isInProject()))
        return false;
    mode = device.inputMode2();
    return true;
}

// --- the value check ---

int ADeviceLx::adjustDeviceProperty(quint16 speakerId, const CDevicePropertyKey &key, QVariant &value) const
{
    const int checked = ADevice::adjustDeviceProperty(speakerId, key, value);
    CDevicePropertyRecord record;
    record.setKey(key);
    record.setValue(value);
    const QString name = key.propertyName();
    int rule = FR_Accepted;
    if (name == kFallbackActive)
        rule = fixDeviceFallbackActive(record);
    else if (name == kOverrideActive)
        rule = fixDeviceOverrideActive(record, false);
    else if (name.startsWith(kInputEnable))
        rule = fixDeviceInputEnable(record, 0);
    // The value breaks a rule: refused, the caller's value stays.
    return rule == FR_Forced ? int(VC_Invalid) : checked;
}

// --- the fix-ups ---

int ADeviceLx::fixDeviceFallbackActive(CDevicePropertyRecord &record) const
{
    if (record.propertyName() != kFallbackActive)
        return FR_NotHandled;
    int mode = 0;
    switch (storedNumber(record.deviceId(), 0, kFallbackMode, 0, mode)) {
    case 0:
        return FR_Accepted;
    case -1:
        return FR_Unreadable;
    default:
        break;
    }
    if (mode != 0)
        return FR_Accepted;
    record.setValue(0);
    return FR_Forced;
}

int ADeviceLx::fixDeviceOverrideActive(CDevicePropertyRecord &record, bool) const
{
    if (record.propertyName() != kOverrideActive)
        return FR_NotHandled;
    int mode = 0;
    switch (storedNumber(record.deviceId(), 0, kOverrideMode, 0, mode)) {
    case 0:
        return FR_Accepted;
    case -1:
        return FR_Unreadable;
    default:
        break;
    }
    if (mode == 1)
        return FR_Accepted;
    record.setValue(0);
    return FR_Forced;
}

int ADeviceLx::fixDeviceInputEnable(CDevicePropertyRecord &record, DeviceInputMode) const
{
    const QString name = record.propertyName();
    if (!name.startsWith(kInputEnable) || name.isEmpty() || !name.back().isDigit())
        return FR_NotHandled;
    if (name.back().digitValue() != 3)
        return FR_Accepted;
    int mode = 0;
    const int stored = storedNumber(record.deviceId(), 0, kOverrideMode, 0, mode);
    if (stored < 0)
        return FR_Unreadable;
    if (stored == 0 || mode == 0)
        return FR_Accepted;
    record.setValue(0);
    return FR_Forced;
}

int ADeviceLx::fixDeviceAutoStandByInputSelect(CDevicePropertyRecord &record, DeviceInputMode *,
                                               int *autoStandbyMode) const
{
    if (!record.propertyName().endsWith(kAutoStandbyEnable))
        return FR_NotHandled;
    const QVariant stored = storedValue(CDevicePropertyKey(record.deviceId(), 0, kAutoStandbyMode, 0));
    // Without a standby mode the enable is off; an unreadable one counts as 0.
    if (!stored.isValid()) {
        record.setValue(0);
        return FR_Forced;
    }
    const int mode = stored.toInt();
    if (autoStandbyMode)
        *autoStandbyMode = mode;
    if (mode == 1 || mode == 2)
        return FR_Accepted;
    record.setValue(0);
    return FR_Forced;
}

int ADeviceLx::fixDeviceInputClockSource(CDevicePropertyRecord &record) const
{
    if (record.propertyName() != kDigitalMode)
        return FR_Unreadable;
    const quint16 deviceId = record.deviceId();
    int other = 0;
    bool otherStored = false;
    for (const quint16 candidate : otherPair(record.recordNumber())) {
        const int stored = storedNumber(deviceId, record.channelNumber(), kDigitalMode, candidate, other);
        if (stored < 0)
            return FR_Unreadable;
        if (stored > 0) {
            otherStored = true;
            break;
        }
    }
    if (!otherStored)
        other = 0;
    int own = 0;
    if (!toNumber(record.value(), own))
        return FR_Unreadable;
    for (const ClockRuleRow &row : kClockRule) {
        if (row.other != other)
            continue;
        const bool matches = row.unequal ? own != row.value : own == row.value;
        if (matches && (!row.needsStored || otherStored)) {
            record.setValue(row.corrected);
            return FR_Forced;
        }
    }
    return FR_ClockAccepted;
}

// --- initial values ---

bool ADeviceLx::devicePropertyInit(CDevicePropertyRecord &record) const
{
    const QString name = record.propertyName();
    if (name == kDigitalMode) {
        const quint16 own = record.recordNumber();
        const QVariant partner =
            storedValue(CDevicePropertyKey(record.deviceId(), record.channelNumber(), name, partnerRecord(own)));
        if (partner.isValid()) {
            if (partner.toInt() == record.value().toInt() && record.value().isValid())
                return false;
            record.setValue(partner);
            return true;
        }
        record.setValue(own <= 2 ? 1 : 2);
        fixDeviceInputClockSource(record);
        return true;
    }
    if (name.startsWith(kInputEnable)) {
        CDeviceRecord device(CDeviceRecord::M_InputMode | CDeviceRecord::M_Flags);
        device.setUniqueId(record.deviceId());
        if (!getRecord(&device, nullptr))
            return false;
        return fixDeviceInputEnable(record, device.inputMode2()) != FR_Accepted;
    }
    if (name.endsWith(kAutoStandbyEnable))
        return fixDeviceAutoStandByInputSelect(record, nullptr, nullptr) != FR_Accepted;
    return false;
}

// --- writing and array-processing data ---

bool ADeviceLx::setDeviceProperty(const CKey &key, const QVariant &value) const
{
    return writeDeviceProperty(key, value, true);
}

QVariant ADeviceLx::tarvexDataLimitingInternal(const QVariant &data) const
{
    CTarvexData parsed;
    quint16 major = 0;
    if (!parsed.fromBlob(data.toByteArray()) || !parsed.majorVersion(major))
        return QVariant();
    if (major <= 4)
        return data;
    QByteArray limited;
    if (!parsed.setMajorVersion(4) || !parsed.setMinorVersion(0) || !parsed.toBlob(limited))
        return QVariant();
    return limited;
}

} // namespace P7742::Controller
