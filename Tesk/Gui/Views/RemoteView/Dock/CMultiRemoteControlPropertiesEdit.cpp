// Several items' edits: one change pair per readable item, the per-item target setters, the
// moves of joined blocks, one undo command with the common data, and the undo hooks.
#include "CMultiRemoteControlProperties.h"

#include "CDeviceProperty.h"
#include "CRemotePropertiesTableModel.h"
#include "CWaitCursor.h"
#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/CRemoteManager.h"
#include "Controller/UndoManager/CChangeRemoteItemCommandProperties.h"
#include "Controller/UndoManager/CUndoManager.h"
#include "Gui/mainWindow/CMainWindow.h"
#include "ItemPropertyRows.h"
#include "PropertiesDockFunctions.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CGroupPropertyKey.h"
#include "dataTypes/CSnapshotKey.h"
#include "dataTypes/CViewKey.h"

#include <QAction>

#include <algorithm>

namespace P7742::GUI::Views::RemoteView::Dock {

using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::CoreLib::DataTypes::CGroupPropertyKey;
using quorvel::CoreLib::DataTypes::CKey;
using quorvel::CoreLib::DataTypes::KeyType;
namespace QGui = quorvel::Gui;
using Record = CMultiRemoteControlProperties::Record;

namespace MultiItemEdits {

constexpr quint64 kItemTargetMembers = Record::VM_TargetType | Record::VM_TargetChannelGui | DataModel::VM_Type
                                       | DataModel::VM_Key | DataModel::VM_Flags;

bool addressesCommand(int type)
{
    return type >= QGui::TT_Snapshot && type <= QGui::TT_View;
}

// The record number of a function with count records: 1 to count, 0 for one record.
quint16 fitRecord(int number, int count)
{
    return count > 1 ? quint16(std::min(std::max(1, number), count)) : 0;
}

bool lookUp(quint16 device, int channel, const QString &name, quorvel::RemLib::RemoteDriver::CDeviceProperty &property)
{
    Controller::AController *controller = CApplication::controller();
    property.setDeviceId(device);
    property.setDeviceChannel(channel);
    property.setPropertyName(name, QString());
    return controller && controller->devicePropertyInfo(property);
}

bool offered(QGui::RemoteControlType type, const QVariant &group, const QString &name)
{
    Controller::AController *controller = CApplication::controller();
    Controller::CRemoteManager *remote = controller ? controller->remoteManager() : nullptr;
    if (!remote)
        return false;
    const QGui::TargetType target = group.isValid() ? QGui::TT_Group : QGui::TT_None;
    for (const PropertiesChoice &choice : remote->availableFunctions(type, target, group)) {
        if (choice.first.toString() == name)
            return true;
    }
    return false;
}

// The change mask the table re-reads after an edit of the row.
quint64 refreshMask(PropertiesTableRow row, const Record &lastChange)
{
    switch (row) {
    case PTR_Alignment: return Record::VM_Alignment;
    case PTR_Color: return Record::VM_MainColor;
    case PTR_ColorSecondary: return Record::VM_SubColor;
    case PTR_Name: return DataModel::VM_Name;
    case PTR_NameAlignment: return Record::VM_LabelAlignment;
    case PTR_Height:
    case PTR_Width: return DataModel::VM_Geometry;
    case PTR_Orientation: return DataModel::VM_Flags;
    case PTR_Function:
    case PTR_Subfunction:
    case PTR_Target:
    case PTR_TargetType: return lastChange.validMembers();
    default: return 0;
    }
}

} // namespace MultiItemEdits

using namespace MultiItemEdits;

bool CMultiRemoteControlProperties::readPair(int position, Record &change, Record &before) const
{
    if (!getRecord(position, StoredMembers, before))
        return false;
    before.setViewId(m_viewId);
    change = Record();
    change.setUniqueId(before.uniqueId());
    change.setViewId(m_viewId);
    return true;
}

bool CMultiRemoteControlProperties::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() != 1 || !value.isValid()
        || (value.isNull() && value.type() != QVariant::String))
        return false;
    if (role == Qt::UserRole) {
        m_rowMarks.insert(index.row(), value);
        return false;
    }
    if (role != Qt::EditRole)
        return false;
    auto *model = qobject_cast<CRemotePropertiesTableModel *>(const_cast<QAbstractItemModel *>(index.model()));
    quorvel::Gui::CWaitCursor wait;
    const CommonData before = m_data;
    const PropertiesTableRow row = PropertiesTableRow(index.row());
    if (row == PTR_JoinSplit) {
        CMainWindow *window = GetMainWindow();
        QAction *join = window ? window->action(AA_JoinSplit) : nullptr;
        if (join)
            join->trigger();
        updateProperties(join ? quint64(DataModel::VM_JoinedId) : quint64(0), model);
        return true;
    }
    m_applying = true;
    QList<QPair<Record, Record>> pairs;
    QSet<quint16> movedBlocks;
    bool result = false;
    for (int n = 0; n < m_ids.count(); ++n)
        applyRow(row, value, n, pairs, movedBlocks, result);
    Controller::AController *controller = CApplication::controller();
    if (auto *undo = Controller::UndoManager::CUndoManager::getInstance()) {
        auto *command = new Controller::UndoManager::CChangeRemoteItemCommandProperties(pairs, m_data, before);
        command->setText(QCoreApplication::translate("P7742Text", "Changed %1 controls").arg(pairs.count()));
        undo->push(command, true);
    } else if (controller) {
        for (const auto &pair : qAsConst(pairs))
            controller->setRecord(pair.first.uniqueId(), &pair.first);
    }
    m_applying = false;
    updateProperties(refreshMask(row, pairs.isEmpty() ? Record() : pairs.last().first), model);
    return result;
}

bool CMultiRemoteControlProperties::applyRow(PropertiesTableRow row, const QVariant &value, int position,
                                             QList<QPair<Record, Record>> &pairs, QSet<quint16> &movedBlocks,
                                             bool &result)
{
    Record change, before;
    if (!readPair(position, change, before))
        return false;
    const ItemIntRow *intRow = itemIntRow(row);
    switch (row) {
    case PTR_Alignment:
    case PTR_Color:
    case PTR_ColorSecondary:
    case PTR_NameAlignment:
        (change.*intRow->set)(value.toInt());
        result = true;
        break;
    case PTR_Name:
        change.setDisplayName(value.toString());
        result = true;
        break;
    case PTR_Function:
        result = setFunction(value.toString(), position, change);
        break;
    case PTR_Subfunction:
        result = setRecord(quint16(value.toInt()), position, change);
        break;
    case PTR_Target:
        result = setTarget(value.toString(), position, change);
        break;
    case PTR_TargetType:
        result = setTargetType(value.toInt(), position, change);
        break;
    case PTR_Width:
    case PTR_Height:
        setGeometry(row, position, geometryValue(value), change);
        result = true;
        break;
    case PTR_Orientation: {
        quint32 flags = quint32(before.controlFlags()) & ~quint32(QGui::CF_Horizontal);
        if (value.toBool())
            flags |= QGui::CF_Horizontal;
        change.setControlFlags(Record::ControlFlags(flags));
        result = true;
        break;
    }
    case PTR_PositionX:
    case PTR_PositionY: {
        const bool horizontal = row == PTR_PositionX;
        const quint16 joined = position < m_itemData.count() ? m_itemData.at(position).joinedId : 0;
        auto edge = [horizontal](const QRectF &g) { return horizontal ? g.x() : g.y(); };
        if (joined == 0) {
            setGeometry(row, position, geometryValue(value), change);
        } else if (movedBlocks.contains(joined)) {
            return true; // moved with its block already
        } else {
            const int reference = farthermostJoinedItemIndex(joined, horizontal ? 0 : 2);
            const double delta = geometryValue(value) - edge(m_itemData.at(reference).geometry);
            setGeometry(row, position, edge(m_itemData.at(position).geometry) + delta, change);
            pairs.append({ change, before });
            for (int later = position + 1; later < m_ids.count(); ++later) {
                const itemData &entry = m_itemData.at(later);
                Record laterChange, laterBefore;
                if (!entry.readable || entry.joinedId != joined || !readPair(later, laterChange, laterBefore))
                    continue;
                setGeometry(row, later, edge(entry.geometry) + delta, laterChange);
                pairs.append({ laterChange, laterBefore });
            }
            movedBlocks.insert(joined);
            result = true;
            return true;
        }
        result = true;
        break;
    }
    default:
        break;
    }
    if (change.checkValidMembers(Record::VM_Alignment))
        change.setAlignment(change.alignment() | kAlignVCenter);
    pairs.append({ change, before });
    return true;
}

void CMultiRemoteControlProperties::setGeometry(PropertiesTableRow row, int position, double value, Record &change)
{
    if (position < 0 || position >= m_itemData.count() || !m_itemData.at(position).readable)
        return;
    QRectF g = m_itemData.at(position).geometry;
    switch (row) {
    case PTR_PositionX: g.moveLeft(value); break;
    case PTR_PositionY: g.moveTop(value); break;
    case PTR_Width: g.setWidth(value); break;
    case PTR_Height: g.setHeight(value); break;
    default: return;
    }
    change.setGeometry(g);
    m_itemData[position].geometry = g;
}

bool CMultiRemoteControlProperties::setTargetType(int type, int position, Record &change)
{
    m_data.commonTargetType = QGui::TargetType(type);
    m_data.flag5 = 1;
    Record item;
    if (!getRecord(position, kItemTargetMembers | DataModel::VM_Value, item) || !item.isControlItem())
        return true;
    if (int(item.targetType()) == type)
        return true;
    change.setTargetType(QGui::TargetType(type));
    change.setActionType(type == QGui::TT_View ? QGui::AT_AppCommand : QGui::AT_Value);
    const CKey function = item.functionKey();
    m_data.commonTarget.clear();
    m_data.flag4 = 1;
    if (type == QGui::TT_DirectAccess && item.targetType() == QGui::TT_Group) {
        change.setFunctionKey(CDevicePropertyKey(0, 0, function.propertyName(), function.recordNumber()));
    } else if (type == QGui::TT_Group && item.targetType() == QGui::TT_DirectAccess) {
        change.setFunctionKey(CGroupPropertyKey(0, function.propertyName(), function.recordNumber()));
    } else {
        change.setFunctionKey(CKey());
        m_data.commonFunction.clear();
        m_data.flag1 = 1;
        m_data.commonRecord = 0;
        m_data.flag3 = 1;
    }
    if (item.controlType() == QGui::RCT_Switch) {
        const bool before = addressesCommand(item.targetType());
        const bool after = addressesCommand(type);
        Record flags(item);
        if (!before && after)
            setSwitchValue(flags, 1);
        else if (before && !after)
            setSwitchValue(flags, 2);
        if (before != after)
            change.setControlFlags(flags.controlFlags());
    }
    return true;
}

bool CMultiRemoteControlProperties::setTarget(const QString &target, int position, Record &change)
{
    m_data.commonTarget = target;
    m_data.flag4 = 1;
    Record item;
    if (!getRecord(position, Record::VM_TargetType | DataModel::VM_Type | DataModel::VM_Key | DataModel::VM_Flags, item)
        || !item.isControlItem())
        return true;
    Controller::CRemoteManager *remote = CApplication::controller() ? CApplication::controller()->remoteManager() : nullptr;
    const int type = m_data.commonTargetType;
    change.setTargetType(QGui::TargetType(type));
    change.setActionType(type == QGui::TT_View ? QGui::AT_AppCommand : QGui::AT_Value);
    int shownChannel = 0;
    const CKey function = item.functionKey();
    if (item.controlType() == QGui::RCT_Channel) {
        const CDeviceChannelKey channel(target);
        change.setFunctionKey(channel);
        change.setTargetType(QGui::TT_DirectAccess);
        shownChannel = channel.channelNumber();
    } else if (type == QGui::TT_Group) {
        CGroupPropertyKey key(target.toULongLong(), function.propertyName(), function.recordNumber());
        bool supported = true;
        if (!function.propertyName().isEmpty()) {
            if (key.isValid())
                supported = remote && remote->isPropertySupported(&key, true);
            else
                supported = (remote && remote->isPropertyOfDisabledFeature(function.propertyName()))
                            || offered(item.controlType(), target.toULongLong(), function.propertyName());
        }
        if (supported)
            key.setRecordNumber(fitRecord(key.recordNumber(), propertyRecordCount(key)));
        else
            key.clear(false);
        change.setFunctionKey(key);
    } else if (type == QGui::TT_DirectAccess) {
        const CDeviceChannelKey channel(target);
        const QString name = function.propertyName().isEmpty() ? m_data.commonFunction : function.propertyName();
        CDevicePropertyKey key;
        key.setPropertyName(function.propertyName());
        if (channel.isValid()) {
            quorvel::RemLib::RemoteDriver::CDeviceProperty property;
            if (!lookUp(channel.deviceId(), -1, name, property) && !property.uniquePropertyName().isEmpty()) {
                key.clear(false);
            } else {
                key.setChannelNumber(property.deviceChannel() < 1 ? 0 : channel.channelNumber());
                key.setDeviceId(channel.deviceId());
                key.setRecordNumber(fitRecord(function.recordNumber(), property.record()));
            }
        }
        change.setFunctionKey(key);
        if (item.isRelativeControl())
            change.setControlFlags(item.controlFlags() & ~Record::ControlFlags(QGui::CF_Relative));
        shownChannel = channel.channelNumber();
    } else if (type == QGui::TT_Snapshot || type == QGui::TT_SystemSettings) {
        change.setFunctionKey(quorvel::CoreLib::DataTypes::CSnapshotKey(target.toULongLong()));
    } else if (type == QGui::TT_View) {
        change.setFunctionKey(quorvel::CoreLib::DataTypes::CViewKey(target.toULongLong()));
    }
    change.setTargetChannelGui(shownChannel);
    change.setControlType(item.controlType());
    // The new target's defaults, worked out on a record of their own.
    Record defaults;
    defaults.setUniqueId(change.uniqueId());
    defaults.setControlType(change.controlType());
    defaults.setTargetType(change.targetType());
    defaults.setFunctionKey(change.functionKey());
    bool differs = false;
    const auto common = Record::ControlFlags(commonValue(DataModel::VM_Flags, &differs, false).toUInt());
    if (common.testFlag(QGui::CF_Relative))
        defaults.setControlFlags(common);
    if (propertyDefaults(defaults)) {
        if (addressesCommand(type)) {
            change.setDisplayName(defaults.displayName());
            change.setMainColorIndex(defaults.mainColorIndex());
        } else {
            change.setDecimals(defaults.decimals());
            change.setUnit(defaults.unit());
            change.setStep(defaults.step());
        }
    }
    return true;
}

bool CMultiRemoteControlProperties::setFunction(const QString &name, int position, Record &change)
{
    if (name == multipleFunctionsToken || name == hiddenFunctionToken)
        return false;
    m_data.commonFunction = name;
    m_data.flag1 = 1;
    Record item;
    if (!getRecord(position, kItemTargetMembers, item) || !item.isControlItem()
        || item.controlType() == QGui::RCT_Channel)
        return true;
    change.setControlType(item.controlType());
    const int type = m_data.flag5 ? int(m_data.commonTargetType) : int(item.targetType());
    const QString target = m_data.flag4 ? m_data.commonTarget : targetText(item);
    const CKey function = item.functionKey();
    change.setTargetType(QGui::TargetType(type));
    int shownChannel = 0;
    bool result = true;
    if (type == QGui::TT_DirectAccess) {
        const CDeviceChannelKey channel(target);
        CDevicePropertyKey key(channel.deviceId(), channel.channelNumber(), name);
        shownChannel = channel.channelNumber();
        if (key.isValid()) {
            quorvel::RemLib::RemoteDriver::CDeviceProperty property;
            if (lookUp(key.deviceId(), -1, name, property)) {
                if (property.deviceChannel() == 0)
                    key.setChannelNumber(0);
                key.setRecordNumber(fitRecord(function.recordNumber(), property.record()));
            } else {
                key.clear(false);
            }
        }
        change.setFunctionKey(key);
    } else if (type == QGui::TT_Group) {
        CGroupPropertyKey key(target.toULongLong(), name, function.recordNumber());
        const bool known = key.isValid() ? offered(item.controlType(), target.toULongLong(), name)
                                         : offered(item.controlType(), QVariant(), name);
        if (known)
            key.setRecordNumber(fitRecord(key.recordNumber(), propertyRecordCount(key)));
        else
            key.clear(false);
        change.setFunctionKey(key);
    } else {
        change.setFunctionKey(CKey());
        result = false;
    }
    change.setTargetChannelGui(shownChannel);
    bool differs = false;
    const auto common = Record::ControlFlags(commonValue(DataModel::VM_Flags, &differs, false).toUInt());
    if (common.testFlag(QGui::CF_Relative))
        change.setControlFlags(common);
    propertyDefaults(change);
    return result;
}

bool CMultiRemoteControlProperties::setRecord(quint16 record, int position, Record &change)
{
    m_data.commonRecord = record;
    m_data.flag3 = 1;
    Record item;
    if (!getRecord(position, kItemTargetMembers, item))
        return false;
    change.setControlType(item.controlType());
    const CKey function = item.functionKey();
    if (!function.isValid())
        return false;
    if (item.targetType() == QGui::TT_DirectAccess) {
        CDevicePropertyKey key(function);
        key.setRecordNumber(record);
        if (key.isValid()) {
            quorvel::RemLib::RemoteDriver::CDeviceProperty property;
            if (!lookUp(key.deviceId(), key.channelNumber(), key.propertyName(), property))
                key.clear(false);
            else
                key.setRecordNumber(fitRecord(record, property.record()));
        }
        change.setFunctionKey(key);
        return true;
    }
    if (item.targetType() == QGui::TT_Group) {
        CGroupPropertyKey key(function);
        key.setRecordNumber(record);
        if (!key.isValid())
            return false;
        key.setRecordNumber(fitRecord(record, propertyRecordCount(key)));
        change.setFunctionKey(key);
        return true;
    }
    return false;
}

void CMultiRemoteControlProperties::takeData(int index, bool undo)
{
    auto *manager = Controller::UndoManager::CUndoManager::getInstance();
    const auto *command = manager ? dynamic_cast<const Controller::UndoManager::CChangeRemoteItemCommandProperties *>(
                                        manager->command(index))
                                  : nullptr;
    if (command)
        m_data = undo ? command->undoData() : command->redoData();
}

void CMultiRemoteControlProperties::onAboutToUndo(int index, int id)
{
    if (id == Controller::UndoManager::CI_ChangeItemProperties)
        takeData(index, true);
}

void CMultiRemoteControlProperties::onAboutToRedo(int index, int id)
{
    if (id == Controller::UndoManager::CI_ChangeItemProperties)
        takeData(index, false);
}

} // namespace P7742::GUI::Views::RemoteView::Dock
