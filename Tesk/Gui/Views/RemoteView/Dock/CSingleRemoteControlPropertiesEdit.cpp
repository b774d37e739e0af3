// One item's edits: the change record, the rebuilt function key, the function's defaults, the
// undo command, the re-read after a data change and the picture import.
#include "CSingleRemoteControlProperties.h"

#include "CDeviceProperty.h"
#include "Controller/AController.h"
#include "Controller/AGuiInterface.h"
#include "Controller/CApplication.h"
#include "Controller/CResourceManager.h"
#include "Controller/UndoManager/CChangeRemoteItemCommand.h"
#include "Controller/UndoManager/CUndoManager.h"
#include "DataModel/picture.h"
#include "Gui/mainWindow/AFileDialogs.h"
#include "Gui/mainWindow/CMainWindow.h"
#include "CRemotePropertiesTableModel.h"
#include "ItemPropertyRows.h"
#include "PropertiesDockFunctions.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CGroupPropertyKey.h"
#include "dataTypes/CSnapshotKey.h"
#include "dataTypes/CViewKey.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace P7742::GUI::Views::RemoteView::Dock {

using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::CoreLib::DataTypes::CGroupPropertyKey;
using quorvel::CoreLib::DataTypes::CKey;
using quorvel::CoreLib::DataTypes::KeyType;
using Record = DataModel::CRemoteControlRecord;
namespace Gui = quorvel::Gui;

namespace SingleItemProperties {
bool lookUpProperty(quint16 deviceId, const QString &name, quorvel::RemLib::RemoteDriver::CDeviceProperty &property);
}

bool CSingleRemoteControlProperties::updateProperties(quint64 changes, CRemotePropertiesTableModel *model)
{
    if (changes != 0 && !(changes & WatchedMembers))
        return false;
    if (m_firstUpdate == 0) {
        bool number = false;
        const QList<QVariant> ids = model ? model->columnIds() : QList<QVariant>();
        if (ids.isEmpty() || (ids.first().toULongLong(&number), !number))
            return false;
        m_firstUpdate = -1;
    }
    m_record.setValidMembers(AllMembers);
    if (Controller::AController *controller = CApplication::controller())
        controller->getRecord(&m_record);
    const quint64 mask = changes ? changes : ~quint64(0);
    if (!(mask & (DataModel::VM_Key | Record::VM_TargetChannelGui | Record::VM_TargetType)))
        return true;
    readTarget();
    return true;
}

quint16 CSingleRemoteControlProperties::fitSubfunction(quint16 subfunction, int count)
{
    m_hasSubfunctions = count > 1;
    if (!m_hasSubfunctions)
        return 0;
    return quint16(std::clamp(int(subfunction), 1, count));
}

void CSingleRemoteControlProperties::readTarget()
{
    m_targetType = m_record.targetType();
    CKey key = m_record.functionKey();
    const quint16 previous = m_subfunction;
    m_target = QString();
    m_function.clear();
    m_subfunction = 0;
    m_hasSubfunctions = false;
    auto takeProperty = [this, previous](const CKey &property) {
        m_function = property.propertyName();
        const int count = property.isValid() ? propertyRecordCount(property) : previous;
        m_subfunction = quint16(std::max(0, std::min(std::max(int(property.recordNumber()), 1), count)));
        m_hasSubfunctions = count > 1;
    };
    switch (m_targetType) {
    case Gui::TT_Group:
        if (key.type() == KeyType::GroupProperty) {
            if (key.groupId() != 0)
                m_target = QString::number(key.groupId());
            takeProperty(key);
        }
        break;
    case Gui::TT_DirectAccess:
        if (m_record.controlType() == Gui::RCT_Channel) {
            if (key.type() == KeyType::DeviceChannel && key.deviceId() != 0)
                m_target = key.toDeviceChannelString();
        } else if (key.type() == KeyType::DeviceProperty) {
            key.setChannelNumber(m_record.targetChannelGui());
            if (key.deviceId() != 0)
                m_target = key.toDeviceChannelString();
            takeProperty(key);
        }
        break;
    case Gui::TT_Snapshot:
    case Gui::TT_SystemSettings:
        if (key.type() == KeyType::Snapshot && key.isValid())
            m_target = QVariant::fromValue<qulonglong>(key.snapshotId());
        break;
    case Gui::TT_View:
        if (key.type() == KeyType::View && key.isValid())
            m_target = QVariant::fromValue<qulonglong>(key.viewId());
        break;
    default:
        break;
    }
}

bool CSingleRemoteControlProperties::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // The empty text of "<< UNASSIGNED >>" and "<< SEARCH >>" is a null string: only null
    // values of other kinds are refused.
    const bool nullValue = value.isNull() && value.type() != QVariant::String;
    if (value.toString() == hiddenFunctionToken || !index.isValid() || index.column() != 1 || !value.isValid()
        || nullValue || role != Qt::EditRole)
        return false;
    const PropertiesTableRow row = PropertiesTableRow(index.row());
    CRemoteControlLocalUnitRecord change(m_record);
    change.setValidMembers(0);
    QRectF geometry = m_record.geometry();
    QFont font = m_record.font();
    if (const ItemIntRow *entry = itemIntRow(row)) {
        (change.*entry->set)(value.toInt());
    } else if (const ItemTextRow *entry = itemTextRow(row)) {
        (change.*entry->set)(value.toString());
    } else if (const ItemFlagRow *entry = itemFlagRow(row)) {
        writeFlag(change, *entry, value.toBool());
    } else {
        switch (row) {
        case PTR_Name:
            change.setDisplayName(value.toString());
            break;
        case PTR_Function:
            m_function = value.toString();
            change.addValidMembers(DataModel::VM_Key);
            break;
        case PTR_Subfunction:
            m_subfunction = quint16(value.toUInt());
            change.addValidMembers(DataModel::VM_Key);
            break;
        case PTR_Target:
            m_target = value;
            change.addValidMembers(DataModel::VM_Key);
            break;
        case PTR_TargetType:
            if (value.toInt() != m_targetType) {
                m_targetType = value.toInt();
                change.addValidMembers(Record::VM_TargetType);
            }
            break;
        case PTR_Height:
            geometry.setHeight(geometryValue(value));
            change.setGeometry(geometry);
            break;
        case PTR_Width:
            geometry.setWidth(geometryValue(value));
            change.setGeometry(geometry);
            break;
        case PTR_PositionX:
            geometry.moveLeft(geometryValue(value));
            change.setGeometry(geometry);
            break;
        case PTR_PositionY:
            geometry.moveTop(geometryValue(value));
            change.setGeometry(geometry);
            break;
        case PTR_LimitMin:
            aboutToChangeLimit(row, value, change);
            change.setLimitMinLocalUnit(value);
            break;
        case PTR_LimitMax:
            aboutToChangeLimit(row, value, change);
            change.setLimitMaxLocalUnit(value);
            break;
        case PTR_MarkerPosition:
            change.setThresholdLocalUnit(value.toDouble());
            break;
        case PTR_Orientation:
            writeFlag(change, ItemFlagRow{ row, Gui::CF_Horizontal, false }, value.toInt() != 0);
            break;
        case PTR_PictureDay:
        case PTR_PictureNight:
            applyPicture(change, row, value);
            break;
        case PTR_Bold:
            font.setWeight(value.toBool() ? 75 : 50);
            change.setFont(font);
            break;
        case PTR_FontFamily:
            font.setFamily(value.toString());
            change.setFont(font);
            break;
        case PTR_Italic:
            font.setStyle(value.toBool() ? QFont::StyleItalic : QFont::StyleNormal);
            change.setFont(font);
            break;
        case PTR_FontSize:
            font.setPointSizeF(value.toDouble());
            change.setFont(font);
            break;
        case PTR_Underline:
            font.setUnderline(value.toBool());
            change.setFont(font);
            break;
        case PTR_Value:
            if (m_record.controlType() == Gui::RCT_Switch)
                setSwitchValue(change, value.toInt());
            break;
        default:
            break;
        }
    }
    if (change.checkValidMembers(Record::VM_TargetType)) {
        m_target = QString();
        change.setTargetType(Gui::TargetType(m_targetType));
        change.addValidMembers(DataModel::VM_Key);
        change.setTargetChannelGui(0);
    }
    if (change.checkValidMembers(DataModel::VM_Key)) {
        buildFunctionKey(change);
        if (row == PTR_Function || row == PTR_Target)
            applyFunctionDefaults(change, row);
    }
    if (change.checkValidMembers(DataModel::VM_Flags)) {
        // The limits follow the flags (a relative item's range is symmetric about zero).
        Record limits(change);
        const quint64 needed = DataModel::VM_Type | Record::VM_TargetType | DataModel::VM_Key;
        if (!limits.checkValidMembers(DataModel::VM_Type))
            limits.setControlType(m_record.controlType());
        if (!limits.checkValidMembers(Record::VM_TargetType))
            limits.setTargetType(m_record.targetType());
        if (!limits.checkValidMembers(DataModel::VM_Key))
            limits.setFunctionKey(m_record.functionKey());
        limits.addValidMembers(needed);
        if (propertyDefaults(limits)) {
            change.setLimitMin(limits.limitMin());
            change.setLimitMax(limits.limitMax());
        }
    }
    // A switch that starts or stops addressing a snapshot or a view sends ON, or toggles.
    if (m_record.controlType() == Gui::RCT_Switch) {
        auto addressesCommand = [](int type) { return type >= Gui::TT_Snapshot && type <= Gui::TT_View; };
        const bool before = addressesCommand(m_record.targetType());
        const bool after = addressesCommand(change.targetType());
        if (!before && after)
            setSwitchValue(change, 1);
        else if (before && !after)
            setSwitchValue(change, 2);
    }
    if (change.validMembers() != 0)
        commit(change);
    return true;
}

void CSingleRemoteControlProperties::buildFunctionKey(CRemoteControlLocalUnitRecord &change)
{
    if (m_record.controlType() == Gui::RCT_Channel) {
        const CDeviceChannelKey channel(m_target.toString());
        change.setTargetChannelGui(channel.channelNumber());
        change.setFunctionKey(channel);
        change.setActionType(Gui::AT_Value);
        return;
    }
    CKey key;
    int targetChannel = 0;
    switch (m_targetType) {
    case Gui::TT_Group: {
        CGroupPropertyKey property(m_target.toULongLong(), m_function, m_subfunction);
        const int count = property.isValid() ? propertyRecordCount(property) : m_subfunction;
        m_subfunction = fitSubfunction(m_subfunction, count);
        property.setRecordNumber(m_subfunction);
        key = property;
        break;
    }
    case Gui::TT_DirectAccess: {
        const CDeviceChannelKey channel(m_target.toString());
        targetChannel = channel.channelNumber();
        CDevicePropertyKey property(channel.deviceId(), targetChannel, m_function);
        quorvel::RemLib::RemoteDriver::CDeviceProperty info;
        int count = 0;
        if (SingleItemProperties::lookUpProperty(channel.deviceId(), m_function, info)) {
            property.setChannelNumber(info.deviceChannel() < 1 ? 0 : targetChannel);
            count = info.record();
        }
        m_subfunction = fitSubfunction(m_subfunction, count);
        property.setRecordNumber(m_subfunction);
        key = property;
        if (change.isRelativeControl()) {
            change.setControlFlags(change.controlFlags() & ~Record::ControlFlags(Gui::CF_Relative));
            m_relativeReset = true;
        }
        break;
    }
    case Gui::TT_Snapshot:
    case Gui::TT_SystemSettings:
        key = quorvel::CoreLib::DataTypes::CSnapshotKey(m_target.toULongLong());
        break;
    case Gui::TT_View: {
        const quorvel::CoreLib::DataTypes::CViewKey view(m_target.toULongLong());
        if (view.isValid())
            key = view;
        break;
    }
    default:
        break;
    }
    change.setFunctionKey(key);
    change.setActionType(m_targetType == Gui::TT_View ? Gui::AT_AppCommand : Gui::AT_Value);
    change.setTargetChannelGui(m_targetType == Gui::TT_DirectAccess ? targetChannel : 0);
}

void CSingleRemoteControlProperties::applyFunctionDefaults(CRemoteControlLocalUnitRecord &change,
                                                           PropertiesTableRow row)
{
    // propertyDefaults needs the item and target type beside the key: lent for the call.
    const quint64 lent = (DataModel::VM_Type | Record::VM_TargetType) & ~change.validMembers();
    change.addValidMembers(lent);
    if (row == PTR_Target && !m_relativeReset) {
        Record defaults(change);
        if (propertyDefaults(defaults)) {
            if (m_targetType == Gui::TT_Group || m_targetType == Gui::TT_DirectAccess) {
                change.setDecimals(defaults.decimals());
                change.setUnit(defaults.unit());
                change.setStep(defaults.step());
            } else if (m_targetType >= Gui::TT_Snapshot && m_targetType <= Gui::TT_View) {
                change.setDisplayName(defaults.displayName());
                change.setMainColorIndex(defaults.mainColorIndex());
            }
        }
    } else {
        const bool lendFlags = !change.checkValidMembers(DataModel::VM_Flags);
        if (lendFlags)
            change.addValidMembers(DataModel::VM_Flags);
        propertyDefaults(change);
        if (lendFlags)
            change.removeValidMembers(DataModel::VM_Flags);
        m_relativeReset = false;
    }
    change.removeValidMembers(lent);
}

void CSingleRemoteControlProperties::applyPicture(CRemoteControlLocalUnitRecord &change, PropertiesTableRow row,
                                                  const QVariant &value) const
{
    quint64 id = value.toString().isEmpty() ? 0 : value.toULongLong();
    if (value.toString().isEmpty()) {
        QString name, path;
        if (selectPicture(name, path))
            id = addPicture(name, path);
    }
    if (id == 0)
        return;
    const bool day = row == PTR_PictureDay;
    if (day || m_record.constData().pictureIdDayMode == 0)
        change.setPictureIdDayMode(id);
    if (!day || m_record.constData().pictureIdNightMode == 0)
        change.setPictureIdNightMode(id);
}

void CSingleRemoteControlProperties::commit(const CRemoteControlLocalUnitRecord &change)
{
    Controller::AController *controller = CApplication::controller();
    if (!controller)
        return;
    Record written(change);
    if (written.checkValidMembers(Record::VM_Alignment))
        written.setAlignment(written.alignment() | kAlignVCenter);
    if (auto *undo = Controller::UndoManager::CUndoManager::getInstance()) {
        Record stored(InitMembers);
        stored.setUniqueId(m_record.uniqueId());
        controller->getRecord(&stored);
        written.setViewId(stored.viewId());
        auto *command = new Controller::UndoManager::CChangeRemoteItemCommand(written, stored);
        command->setText(QCoreApplication::translate("P7742Text", "Changed one control"));
        undo->push(command, true);
    } else {
        controller->setRecord(m_record.uniqueId(), &written);
    }
    m_record.setValidMembers(AllMembers);
    controller->getRecord(&m_record);
}

bool CSingleRemoteControlProperties::selectPicture(QString &name, QString &path) const
{
    CMainWindow *window = GetMainWindow();
    Controller::AController *controller = CApplication::controller();
    if (!window || !window->fileDialogs())
        return false;
    const QStringList recent = controller ? controller->mruProjects() : QStringList();
    QString folder = recent.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                                      : recent.first();
    if (!QFileInfo(folder).isDir())
        folder = QFileInfo(folder).absolutePath();
    const QString chosen = window->fileDialogs()->getOpenFileName(
        window, QCoreApplication::translate("QObject", "Open"), QDir(folder).filePath(QStringLiteral(".png")),
        QCoreApplication::translate("QObject", "Picture files (*.png *.jpg *.jpeg)"));
    if (chosen.isEmpty())
        return false;
    name = QFileInfo(chosen).fileName();
    path = chosen;
    return true;
}

quint64 CSingleRemoteControlProperties::addPicture(const QString &name, const QString &path) const
{
    Controller::AController *controller = CApplication::controller();
    DataModel::CPictureRecord picture;
    quint64 id = 0;
    if (controller && controller->resourceManager() && picture.setPictureFromPath(path)) {
        picture.setName(name);
        id = controller->resourceManager()->addPicture(&picture);
    }
    if (id == 0) {
        if (CMainWindow *window = GetMainWindow()) {
            CMessageBoxButtons::StandardButtons buttons = CMessageBoxButtons::Ok;
            window->displayMessage(
                QCoreApplication::translate(
                    "QObject", "Error importing picture file. \n\nThe selected picture or a file with the same name "
                               "may already be included in your project file or access permissions are insufficient."),
                QCoreApplication::translate("QObject", "Error adding picture."), buttons,
                Controller::AGuiInterface::MT_Warning);
        }
    }
    return id;
}

} // namespace P7742::GUI::Views::RemoteView::Dock
