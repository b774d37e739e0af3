// Group item states and values: whether the channels behind a group item differ, whether one
// is unread, whether a device under the group is in timeout, whether the item is bound, and
// the value it shows.
#include "Controller/CRemoteManager.h"

#include "Controller/ADevice.h"
#include "Controller/CController.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CGroupManager.h"
#include "Controller/CRemoteManagerRecords.h"
#include "Controller/CRemoteManagerTables.h"

#include "DataModel/device.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/remoteControl.h"

namespace P7742::Controller {

using namespace quorvel::Gui;
using namespace RemoteTables;
using namespace RemoteRecords;
using quorvel::CoreLib::DataTypes::KeyType;
using DataModel::CDevicePropertyRecord;
using DataModel::CRemoteControlRecord;

namespace {

constexpr quint64 kReadMembers = DataModel::VM_Flags | DataModel::VM_Status | DataModel::VM_Key | DataModel::VM_Type
    | DataModel::VM_Value | CRemoteControlRecord::VM_PropertyKeys | CRemoteControlRecord::VM_StateOfKeys;

// A conflicted item (or one the extra condition excludes) loses the bits of the mask and its
// per-key states; true when it was one.
bool clearConflicted(CController *c, quint64 id, CRemoteControlRecord &item, quint32 mask, bool also = false)
{
    if (!item.isConflicted() && !also)
        return false;
    const quint32 old = quint32(item.state());
    const quint32 state = applyState(old, 0, mask);
    if (state != old) {
        item.setState(stateFlags(state));
        item.clearStateOfKeys();
        writeItem(c, id, item);
    }
    return true;
}

bool readProperty(const CController *c, const CRemoteManager::CKey &key, CDevicePropertyRecord &property)
{
    property.setKey(CRemoteManager::CDevicePropertyKey(key));
    return c->getRecord(&property);
}

// The OR of the item's per-key states, within the mask.
quint32 keyStates(const CRemoteControlRecord &item, quint32 mask)
{
    quint32 bits = 0;
    for (const CRemoteManager::CKey &key : item.propertyKeys())
        bits |= item.stateOfKey(key);
    return bits & mask;
}

} // namespace

void CRemoteManager::onUpdateGroupItemStateDifferentInternal(quint64 id)
{
    CRemoteControlRecord item(kReadMembers);
    if (!readItem(controller(), id, item))
        return;
    if (clearConflicted(controller(), id, item, SM_GroupDifferent, item.isRelativeControl()))
        return;
    const QString name = item.functionKey().propertyName();
    const RemoteControlType type = item.controlType();
    const int kind = switchKind(type, name, true);
    CDeviceManager *devices = controller()->deviceManager();
    const QList<CKey> keys = item.propertyKeys();
    for (const CKey &g : keys) {
        const bool sessionId = (kind & IK_TarvexSwitch) && g.recordNumber() != 1
            && g.propertyName() == QLatin1String("Tarvex_SessionId");
        quint32 f = 0;
        QVariant first;
        for (const CKey &c : groupDeviceKeys(g)) {
            CDevicePropertyRecord property(CDevicePropertyRecord::M_Flags | CDevicePropertyRecord::M_Value);
            if (!readProperty(controller(), c, property))
                continue;
            if (notApplicable(devices ? devices->deviceAt(c.deviceId()) : nullptr, kind, property,
                              DataModel::DeviceInputMode(0)))
                f |= SB_Disabled;
            if (!property.isLoaded()) {
                if (sessionId) {
                    f |= SB_Disabled;
                    break;
                }
                continue;
            }
            if (!first.isValid()) {
                first = property.value();
                if (sessionId && first.toString().isEmpty()) {
                    f |= SB_Disabled;
                    break;
                }
                continue;
            }
            bool differs = false;
            if (type == RCT_SwitchMultiple && !sessionId && c.propertyName() == QLatin1String("Settings_InputModes"))
                differs = !sameLogicalInputMode(first.toInt(), property.value().toInt());
            else
                differs = first != property.value() || (sessionId && property.value().toString().isEmpty());
            if (!differs)
                continue;
            if (sessionId) {
                f |= SB_Disabled;
                break;
            }
            if (kind & IK_Special) {
                if (keys.size() == 1 || c.propertyName() == name)
                    f |= SB_DifferentValues;
                if (f & SB_Disabled)
                    break;
                continue;
            }
            if (type == RCT_Eq)
                f |= isEqCurveA(c) ? SB_DifferentValues : SB_DifferentValues2;
            else
                f |= SB_DifferentValues;
            break;
        }
        item.setStateOfKey(g, applyState(item.stateOfKey(g), f, SM_GroupDifferent));
    }
    const quint32 old = quint32(item.state());
    item.setState(stateFlags(applyState(old, keyStates(item, SM_GroupDifferent), SM_GroupDifferent)));
    writeItem(controller(), id, item);
}

void CRemoteManager::onUpdateGroupItemStateNotReadInternal(quint64 id, bool forced)
{
    CRemoteControlRecord item(kReadMembers);
    if (!readItem(controller(), id, item) || clearConflicted(controller(), id, item, SM_GroupNotRead))
        return;
    const quint32 old = quint32(item.state());
    if (!(old & SM_GroupNotRead) && !forced)
        return;
    for (const CKey &g : item.propertyKeys()) {
        const quint32 keyState = item.stateOfKey(g);
        if (!forced && !(keyState & SM_GroupNotRead))
            continue;
        quint32 f = 0;
        for (const CKey &c : groupDeviceKeys(g)) {
            CDevicePropertyRecord property(CDevicePropertyRecord::M_Flags);
            if (!readProperty(controller(), c, property) || property.isLoaded())
                continue;
            f = (item.controlType() == RCT_Eq && !isEqCurveA(c)) ? SB_NotRead2 : SB_NotRead;
            break;
        }
        item.setStateOfKey(g, applyState(keyState, f, SM_GroupNotRead));
    }
    item.setState(stateFlags(applyState(old, keyStates(item, SM_GroupNotRead), SM_GroupNotRead)));
    writeItem(controller(), id, item);
}

void CRemoteManager::onUpdateGroupItemStateTimeout(qulonglong uniqueId)
{
    CRemoteControlRecord item(DataModel::VM_Flags | DataModel::VM_Status | DataModel::VM_Key);
    if (!readItem(controller(), uniqueId, item) || item.functionKey().type() != KeyType::GroupProperty
        || clearConflicted(controller(), uniqueId, item, SM_GroupTimeout))
        return;
    quint32 bits = 0;
    CGroupManager *groups = controller()->groupManager();
    const QList<CKey> channels = groups ? groups->listGroupTreeDeviceChannels(item.functionKey().groupId(), true)
                                        : QList<CKey>();
    for (const CKey &channel : channels) {
        DataModel::CDeviceRecord device(DataModel::CDeviceRecord::M_Status);
        device.setUniqueId(QVariant::fromValue(channel.deviceId()));
        if (controller()->getRecord(&device) && device.isTimeout()) {
            bits = SB_Timeout;
            break;
        }
    }
    const quint32 old = quint32(item.state());
    const quint32 state = applyState(old, bits, SM_GroupTimeout);
    if (state != old) {
        item.setState(stateFlags(state));
        writeItem(controller(), uniqueId, item);
    }
}

void CRemoteManager::onUpdateGroupItemStateUnassigned(qulonglong uniqueId)
{
    CRemoteControlRecord item(DataModel::VM_Flags | DataModel::VM_Status | DataModel::VM_Key
                              | CRemoteControlRecord::VM_PropertyKeys);
    if (!readItem(controller(), uniqueId, item)
        || clearConflicted(controller(), uniqueId, item, SM_GroupUnassigned))
        return;
    const quint32 old = quint32(item.state());
    const bool assigned = !item.propertyKeys().isEmpty() && item.functionKey().isValid();
    const quint32 state = assigned ? applyState(old, 0, SM_GroupUnassigned)
                                   : applyState(old, SB_Unassigned, SM_GroupUnassignedClears);
    if (state != old) {
        item.setState(stateFlags(state));
        writeItem(controller(), uniqueId, item);
    }
}

void CRemoteManager::onUpdateGroupItemValueInternal(quint64 id, const CDevicePropertyKey &key)
{
    CRemoteControlRecord item(kReadMembers);
    if (!readItem(controller(), id, item) || item.isConflicted() || item.isRelativeControl())
        return;
    bool any = false;
    for (const CKey &g : item.propertyKeys()) {
        if (key.isValid()) {
            if (g.recordNumber() != key.recordNumber() || g.propertyName() != key.propertyName())
                continue;
            CDevicePropertyRecord property(CDevicePropertyRecord::M_Flags | CDevicePropertyRecord::M_Value);
            if (readProperty(controller(), key, property) && property.value() != item.value(g)) {
                item.setValue(g, property.value());
                any = true;
                break;
            }
            continue;
        }
        for (const CKey &c : groupDeviceKeys(g)) {
            CDevicePropertyRecord property(CDevicePropertyRecord::M_Flags | CDevicePropertyRecord::M_Value);
            if (readProperty(controller(), c, property) && property.value() != item.value(g)) {
                item.setValue(g, property.value());
                any = true;
                break;
            }
        }
    }
    if (any)
        writeItem(controller(), id, item);
}

} // namespace P7742::Controller
