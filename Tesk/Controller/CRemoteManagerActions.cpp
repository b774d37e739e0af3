// User actions on items: the try (password and mode of a stored item's view, the confirmation, the
// device objects' value checks for a channel or every channel of a group) and the write of an
// adjusted value, relative items kept in step, and the application commands.
#include "Controller/CRemoteManager.h"

#include "Controller/ADevice.h"
#include "Controller/AGuiInterface.h"
#include "Controller/ASnapshotRecall.h"
#include "Controller/CController.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CGroupManager.h"

#include "CDeviceProperty.h"
#include "remoteControl/CRemoteActionData.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/remoteControl.h"
#include "MessageBoxButtons.h"
#include "dataTypes/CGroupPropertyKey.h"


#include <algorithm>
#include <memory>

namespace P7742::Controller {

using namespace quorvel::Gui;
using quorvel::CoreLib::DataTypes::CGroupPropertyKey;
using quorvel::CoreLib::DataTypes::KeyType;
using DataModel::CRemoteControlRecord;
using Buttons = GUI::CMessageBoxButtons::StandardButtons;

namespace {

enum ActionFlag : int {
    AF_Relative = 0x1,
    AF_OffsetOnly = 0x2,
    AF_Confirm = 0x4,
};

constexpr int kRefused = CRemoteActionData::ResultRefused;
constexpr int kAccepted = CRemoteActionData::ResultAccepted;

// Why a value was not written, told to the user where the control is.
const char *const kViewRefuses =
    QT_TRANSLATE_NOOP("P7742::Controller::CRemoteManager", "The control's view is protected or not available in this mode.");
const char *const kNoProperty =
    QT_TRANSLATE_NOOP("P7742::Controller::CRemoteManager", "The control is bound to no amplifier property.");
const char *const kNoAmplifier =
    QT_TRANSLATE_NOOP("P7742::Controller::CRemoteManager", "The amplifier is not available.");
const char *const kValueRefused =
    QT_TRANSLATE_NOOP("P7742::Controller::CRemoteManager", "The amplifier does not take this value.");

// A relative offset must be unsigned or a double; a signed integer is refused.
bool offsetTypeAccepted(const QVariant &value)
{
    const int t = value.userType();
    return t == QMetaType::UInt || t == QMetaType::ULongLong || t == QMetaType::Double;
}

QVariant plus(const QVariant &stored, const QVariant &offset)
{
    return stored.toDouble() + offset.toDouble();
}

quint16 speakerSetupOf(const CController *c, const CRemoteManager::CKey &key, bool *known)
{
    *known = true;
    if (key.channelNumber() < 1)
        return 1;
    DataModel::CDeviceChannelRecord channel(DataModel::CDeviceChannelRecord::M_SpeakerSetup);
    channel.setDeviceId(key.deviceId());
    channel.setChannelNumber(key.channelNumber());
    *known = c->getRecord(&channel);
    return channel.speakerSetupId();
}

} // namespace

// --- the try -------------------------------------------------------------------------------------

void CRemoteManager::remoteTryAction(CRemoteActionData &data)
{
    if (data.actionType == AT_AppCommand) {
        processAppCommand(data);
        return;
    }
    if (data.actionType != AT_Value) {
        data.result = kRefused;
        return;
    }
    CRemoteControlRecord item(CRemoteControlRecord::VM_TargetType | CRemoteControlRecord::VM_Extras
                              | DataModel::VM_ParentId | DataModel::VM_Flags | DataModel::VM_Value);
    bool stored = false;
    const TargetType target = actingItem(data, item, &stored);
    if (!viewAllowsWrite(stored, item)) {
        refuse(data, kViewRefuses);
        return;
    }
    if ((data.flags & AF_Confirm) && stored) {
        QString question = data.value.toBool() ? item.confirmOnMsg() : item.confirmOffMsg();
        if (question.isEmpty())
            question = QStringLiteral("Are you sure?");
        Buttons buttons = Buttons(GUI::CMessageBoxButtons::Ok | GUI::CMessageBoxButtons::Cancel);
        if (AGuiInterface *gui = controller()->gui())
            emit gui->displayMessage(question, tr("Confirmation"), buttons, AGuiInterface::MT_Warning);
        if (buttons != Buttons(GUI::CMessageBoxButtons::Ok)) {
            data.result = kRefused;
            return;
        }
    }
    data.result = kAccepted;
    switch (target) {
    case TT_Group:
        tryGroupAction(data);
        break;
    case TT_DirectAccess:
        tryDirectAction(data);
        break;
    case TT_Snapshot:
    case TT_SystemSettings:
        if (auto *snapshots = dynamic_cast<ASnapshotRecall *>(controller()->slotObject(MS_Snapshot)))
            snapshots->sendSnapshot(data.functionKey.toULongLong());
        break;
    default:
        break;
    }
}

TargetType CRemoteManager::actingItem(const CRemoteActionData &data, CRemoteControlRecord &item, bool *stored) const
{
    *stored = false;
    if (data.senderId.isValid()) {
        item.setUniqueId(QVariant::fromValue(data.senderId.toULongLong()));
        // The record's members count only when it was read: one that is not found keeps the
        // mask it was asked with.
        *stored = controller()->getRecord(&item) && item.checkValidMembers(CRemoteControlRecord::VM_TargetType);
    }
    if (*stored)
        return item.targetType();
    const int fields = data.functionKey.count(QLatin1Char('/')) + 1;
    if (fields == 4)
        return TT_DirectAccess;
    if (fields == 3)
        return TT_Group;
    return TT_None;
}

void CRemoteManager::refuse(CRemoteActionData &data, const char *reason)
{
    data.result = kRefused;
    const QString text = tr(reason);
    qWarning("Remote action on %s refused: %s", qPrintable(data.functionKey), qPrintable(text));
    emit writeRefused(text, data.functionKey);
}

bool CRemoteManager::viewAllowsWrite(bool stored, const CRemoteControlRecord &item) const
{
    // A remote view's item writes only where its view may: the view's password (asked once)
    // and the mode's blocking. A details page's item has no view of its own.
    if (!stored || m_writeAccessChecked)
        return true;
    return controller()->checkUserWriteAccess(QVariant::fromValue(item.viewId()));
}

bool CRemoteManager::deviceLevelKey(CDevicePropertyKey &key) const
{
    quorvel::RemLib::RemoteDriver::CDeviceProperty info;
    info.setKey(CDevicePropertyKey(key.deviceId(), -1, key.propertyName(), key.recordNumber()));
    if (controller()->devicePropertyInfo(info) && info.deviceChannel() == 0)
        key.setChannelNumber(0);
    return key.isValid();
}

void CRemoteManager::tryDirectAction(CRemoteActionData &data)
{
    CDevicePropertyKey key(CKey(KeyType::DeviceProperty, data.functionKey));
    if (!key.isValid() || !deviceLevelKey(key)) {
        refuse(data, kNoProperty);
        return;
    }
    bool known = false;
    const quint16 speaker = speakerSetupOf(controller(), key, &known);
    CDeviceManager *devices = controller()->deviceManager();
    const ADevice *device = devices ? devices->deviceAt(key.deviceId()) : nullptr;
    if (!known || device == nullptr) {
        refuse(data, kNoAmplifier);
        return;
    }
    QVariant copy = data.value;
    data.result = device->adjustDeviceProperty(speaker, key, copy);
    if (data.result == kAccepted)
        controller()->setProperty(key, copy);
    else
        data.value = copy;
    if (data.result == kRefused)
        refuse(data, kValueRefused);
}

void CRemoteManager::tryGroupAction(CRemoteActionData &data)
{
    const CGroupPropertyKey groupKey(CKey(KeyType::GroupProperty, data.functionKey));
    if (!groupKey.isValid()) {
        refuse(data, kNoProperty);
        return;
    }
    const bool relative = data.flags & AF_Relative;
    if (relative) {
        if (!offsetTypeAccepted(data.value)) {
            refuse(data, kValueRefused);
            return;
        }
        if (data.value.toDouble() == 0)
            return;
        if (data.flags & AF_OffsetOnly) {
            CRemoteControlRecord acting(DataModel::VM_Flags | DataModel::VM_Value);
            acting.setUniqueId(QVariant::fromValue(data.senderId.toULongLong()));
            if (controller()->getRecord(&acting) && acting.isRelativeControl())
                syncRelativeControlValues(groupKey, plus(acting.value(groupKey), data.value), false, false);
            return;
        }
    }
    CDeviceManager *devices = controller()->deviceManager();
    const QList<CKey> keys = groupDeviceKeys(groupKey);
    QVariant test = data.value;
    for (const CKey &key : keys) {
        bool known = false;
        const quint16 speaker = speakerSetupOf(controller(), key, &known);
        if (!known)
            continue;
        const ADevice *device = devices ? devices->deviceAt(key.deviceId()) : nullptr;
        if (device == nullptr) {
            refuse(data, kNoAmplifier);
            return;
        }
        double current = 0;
        if (relative) {
            DataModel::CDevicePropertyRecord stored(DataModel::CDevicePropertyRecord::M_Value);
            stored.setKey(CDevicePropertyKey(key));
            if (!controller()->getRecord(&stored)) {
                refuse(data, kNoAmplifier);
                return;
            }
            current = stored.value().toDouble();
            test = current + data.value.toDouble();
        }
        const int code = device->adjustDeviceProperty(speaker, CDevicePropertyKey(key), test);
        if (code == kRefused) {
            refuse(data, kValueRefused);
            return;
        }
        if (code != kAccepted) {
            data.result = code;
            data.value = relative ? QVariant(test.toDouble() - current) : test;
        }
    }
    if (data.result != kAccepted)
        return;
    writeGroupValue(groupKey, keys, data.value, relative);
    if (relative)
        syncRelativeControlValues(groupKey, data.value, true, true);
}

void CRemoteManager::writeGroupValue(const CKey &, const QList<CKey> &keys, const QVariant &value, bool relative)
{
    for (const CKey &key : keys) {
        if (!relative) {
            controller()->setProperty(CDevicePropertyKey(key), value);
            continue;
        }
        DataModel::CDevicePropertyRecord stored(DataModel::CDevicePropertyRecord::M_Value);
        stored.setKey(CDevicePropertyKey(key));
        if (controller()->getRecord(&stored))
            controller()->setProperty(CDevicePropertyKey(key), plus(stored.value(), value));
    }
}

// --- the write of an adjusted value ----------------------------------------------------------------

void CRemoteManager::remoteAction(CRemoteActionData &data)
{
    if (data.actionType != AT_Value)
        return;
    CRemoteControlRecord item(CRemoteControlRecord::VM_TargetType | DataModel::VM_ParentId);
    bool stored = false;
    const TargetType target = actingItem(data, item, &stored);
    if (!viewAllowsWrite(stored, item)) {
        refuse(data, kViewRefuses);
        return;
    }
    if (target == TT_DirectAccess) {
        CDevicePropertyKey key(CKey(KeyType::DeviceProperty, data.functionKey));
        if (!key.isValid() || !deviceLevelKey(key)) {
            refuse(data, kNoProperty);
            return;
        }
        controller()->setProperty(key, data.value);
        return;
    }
    if (target != TT_Group)
        return;
    const CGroupPropertyKey groupKey(CKey(KeyType::GroupProperty, data.functionKey));
    if (!groupKey.isValid()) {
        refuse(data, kNoProperty);
        return;
    }
    const bool relative = data.flags & AF_Relative;
    if (!relative) {
        writeGroupValue(groupKey, groupDeviceKeys(groupKey), data.value, false);
        return;
    }
    if (!offsetTypeAccepted(data.value)) {
        refuse(data, kValueRefused);
        return;
    }
    if (data.value.toDouble() == 0 || (data.flags & AF_OffsetOnly))
        return;
    writeGroupValue(groupKey, groupDeviceKeys(groupKey), data.value, true);
    shiftRelativeItems(groupKey, data.value);
}

void CRemoteManager::shiftRelativeItems(const CKey &groupKey, const QVariant &offset)
{
    CGroupManager *groups = controller()->groupManager();
    QList<quint64> below = groups ? groups->listGroupTreeGroups(groupKey.groupId(), true) : QList<quint64>();
    below.prepend(groupKey.groupId());
    QList<quint64> ids;
    controller()->listValueRecordIdentifiers(DG_RemoteItem, ids);
    for (quint64 id : qAsConst(ids)) {
        CRemoteControlRecord item(DataModel::VM_Flags | DataModel::VM_Value | CRemoteControlRecord::VM_PropertyKeys);
        item.setUniqueId(QVariant::fromValue(id));
        if (!controller()->getRecord(&item) || !item.isRelativeControl())
            continue;
        for (const CKey &key : item.propertyKeys()) {
            if (key.propertyName() != groupKey.propertyName() || key.recordNumber() != groupKey.recordNumber()
                || !below.contains(key.groupId()))
                continue;
            CRemoteControlRecord shifted;
            shifted.setUniqueId(item.uniqueId());
            shifted.setValue(key, plus(item.value(key), offset));
            controller()->setRecord(shifted.uniqueId(), &shifted, nullptr, nullptr, true);
        }
    }
}

void CRemoteManager::syncRelativeControlValues(const CKey &key, const QVariant &value, bool addToValue, bool recursive)
{
    for (quint64 id : listRemoteItemIds(key, false, RCT_Unknown, false)) {
        CRemoteControlRecord item(DataModel::VM_Flags | DataModel::VM_Value);
        item.setUniqueId(QVariant::fromValue(id));
        if (!controller()->getRecord(&item) || !item.isRelativeControl())
            continue;
        CRemoteControlRecord change;
        change.setUniqueId(item.uniqueId());
        change.setValue(key, (addToValue || recursive) ? plus(item.value(key), value) : value);
        controller()->setRecord(change.uniqueId(), &change, nullptr, nullptr, true);
    }
    if (!recursive)
        return;
    CGroupManager *groups = controller()->groupManager();
    for (quint64 group : groups ? groups->listGroupTreeGroups(key.groupId(), true) : QList<quint64>()) {
        CKey below = key;
        below.setGroupId(group);
        syncRelativeControlValues(below, value, true, false);
    }
}

} // namespace P7742::Controller
