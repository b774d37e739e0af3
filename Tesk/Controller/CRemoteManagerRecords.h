#pragma once

// The remote manager's item-record frame, shared by its state computations: read an item with
// the members asked for and clear the mask, so that the write carries only what changed.

#include "Controller/ADevice.h"
#include "Controller/CController.h"

#include "DataModel/deviceProperty.h"
#include "DataModel/remoteControl.h"

namespace P7742::Controller::RemoteRecords {

inline quorvel::Gui::StateFlags stateFlags(quint32 bits)
{
    return quorvel::Gui::StateFlags(QFlag(int(bits)));
}

// Reads the item; on success its valid members are cleared to the unique id.
inline bool readItem(const CController *c, quint64 id, DataModel::CRemoteControlRecord &item)
{
    item.setUniqueId(QVariant::fromValue(id));
    if (!c->getRecord(&item))
        return false;
    item.setValidMembers(DataModel::VM_UniqueId);
    return true;
}

// Writes the members the record holds, with notification. What goes through here is what the
// manager computes from the devices, the groups and the modes (states, states of keys, the EQ
// lock): state of the session, so writing it never makes the project one to save.
inline void writeItem(CController *c, quint64 id, const DataModel::CRemoteControlRecord &item)
{
    DataModel::CRemoteControlRecord computed(item);
    computed.setProcessModifyProject(false);
    c->setRecord(QVariant::fromValue(id), &computed, nullptr, nullptr, true);
}

// How an item's properties are checked, from its control type and function name.
enum ItemKind : int {
    IK_Plain = 0,
    IK_HolmaChannel = 0x1,
    IK_TarvexSwitch = 0x2,
    IK_InputEnable = 0x4,
    IK_Fallback = 0x8,
    IK_Override = 0x10,
    IK_Special = IK_InputEnable | IK_Fallback | IK_Override,
};

// The kind bits of a switch; exactStatus: the fallback and override names must match whole
// (group items), else as a prefix (channel items).
inline int switchKind(quorvel::Gui::RemoteControlType type, const QString &name, bool exactStatus)
{
    using namespace quorvel::Gui;
    int kind = IK_Plain;
    if (type == RCT_Switch && name.startsWith(QLatin1String("Tarvex")))
        kind |= IK_TarvexSwitch;
    if (type == RCT_Switch && name.startsWith(QLatin1String("Config_InputEnable")))
        kind |= IK_InputEnable;
    if (type != RCT_Switch && type != RCT_SwitchRadio)
        return kind;
    auto named = [&](const char *status) {
        return exactStatus ? name == QLatin1String(status) : name.startsWith(QLatin1String(status));
    };
    if (named("Status_InputFallbackActive"))
        kind |= IK_Fallback;
    if (named("Status_InputOverrideActive"))
        kind |= IK_Override;
    return kind;
}

// The device's answer for a special control: true when the control does not apply under the
// device's settings (-14). Without a device object nothing is said.
inline bool notApplicable(const ADevice *device, int kind, DataModel::CDevicePropertyRecord &property,
                          DataModel::DeviceInputMode inputMode)
{
    constexpr int kNotApplicable = -14;
    if (device == nullptr || !(kind & IK_Special))
        return false;
    int answer = 0;
    if (kind & IK_InputEnable)
        answer = device->fixDeviceInputEnable(property, inputMode);
    else if (kind & IK_Fallback)
        answer = device->fixDeviceFallbackActive(property);
    else
        answer = device->fixDeviceOverrideActive(property, false);
    return answer == kNotApplicable;
}

} // namespace P7742::Controller::RemoteRecords
