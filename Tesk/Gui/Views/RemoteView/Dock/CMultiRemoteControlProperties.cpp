// Several items' rows: common values, marks, offered lists, ranges and the re-read.
//
// The common target data's flags: flag1 the function, flag3 the record number, flag4 the
// target and flag5 the target type were set for the whole selection (flag2 is not used).
#include "CMultiRemoteControlProperties.h"

#include "CDeviceProperty.h"
#include "CQuorvelStyle.h"
#include "CRemotePropertiesTableModel.h"
#include "CUsageList.h"
#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/CGroupManager.h"
#include "Controller/CRemoteManager.h"
#include "Controller/P7742Text.h"
#include "Controller/UndoManager/CUndoManager.h"
#include "DataModel/view.h"
#include "PropertiesDockFunctions.h"
#include "Gui/Views/RemoteView/CRemoteView.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CGroupKey.h"
#include "dataTypes/CGroupPropertyKey.h"
#include "dataTypes/CSnapshotKey.h"
#include "dataTypes/CViewKey.h"

#include <QApplication>

#include <algorithm>

namespace P7742::GUI::Views::RemoteView::Dock {

using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::CoreLib::DataTypes::CGroupKey;
using quorvel::CoreLib::DataTypes::CGroupPropertyKey;
using quorvel::CoreLib::DataTypes::CKey;
using quorvel::CoreLib::DataTypes::KeyType;
namespace QGui = quorvel::Gui;
using Record = CMultiRemoteControlProperties::Record;

namespace MultiItemProperties {

constexpr quint64 kTargetMembers = Record::VM_TargetType | Record::VM_TargetChannelGui | DataModel::VM_Key;

Controller::CRemoteManager *remote()
{
    Controller::AController *controller = CApplication::controller();
    return controller ? controller->remoteManager() : nullptr;
}

bool isTargetRow(PropertiesTableRow row)
{
    return row == PTR_TargetType || row == PTR_Target || row == PTR_Function;
}

// The rows a selection shows when both merged lists have them.
bool isSharedRow(PropertiesTableRow row)
{
    switch (row) {
    case PTR_Alignment: case PTR_Color: case PTR_ColorSecondary: case PTR_Name: case PTR_Subfunction:
    case PTR_Header: case PTR_Height: case PTR_NameAlignment: case PTR_Orientation: case PTR_PositionX:
    case PTR_PositionY: case PTR_Width:
        return true;
    default:
        return false;
    }
}

int targetRowCount(const QList<PropertiesTableRow> &rows)
{
    return int(std::count_if(rows.begin(), rows.end(), isTargetRow));
}

QStringList choiceValues(const PropertiesChoiceList &list)
{
    QStringList values;
    for (const PropertiesChoice &choice : list)
        values << choice.first.toString();
    return values;
}

// The first list added, every later one intersected into it.
struct CommonList
{
    PropertiesChoiceList list;
    bool first = true;
    void add(const PropertiesChoiceList &own)
    {
        if (first)
            list = own;
        else
            quorvel::CoreLib::intersect(list, own);
        first = false;
    }
};

} // namespace MultiItemProperties

using namespace MultiItemProperties;

CMultiRemoteControlProperties::CMultiRemoteControlProperties()
{
    clear();
    if (auto *undo = Controller::UndoManager::CUndoManager::getInstance()) {
        connect(undo, &Controller::UndoManager::CUndoManager::aboutToUndo, this,
                &CMultiRemoteControlProperties::onAboutToUndo);
        connect(undo, &Controller::UndoManager::CUndoManager::aboutToRedo, this,
                &CMultiRemoteControlProperties::onAboutToRedo);
    }
}

CMultiRemoteControlProperties::~CMultiRemoteControlProperties() = default;

bool CMultiRemoteControlProperties::init(const QList<quint64> &ids)
{
    m_ids = ids;
    cacheItemData();
    return true;
}

void CMultiRemoteControlProperties::clear()
{
    m_applying = false;
    m_ids.clear();
    m_rowMarks.clear();
    m_viewId = 0;
}

bool CMultiRemoteControlProperties::getRecord(int position, quint64 mask, Record &record) const
{
    Controller::AController *controller = CApplication::controller();
    if (mask == 0 || position < 0 || position >= m_ids.count() || !controller)
        return false;
    record.setValidMembers(mask);
    record.setUniqueId(QVariant::fromValue<qulonglong>(m_ids.at(position)));
    return controller->getRecord(&record);
}

void CMultiRemoteControlProperties::cacheItemData()
{
    m_itemData.clear();
    for (int n = 0; n < m_ids.count(); ++n) {
        Record record;
        itemData entry;
        if (getRecord(n, DataModel::VM_Geometry | DataModel::VM_JoinedId, record)) {
            entry.geometry = record.geometry();
            entry.joinedId = record.joinedId();
            entry.readable = true;
        }
        m_itemData.append(entry);
    }
}

QGui::RemoteControlType CMultiRemoteControlProperties::commonControlType() const
{
    QGui::RemoteControlType common = QGui::RCT_Unknown;
    for (int n = 0; n < m_ids.count(); ++n) {
        Record record;
        if (!getRecord(n, DataModel::VM_Type, record))
            return QGui::RCT_Unknown;
        if (n == 0)
            common = record.controlType();
        else if (record.controlType() != common)
            return QGui::RCT_Unknown;
    }
    return common;
}

int CMultiRemoteControlProperties::commonTargetType(bool &differs) const
{
    differs = false;
    int common = -1;
    bool first = true;
    for (int n = 0; n < m_ids.count(); ++n) {
        Record record;
        if (!getRecord(n, Record::VM_TargetType | DataModel::VM_Type, record))
            return -1;
        if (!record.isControlItem())
            continue;
        if (first) {
            common = record.targetType();
            first = false;
        } else if (record.targetType() != common) {
            differs = true;
            return -1;
        }
    }
    return common;
}

QString CMultiRemoteControlProperties::targetText(const Record &item)
{
    // The target alone counts: an item given its group or channel but no function yet names
    // its target as well as one with a function (only a target key that is itself invalid
    // counts as none).
    const CKey key = item.functionKey();
    switch (item.targetType()) {
    case QGui::TT_Group:
        return (key.type() == KeyType::Group || key.type() == KeyType::GroupProperty) && key.groupId() != 0
            ? QString::number(key.groupId())
            : QString();
    case QGui::TT_DirectAccess: {
        if (key.type() != KeyType::DeviceProperty || key.deviceId() == 0)
            return QString();
        const CDeviceChannelKey channel(key.deviceId(), item.targetChannelGui());
        return channel.isValid() ? channel.toString() : QString();
    }
    case QGui::TT_Snapshot:
    case QGui::TT_SystemSettings:
        return key.type() == KeyType::Snapshot && key.isValid() ? QString::number(key.snapshotId()) : QString();
    case QGui::TT_View:
        return key.type() == KeyType::View && key.isValid() ? QString::number(key.viewId()) : QString();
    default:
        return QString();
    }
}

QString CMultiRemoteControlProperties::commonTarget(bool &differs) const
{
    differs = false;
    CUsageList<QString> usage;
    QStringList seen;
    for (int n = 0; n < m_ids.count(); ++n) {
        Record record;
        if (!getRecord(n, kTargetMembers | DataModel::VM_Type, record) || !record.isControlItem())
            continue;
        if (int(record.targetType()) != int(m_data.commonTargetType)) {
            differs = true;
            return QString();
        }
        const QString text = targetText(record);
        usage.append(text);
        if (!seen.contains(text))
            seen << text;
    }
    differs = seen.count() > 1;
    // The most used text; among equal counts the first met.
    QString best;
    int bestCount = 0;
    for (const QString &text : qAsConst(seen)) {
        if (usage.count(text) > bestCount) {
            best = text;
            bestCount = usage.count(text);
        }
    }
    return best;
}

QString CMultiRemoteControlProperties::commonFunction(bool &differs) const
{
    differs = false;
    QString common;
    bool first = true;
    for (int n = 0; n < m_ids.count(); ++n) {
        Record record;
        if (!getRecord(n, Record::VM_TargetType | DataModel::VM_Type | DataModel::VM_Key, record)
            || !record.isControlItem())
            continue;
        const bool named = record.targetType() == QGui::TT_Group || record.targetType() == QGui::TT_DirectAccess;
        const QString name = named ? record.functionKey().propertyName() : QString();
        if (first) {
            common = name;
            first = false;
        } else if (name != common) {
            differs = true;
            return QString();
        }
    }
    return common;
}

int CMultiRemoteControlProperties::commonRecordCount() const
{
    int count = 0;
    bool first = true;
    for (int n = 0; n < m_ids.count(); ++n) {
        Record record;
        if (!getRecord(n, DataModel::VM_Key, record))
            continue;
        const int own = propertyRecordCount(record.functionKey());
        count = first ? own : std::min(count, own);
        first = false;
    }
    return count;
}

quint16 CMultiRemoteControlProperties::commonRecordNumber(bool &differs) const
{
    differs = false;
    if (m_ids.isEmpty())
        return 1;
    quint16 common = 0;
    bool first = true;
    for (int n = 0; n < m_ids.count(); ++n) {
        Record record;
        if (!getRecord(n, Record::VM_TargetType | DataModel::VM_Key, record))
            continue;
        if (record.targetType() != QGui::TT_Group && record.targetType() != QGui::TT_DirectAccess)
            return 0;
        const quint16 number = record.functionKey().isValid() ? record.functionKey().recordNumber() : 0;
        if (first) {
            common = number;
            first = false;
        } else if (number != common) {
            differs = true;
        }
    }
    return common;
}

QVariant CMultiRemoteControlProperties::commonValue(quint64 member, bool *differs, bool keepFirst) const
{
    if (differs)
        *differs = false;
    auto valueOf = [member](const Record &record) {
        const QVariant value = record.memberValue(member);
        return member == Record::VM_Alignment ? QVariant(value.toInt() & 7) : value;
    };
    Record first;
    if (!getRecord(0, member, first))
        return QVariant();
    const QVariant candidate = valueOf(first);
    for (int n = 1; n < m_ids.count(); ++n) {
        Record record;
        if (!getRecord(n, member, record))
            break;
        if (valueOf(record) != candidate) {
            if (differs)
                *differs = true;
            return keepFirst ? candidate : QVariant();
        }
    }
    return candidate;
}

Record::ControlFlags CMultiRemoteControlProperties::commonFlags(quint32 mask, bool *differs, bool keepFirst) const
{
    if (differs)
        *differs = false;
    Record first;
    if (!getRecord(0, DataModel::VM_Flags, first))
        return Record::ControlFlags();
    const quint32 candidate = quint32(first.controlFlags()) & mask;
    for (int n = 1; n < m_ids.count(); ++n) {
        Record record;
        if (!getRecord(n, DataModel::VM_Flags, record))
            break;
        const quint32 own = quint32(record.controlFlags()) & mask;
        if (own != candidate) {
            if (differs)
                *differs = true;
            return Record::ControlFlags(keepFirst ? candidate : candidate & own);
        }
    }
    return Record::ControlFlags(candidate);
}

double CMultiRemoteControlProperties::blockEdge(int position, bool horizontal) const
{
    const itemData &entry = m_itemData.at(position);
    double edge = horizontal ? entry.geometry.x() : entry.geometry.y();
    if (entry.joinedId == 0)
        return edge;
    for (const itemData &other : m_itemData) {
        if (other.readable && other.joinedId == entry.joinedId)
            edge = std::min(edge, horizontal ? other.geometry.x() : other.geometry.y());
    }
    return edge;
}

int CMultiRemoteControlProperties::commonGeometry(CommonGeometry which, bool *differs, bool keepFirst) const
{
    if (differs)
        *differs = false;
    if (m_ids.isEmpty() || m_itemData.isEmpty())
        return 0;
    const bool horizontal = which == CG_PositionX;
    auto valueAt = [&](int n) {
        const QRectF &g = m_itemData.at(n).geometry;
        switch (which) {
        case CG_Width: return int(g.width());
        case CG_Height: return int(g.height());
        default: return int(blockEdge(n, horizontal));
        }
    };
    // The reference: the first readable entry, whichever item is current, so a row whose items
    // differ shows the value of the item the other rows show (Target on a tie, Color, Name),
    // not another's; a joined block counts with its left (top) edge, the reference's as every
    // other.
    int reference = -1;
    for (int n = 0; n < m_itemData.count() && reference < 0; ++n) {
        if (m_itemData.at(n).readable)
            reference = n;
    }
    if (reference < 0)
        return 0;
    const int candidate = valueAt(reference);
    for (int n = 0; n < m_itemData.count(); ++n) {
        if (n == reference || !m_itemData.at(n).readable)
            continue;
        if (valueAt(n) != candidate) {
            if (differs)
                *differs = true;
            return keepFirst ? candidate : 0;
        }
    }
    return candidate;
}

QList<QGui::RemoteControlType> CMultiRemoteControlProperties::remoteControlTypes() const
{
    QList<QGui::RemoteControlType> types;
    for (int n = 0; n < m_ids.count(); ++n) {
        Record record;
        if (getRecord(n, DataModel::VM_Type, record))
            types << record.controlType();
    }
    return types;
}

QList<PropertiesTableRow> CMultiRemoteControlProperties::tableRowArrayEx(QGui::RemoteControlType type,
                                                                         const QList<PropertiesTableRow> &excluded)
{
    QList<PropertiesTableRow> rows;
    if (type == QGui::RCT_Channel)
        rows = channelMultiSelectionRows();
    else if (type >= QGui::RCT_Fader && type <= QGui::RCT_SwitchRadio)
        rows = tableRowArray(type);
    else
        qWarning("Unknown RemoteControlType given in %s %d", __FILE__, __LINE__);
    QList<PropertiesTableRow> out;
    for (PropertiesTableRow row : qAsConst(rows)) {
        if (!excluded.contains(row))
            out << row;
    }
    return out;
}

QList<PropertiesTableRow> CMultiRemoteControlProperties::intersectTableRows(const QList<PropertiesTableRow> &a,
                                                                            const QList<PropertiesTableRow> &b)
{
    if (a.isEmpty() || b.isEmpty())
        return {};
    const int countA = targetRowCount(a);
    const bool aDrives = countA == 3 || targetRowCount(b) < countA;
    const QList<PropertiesTableRow> &driving = aDrives ? a : b;
    const QList<PropertiesTableRow> &other = aDrives ? b : a;
    // No separator rows: the selection's table lists its rows without them.
    QList<PropertiesTableRow> out;
    for (PropertiesTableRow row : driving) {
        if (isTargetRow(row) || (isSharedRow(row) && other.contains(row)))
            out << row;
    }
    return out;
}

QList<PropertiesTableRow> CMultiRemoteControlProperties::tableRows() const
{
    const QList<QGui::RemoteControlType> types = remoteControlTypes();
    if (types.isEmpty())
        return {};
    QList<PropertiesTableRow> rows = tableRowArrayEx(types.first(), {});
    for (int n = 1; n < types.count(); ++n)
        rows = intersectTableRows(rows, tableRowArrayEx(types.at(n), {}));
    rows << PTR_JoinSplit;
    return rows;
}

QString CMultiRemoteControlProperties::rowCaption(PropertiesTableRow row) const
{
    if (row != PTR_Header)
        return AProperties::rowCaption(row);
    const QGui::RemoteControlType type = commonControlType();
    return type == QGui::RCT_Unknown ? QCoreApplication::translate("P7742Text", "Several types")
                                     : P7742Text::remoteItemName(type);
}

QVariant CMultiRemoteControlProperties::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (role == Qt::BackgroundRole) {
        auto *style = qobject_cast<QGui::CQuorvelStyle *>(QApplication::style());
        if (style && m_rowMarks.value(index.row()).toBool())
            return style->attentionBrush(QGui::CQuorvelStyle::CL_Level0);
        return QVariant();
    }
    if (role == Qt::UserRole)
        return index.column() == 1 ? m_rowMarks.value(index.row()) : QVariant();
    if (index.column() != 1 || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    switch (index.row()) {
    case PTR_Alignment:
        return commonValue(Record::VM_Alignment, nullptr, false).toInt();
    case PTR_Color:
        return commonValue(Record::VM_MainColor, nullptr, true).toInt();
    case PTR_ColorSecondary:
        return commonValue(Record::VM_SubColor, nullptr, true).toInt();
    case PTR_Name:
        return commonValue(DataModel::VM_Name, nullptr, false).toString();
    case PTR_Function: {
        bool differs = false;
        commonFunction(differs);
        if (differs)
            return multipleFunctionsToken;
        Controller::CRemoteManager *manager = remote();
        if (manager && !m_data.commonFunction.isEmpty() && manager->isPropertyOfDisabledFeature(m_data.commonFunction))
            return hiddenFunctionToken;
        return m_data.commonFunction;
    }
    case PTR_Subfunction:
        return int(m_data.commonRecord);
    case PTR_Height:
        return commonGeometry(CG_Height, nullptr, true);
    case PTR_JoinSplit: {
        bool differs = false;
        const QVariant joined = commonValue(DataModel::VM_JoinedId, &differs, false);
        return !differs && joined.toUInt() != 0;
    }
    case PTR_NameAlignment:
        return commonValue(Record::VM_LabelAlignment, nullptr, false).toInt();
    case PTR_Orientation:
        return commonFlags(QGui::CF_Horizontal, nullptr, false).testFlag(QGui::CF_Horizontal) ? 1 : 0;
    case PTR_PositionX:
        return commonGeometry(CG_PositionX, nullptr, true);
    case PTR_PositionY:
        return commonGeometry(CG_PositionY, nullptr, true);
    case PTR_Target:
        return m_data.commonTarget;
    case PTR_TargetType:
        return int(m_data.commonTargetType);
    case PTR_Width:
        return commonGeometry(CG_Width, nullptr, true);
    case PTR_DebugJoinedId:
        return m_itemData.count() >= 2 ? QVariant(m_itemData.first().joinedId) : QVariant();
    default:
        return QVariant();
    }
}

bool CMultiRemoteControlProperties::access(PropertiesTableRow row) const
{
    const int type = m_data.commonTargetType;
    return !(row == PTR_Function && type >= QGui::TT_Snapshot && type <= QGui::TT_View);
}

Qt::ItemFlags CMultiRemoteControlProperties::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::ItemFlags();
    if (index.column() == 1 && access(PropertiesTableRow(index.row())))
        return Qt::ItemIsEditable | Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled;
}

PropertiesChoiceList CMultiRemoteControlProperties::dropDownContent(PropertiesTableRow row) const
{
    auto text = [](const char *source) { return QCoreApplication::translate("CMultiRemoteControlProperties", source); };
    const int type = m_data.commonTargetType;
    switch (row) {
    case PTR_Function: {
        if (type != -1 && type != QGui::TT_Group && type != QGui::TT_DirectAccess)
            return {};
        PropertiesChoiceList list{ { QString(), text("<< UNASSIGNED >>") } };
        bool differs = false;
        commonFunction(differs);
        Controller::CRemoteManager *manager = remote();
        if (differs)
            list.append({ multipleFunctionsToken, text("<< MULTIPLE FUNCTIONS >>") });
        else if (manager && !m_data.commonFunction.isEmpty() && manager->isPropertyOfDisabledFeature(m_data.commonFunction))
            list.append({ hiddenFunctionToken, text("<< HIDDEN FUNCTION >>") });
        PropertiesChoiceList functions = availableFunctions();
        if (type != QGui::TT_Group)
            sortChoices(functions);
        return list + functions;
    }
    case PTR_Subfunction: {
        CommonList common;
        Controller::AController *controller = CApplication::controller();
        Controller::CRemoteManager *manager = remote();
        for (int n = 0; n < m_ids.count() && controller && manager; ++n) {
            Record record;
            PropertiesChoiceList own;
            if (getRecord(n, Record::VM_TargetType | DataModel::VM_Key, record)) {
                const CKey key = record.functionKey();
                quorvel::RemLib::RemoteDriver::CDeviceProperty property;
                property.setDeviceChannel(-1);
                property.setPropertyName(key.propertyName(), QString());
                if (record.targetType() == QGui::TT_DirectAccess) {
                    property.setDeviceId(key.deviceId());
                    if (controller->devicePropertyInfo(property) && property.record() > 1 && property.record() != 0xFFFF)
                        own = manager->availableRecords(CDevicePropertyKey(key));
                } else if (record.targetType() == QGui::TT_Group) {
                    const CGroupPropertyKey group(key.groupId(), key.propertyName(), key.recordNumber());
                    Controller::CGroupManager *groups = controller->groupManager();
                    const QList<CKey> channels =
                        group.isValid() && groups ? groups->listGroupTreeDeviceChannels(key.groupId(), true) : QList<CKey>();
                    if (!channels.isEmpty()) {
                        property.setDeviceId(channels.first().deviceId());
                        if (controller->devicePropertyInfo(property) && property.record() > 1
                            && property.record() != 0xFFFF)
                            own = manager->availableRecords(group);
                    }
                }
            }
            common.add(own);
        }
        return common.list;
    }
    case PTR_Target: {
        PropertiesChoiceList targets = availableTargets();
        sortChoices(targets);
        return PropertiesChoiceList{ { QString(), text("<< UNASSIGNED >>") } } + targets;
    }
    case PTR_TargetType:
        return availableTargetTypes();
    default:
        return commonDropDownContent(row, commonControlType());
    }
}

PropertiesChoiceList CMultiRemoteControlProperties::availableFunctions() const
{
    Controller::CRemoteManager *manager = remote();
    CommonList common;
    for (int n = 0; n < m_ids.count() && manager; ++n) {
        Record record;
        if (!getRecord(n, kTargetMembers | DataModel::VM_Type, record) || !record.isControlItem()
            || record.controlType() == QGui::RCT_Channel)
            continue;
        const int type = m_data.flag5 ? int(m_data.commonTargetType) : int(record.targetType());
        QString target = m_data.commonTarget;
        if (!m_data.flag4 && record.functionKey().isValid() && type == int(record.targetType())) {
            const CKey key = record.functionKey();
            target = type == QGui::TT_Group ? QString::number(key.groupId())
                                            : CDeviceChannelKey(key.deviceId(), type == QGui::TT_DirectAccess
                                                                                    ? record.targetChannelGui()
                                                                                    : key.channelNumber())
                                                  .toString();
        }
        common.add(manager->availableFunctions(record.controlType(), QGui::TargetType(type), QVariant(target)));
    }
    return common.list;
}

PropertiesChoiceList CMultiRemoteControlProperties::availableTargetTypes() const
{
    Controller::CRemoteManager *manager = remote();
    CommonList common;
    for (int n = 0; n < m_ids.count() && manager; ++n) {
        Record record;
        if (!getRecord(n, DataModel::VM_Type, record) || !record.isControlItem())
            continue;
        common.add(manager->availableTargetTypes(record.controlType()));
    }
    return common.list;
}

PropertiesChoiceList CMultiRemoteControlProperties::availableTargets() const
{
    Controller::CRemoteManager *manager = remote();
    Controller::AController *controller = CApplication::controller();
    if (!manager || !controller)
        return {};
    const int type = m_data.commonTargetType;
    PropertiesChoiceList list = manager->availableTargets(QGui::TargetType(type));
    if (type != QGui::TT_Group && type != QGui::TT_DirectAccess)
        return list;
    QList<Record> items;
    for (int n = 0; n < m_ids.count(); ++n) {
        Record record;
        if (getRecord(n, DataModel::VM_Key | Record::VM_TargetChannelGui, record)
            && !record.functionKey().propertyName().isEmpty())
            items << record;
    }
    for (int n = list.count() - 1; n >= 0; --n) {
        const QVariant value = list.at(n).first;
        const bool refused = std::any_of(items.begin(), items.end(), [&](const Record &item) {
            const CKey function = item.functionKey();
            if (type == QGui::TT_Group) {
                CGroupPropertyKey key(value.toULongLong(), function.propertyName(), function.recordNumber());
                return !manager->isPropertySupported(&key, true);
            }
            const CDeviceChannelKey target(value.toString());
            const int channel = m_data.flag4 ? item.targetChannelGui() : target.channelNumber();
            quorvel::RemLib::RemoteDriver::CDeviceProperty property;
            property.setDeviceId(target.deviceId());
            property.setDeviceChannel(-1);
            property.setPropertyName(function.propertyName(), QString());
            CDevicePropertyKey key(target.deviceId(), channel, function.propertyName(), function.recordNumber());
            return !controller->devicePropertyInfo(property) || !manager->isPropertySupported(&key, true);
        });
        if (refused)
            list.removeAt(n);
    }
    return list;
}

QPair<double, double> CMultiRemoteControlProperties::limits(PropertiesTableRow row) const
{
    RemoteView::CRemoteView *view = currentView();
    Controller::AController *controller = CApplication::controller();
    if (!view || !controller)
        return { 0.0, 0.0 };
    DataModel::CRemoteViewPropertiesRecord viewRecord(DataModel::VM_Geometry);
    viewRecord.setUniqueId(QVariant::fromValue<qulonglong>(view->viewId()));
    controller->getRecord(&viewRecord);
    const double width = viewRecord.resolution().width();
    const double height = viewRecord.resolution().height();
    switch (row) {
    case PTR_PositionX:
        return { 0.0, width - bounding(0).width() };
    case PTR_PositionY:
        return { 0.0, height - bounding(0).height() };
    case PTR_Width:
    case PTR_Height: {
        const bool horizontal = row == PTR_Width;
        bool any = false;
        double low = 0, high = 0;
        for (int n = 0; n < m_ids.count() && n < m_itemData.count(); ++n) {
            Record record;
            if (!getRecord(n, DataModel::VM_Type, record))
                break;
            const QRectF g = m_itemData.at(n).geometry;
            const double at = horizontal ? g.x() : g.y();
            const double side = horizontal ? width : height;
            QPair<double, double> own;
            if (record.controlType() == QGui::RCT_Line) {
                own = { -at, side - (horizontal ? g.width() : g.height()) };
            } else {
                QSize minimum, maximum;
                Controller::CRemoteManager::remoteControlSize(record.controlType(), minimum, maximum);
                double most = std::min(double(horizontal ? maximum.width() : maximum.height()), side);
                if (at + most > side)
                    most = side - at;
                own = { double(horizontal ? minimum.width() : minimum.height()), most };
            }
            low = any ? std::min(low, own.first) : own.first;
            high = any ? std::max(high, own.second) : own.second;
            any = true;
        }
        return { low, high };
    }
    default:
        return { 0.0, 0.0 };
    }
}

void CMultiRemoteControlProperties::mark(CRemotePropertiesTableModel *model, PropertiesTableRow row, bool differs)
{
    const int shown = model ? model->mapTableRowToIndexRow(row) : -1;
    if (shown >= 0)
        model->setData(model->index(shown, 1), differs, Qt::UserRole);
}

bool CMultiRemoteControlProperties::updateProperties(quint64 changes, CRemotePropertiesTableModel *model)
{
    if (m_applying || (changes != 0 && !(changes & StoredMembers)))
        return false;
    const quint64 mask = changes ? changes : ~quint64(0);
    bool differs = false;
    if (mask & kTargetMembers) {
        if (!m_data.flag5) {
            m_data.commonTargetType = QGui::TargetType(commonTargetType(differs));
            mark(model, PTR_TargetType, differs);
        }
        if (!m_data.flag4) {
            m_data.commonTarget = commonTarget(differs);
            mark(model, PTR_Target, differs);
        }
        m_data.commonFunction = commonFunction(differs);
        mark(model, PTR_Function, differs);
        const int count = commonRecordCount();
        if (count > 1)
            m_data.commonRecord = commonRecordNumber(differs);
        m_data.commonRecord = differs ? 0 : quint16(std::min(std::max(1, int(m_data.commonRecord)), count));
        mark(model, PTR_Subfunction, differs);
    }
    if (mask & DataModel::VM_Flags) {
        commonFlags(QGui::CF_Horizontal, &differs, false);
        mark(model, PTR_Orientation, differs);
    }
    const struct
    {
        quint64 member;
        PropertiesTableRow row;
    } kMarkedMembers[] = { { DataModel::VM_Name, PTR_Name },
                           { Record::VM_LabelAlignment, PTR_NameAlignment },
                           { Record::VM_Alignment, PTR_Alignment },
                           { Record::VM_MainColor, PTR_Color },
                           { Record::VM_SubColor, PTR_ColorSecondary } };
    for (const auto &entry : kMarkedMembers) {
        if (mask & entry.member) {
            commonValue(entry.member, &differs, true);
            mark(model, entry.row, differs);
        }
    }
    if (mask & (DataModel::VM_Geometry | DataModel::VM_JoinedId)) {
        cacheItemData();
        const struct
        {
            CommonGeometry which;
            PropertiesTableRow row;
        } kGeometryRows[] = { { CG_Width, PTR_Width }, { CG_Height, PTR_Height }, { CG_PositionX, PTR_PositionX },
                              { CG_PositionY, PTR_PositionY } };
        for (const auto &entry : kGeometryRows) {
            commonGeometry(entry.which, &differs, true);
            mark(model, entry.row, differs);
        }
    }
    return true;
}

QRectF CMultiRemoteControlProperties::bounding(quint16 joinedId) const
{
    QRectF united;
    for (const itemData &entry : m_itemData) {
        if (entry.readable && (joinedId == 0 || entry.joinedId == joinedId))
            united = united.isNull() ? entry.geometry : united.united(entry.geometry);
    }
    return united;
}

int CMultiRemoteControlProperties::farthermostJoinedItemIndex(quint16 joinedId, int direction) const
{
    int found = -1;
    double best = 0;
    for (int n = 0; n < m_itemData.count(); ++n) {
        const itemData &entry = m_itemData.at(n);
        if (!entry.readable || entry.joinedId != joinedId)
            continue;
        const QRectF &g = entry.geometry;
        const double value = direction == 0 ? -g.x() : direction == 1 ? g.right() : direction == 2 ? -g.y() : g.bottom();
        if (found < 0 || value > best) {
            found = n;
            best = value;
        }
    }
    return found;
}

int CMultiRemoteControlProperties::indexOfCurrentItem() const
{
    RemoteView::CRemoteView *view = currentView();
    const quint64 current = view ? view->currentItemId() : 0;
    return current == 0 ? -1 : m_ids.indexOf(current);
}

} // namespace P7742::GUI::Views::RemoteView::Dock
