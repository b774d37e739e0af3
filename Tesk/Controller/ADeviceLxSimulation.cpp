// The four-channel family offline: after a stored value, the values the amplifier would
// have produced are written through the controller (and simulated in turn); online the
// amplifier produces them, and two triggers only announce what it changes.
#include "Controller/CDeviceModels.h"
#include "Controller/LxFamilyNames.h"

#include "CDeviceProperty.h"
#include "Controller/CController.h"
#include "Controller/CDeviceManager.h"
#include "Controller/P7742Globals.h"
#include "DataModel/device.h"
#include "DataModel/deviceProperty.h"

#include <array>

namespace P7742::Controller {

using namespace P7742::DataModel;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::RemLib::RemoteDriver::CDeviceProperty;

namespace {

bool isOnline()
{
    return appOnlineMode == AOOM_Online;
}

// The stored keys of the device's property of that exact name (any channel), of one record
// or of any.
QList<CDevicePropertyKey> storedKeys(quint16 deviceId, const QString &name, quint16 record)
{
    QList<CDevicePropertyKey> keys;
    if (AController *controller = LxFamily::controller())
        controller->listDevicePropertyIds(CDevicePropertyKey(deviceId, -1, name, record), keys, false);
    return keys;
}

} // namespace

bool ADeviceLx::devicePropertySimulate(const ARecord *record, const QVariant &, bool *, bool) const
{
    // The triggers: the property whose stored value sets a rule off.
    struct Trigger
    {
        const char *name;
        bool (ADeviceLx::*run)(const CDevicePropertyRecord &record) const;
    };
    static const std::array<Trigger, 4> kTriggers = { {
        { "Tarvex_Enable", &ADeviceLx::simulateTarvexEnable },
        { "Input_Digital_Mode", &ADeviceLx::simulateDigitalMode },
        { "Settings_InputOverrideMode", &ADeviceLx::simulateOverrideMode },
        { "Settings_InputFallbackMode", &ADeviceLx::simulateFallbackMode },
    } };
    const auto *property = qobject_cast<const CDevicePropertyRecord *>(record);
    if (property == nullptr || !property->checkValidMembers(CDevicePropertyRecord::M_Value))
        return false;
    const QString name = property->propertyName();
    for (const Trigger &trigger : kTriggers) {
        if (name == QLatin1String(trigger.name))
            return (this->*trigger.run)(*property);
    }
    return false;
}

void ADeviceLx::forceOrAnnounce(const CDevicePropertyRecord &checked, int rule) const
{
    AController *controller = LxFamily::controller();
    if (controller == nullptr)
        return;
    if (rule == FR_Forced && !isOnline())
        controller->setProperty(checked.constKey(), checked.value());
    else
        announceChanged(checked.constKey());
}

void ADeviceLx::announceChanged(const CDevicePropertyKey &key)
{
    // The managers refresh from the project; nothing is stored.
    quorvel::RemLib::RemoteDriver::CDeviceProperty announced;
    announced.setKey(key);
    if (AController *controller = LxFamily::controller())
        controller->onDevicePropertyChanged(announced);
}

// One enabled array-processing slot per channel.
bool ADeviceLx::simulateTarvexEnable(const CDevicePropertyRecord &record) const
{
    DeviceInputMode mode = 0;
    AController *controller = LxFamily::controller();
    if (isOnline() || controller == nullptr || !projectInputMode(record.deviceId(), mode))
        return true;
    bool ok = false;
    if (record.value().toInt(&ok) != 1 || !ok)
        return true;
    QList<CDeviceProperty> enables;
    createDevicePropertiesList({ record.propertyName() }, record.deviceId(), enables);
    for (const CDeviceProperty &enable : qAsConst(enables)) {
        const CDevicePropertyKey key = enable.key();
        if (key.channelNumber() != record.channelNumber() || key.recordNumber() == record.recordNumber())
            continue;
        if (storedValue(key).isValid())
            controller->setProperty(key, 0);
    }
    return true;
}

// A pair shares its clock setting; the other pair is made compatible by the clock rule.
bool ADeviceLx::simulateDigitalMode(const CDevicePropertyRecord &record) const
{
    DeviceInputMode mode = 0;
    AController *controller = LxFamily::controller();
    if (isOnline() || controller == nullptr || !projectInputMode(record.deviceId(), mode))
        return true;
    const quint16 own = record.recordNumber();
    CDevicePropertyKey partner = record.constKey();
    partner.setRecordNumber((own % 2) == 1 ? quint16(own + 1) : quint16(own - 1));
    const QVariant partnerValue = storedValue(partner);
    if (partnerValue.isValid() && partnerValue.toInt() != record.value().toInt())
        controller->setProperty(partner, record.value());
    const std::array<quint16, 2> otherPair = own <= 2 ? std::array<quint16, 2> { { 3, 4 } }
                                                      : std::array<quint16, 2> { { 1, 2 } };
    for (const quint16 other : otherPair) {
        CDevicePropertyKey key = record.constKey();
        key.setRecordNumber(other);
        const QVariant stored = storedValue(key);
        if (!stored.isValid())
            continue;
        CDevicePropertyRecord check;
        check.setKey(key);
        check.setValue(stored);
        if (fixDeviceInputClockSource(check) == FR_Forced)
            controller->setProperty(key, check.value());
        break;
    }
    return true;
}

bool ADeviceLx::simulateOverrideMode(const CDevicePropertyRecord &record) const
{
    DeviceInputMode mode = 0;
    const quint16 deviceId = record.deviceId();
    if (!projectInputMode(deviceId, mode))
        return true;
    for (const CDevicePropertyKey &key : storedKeys(deviceId, QStringLiteral("Config_InputEnable3"), 0)) {
        CDevicePropertyRecord enable;
        enable.setKey(key);
        forceOrAnnounce(enable, fixDeviceInputEnable(enable, 0));
    }
    for (const CDevicePropertyKey &key : storedKeys(deviceId, QStringLiteral("Status_InputOverrideActive"), 0)) {
        CDevicePropertyRecord active;
        active.setKey(key);
        active.setValue(storedValue(key));
        forceOrAnnounce(active, fixDeviceOverrideActive(active, false));
    }
    return false;
}

bool ADeviceLx::simulateFallbackMode(const CDevicePropertyRecord &record) const
{
    DeviceInputMode mode = 0;
    const quint16 deviceId = record.deviceId();
    if (!projectInputMode(deviceId, mode))
        return true;
    for (const CDevicePropertyKey &key : storedKeys(deviceId, QStringLiteral("Status_InputFallbackActive"), 0)) {
        CDevicePropertyRecord active;
        active.setKey(key);
        active.setValue(storedValue(key));
        forceOrAnnounce(active, fixDeviceFallbackActive(active));
    }
    return false;
}

} // namespace P7742::Controller
