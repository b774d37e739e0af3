// One item's rows: values shown, editability, drop-down lists, limits and steps.
#include "CSingleRemoteControlProperties.h"

#include "CDeviceProperty.h"
#include "CControlFunctionInfo.h"
#include "CSpeakerSetupInfo.h"
#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/CGroupManager.h"
#include "Controller/CRemoteManager.h"
#include "Controller/P7742Text.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/view.h"
#include "PropertiesDockFunctions.h"
#include "ItemPropertyRows.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CGroupKey.h"
#include "dataTypes/CGroupPropertyKey.h"

namespace P7742::GUI::Views::RemoteView::Dock {

using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::CoreLib::DataTypes::CGroupKey;
using quorvel::CoreLib::DataTypes::CGroupPropertyKey;
using quorvel::CoreLib::DataTypes::CKey;
using quorvel::CoreLib::DataTypes::KeyType;
using quorvel::RemLib::RemoteDriver::CDeviceProperty;
namespace Gui = quorvel::Gui;

namespace SingleItemProperties {

Controller::CRemoteManager *remoteManager()
{
    Controller::AController *controller = CApplication::controller();
    return controller ? controller->remoteManager() : nullptr;
}

// The device of the first device channel of the group; 0 when it has none.
quint16 firstGroupDevice(quint64 groupId)
{
    Controller::AController *controller = CApplication::controller();
    Controller::CGroupManager *groups = controller ? controller->groupManager() : nullptr;
    if (!groups || !CGroupKey(groupId).isValid())
        return 0;
    const QList<CKey> channels = groups->listGroupTreeDeviceChannels(groupId, true);
    return channels.isEmpty() ? 0 : channels.first().deviceId();
}

bool lookUpProperty(quint16 deviceId, const QString &name, CDeviceProperty &property)
{
    Controller::AController *controller = CApplication::controller();
    property.setDeviceId(deviceId);
    property.setDeviceChannel(-1);
    property.setPropertyName(name, QString());
    return controller && deviceId != 0 && controller->devicePropertyInfo(property);
}

} // namespace SingleItemProperties

using namespace SingleItemProperties;

bool CSingleRemoteControlProperties::init(const QVariant &uniqueId)
{
    m_record.setUniqueId(uniqueId);
    m_record.setValidMembers(InitMembers);
    Controller::AController *controller = CApplication::controller();
    return controller && controller->getRecord(&m_record);
}

void CSingleRemoteControlProperties::clear()
{
    m_record = CRemoteControlLocalUnitRecord();
    m_firstUpdate = 0;
    m_hasSubfunctions = false;
}

QList<PropertiesTableRow> CSingleRemoteControlProperties::tableRows() const
{
    // tableRowArray warns about a type without a list; no debug rows follow.
    return tableRowArray(m_record.controlType());
}

QString CSingleRemoteControlProperties::rowCaption(PropertiesTableRow row) const
{
    if (row == PTR_Header)
        return P7742Text::remoteItemName(m_record.controlType());
    return AProperties::rowCaption(row);
}

Qt::ItemFlags CSingleRemoteControlProperties::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::ItemFlags();
    if (index.column() == 1 && access(PropertiesTableRow(index.row())))
        return Qt::ItemIsEnabled | Qt::ItemIsEditable;
    return Qt::ItemIsEnabled;
}

QVariant CSingleRemoteControlProperties::data(const QModelIndex &index, int role) const
{
    if (index.column() != 1 || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    const int row = index.row();
    if (const ItemIntRow *entry = itemIntRow(row))
        return entry->mask ? ((m_record.*entry->get)() & entry->mask) : (m_record.*entry->get)();
    if (const ItemTextRow *entry = itemTextRow(row))
        return (m_record.*entry->get)();
    if (const ItemFlagRow *entry = itemFlagRow(row))
        return readFlag(m_record, *entry);
    const QRectF geometry = m_record.geometry();
    const QFont font = m_record.font();
    switch (row) {
    case PTR_Name:
        return m_record.displayName().replace(QLatin1Char('\n'), QLatin1Char(' '));
    case PTR_Function: {
        Controller::CRemoteManager *remote = remoteManager();
        if (remote && !m_function.isEmpty() && remote->isPropertyOfDisabledFeature(m_function))
            return hiddenFunctionToken;
        return m_function;
    }
    case PTR_Subfunction:
        return int(m_subfunction);
    case PTR_Target:
        return m_target;
    case PTR_TargetType:
        return m_targetType;
    case PTR_Height:
        return geometry.height();
    case PTR_Width:
        return geometry.width();
    case PTR_PositionX:
        return geometry.x();
    case PTR_PositionY:
        return geometry.y();
    case PTR_LimitMin:
        return m_record.limitMinLocalUnit();
    case PTR_LimitMax:
        return m_record.limitMaxLocalUnit();
    case PTR_MarkerPosition:
        return m_record.thresholdLocalUnit();
    case PTR_PictureDay:
        return QVariant::fromValue<qulonglong>(m_record.constData().pictureIdDayMode);
    case PTR_PictureNight:
        return QVariant::fromValue<qulonglong>(m_record.constData().pictureIdNightMode);
    case PTR_Orientation:
        return m_record.controlFlags().testFlag(Gui::CF_Horizontal) ? 1 : 0;
    case PTR_Bold:
        return font.weight() > 57;
    case PTR_FontFamily:
        return font.family();
    case PTR_Italic:
        return font.style() != QFont::StyleNormal;
    case PTR_FontSize:
        return font.pointSizeF();
    case PTR_Underline:
        return font.underline();
    case PTR_Value:
        return switchValue(m_record);
    case PTR_DebugJoinedId:
        return m_record.joinedId();
    case PTR_DebugFunctionKey:
        return m_record.functionKey().type() == KeyType::None ? QString() : m_record.functionKey().toString();
    case PTR_DebugUniqueId:
        return m_record.uniqueId().toString();
    default:
        return QVariant();
    }
}

bool CSingleRemoteControlProperties::access(PropertiesTableRow row) const
{
    const Gui::ControlFlags flags = m_record.controlFlags();
    const bool checkable = flags.testFlag(Gui::CF_Checkable);
    const bool sends = (quint32(flags) & kSwitchSendsValue) != 0;
    switch (row) {
    case PTR_ConfirmationOff:
    case PTR_ConfirmationOffMessage:
        return checkable || !sends;
    case PTR_ConfirmationOn:
    case PTR_ConfirmationOnMessage:
        return checkable || sends;
    case PTR_Function:
    case PTR_Value:
        return !(m_record.controlType() == Gui::RCT_Switch && m_targetType >= Gui::TT_Snapshot
                 && m_targetType <= Gui::TT_View);
    case PTR_Subfunction:
        return m_hasSubfunctions;
    case PTR_Height:
    case PTR_Width:
        return m_record.controlType() != Gui::RCT_Picture || (quint32(flags) & kPictureScale) != 0;
    case PTR_LimitMin:
    case PTR_LimitMax:
    case PTR_MarkerPosition:
        return !m_function.isEmpty();
    case PTR_RelativeControl:
        return m_targetType == Gui::TT_Group && !m_target.toString().isEmpty() && !m_function.isEmpty();
    case PTR_ShowWayNames:
        return showWayNamesEditable();
    case PTR_DebugJoinedId:
    case PTR_DebugFunctionKey:
    case PTR_DebugUniqueId:
        return false;
    default:
        return true;
    }
}

bool CSingleRemoteControlProperties::showWayNamesEditable() const
{
    Controller::AController *controller = CApplication::controller();
    Controller::CRemoteManager *remote = remoteManager();
    if (!remote || m_function.isEmpty() || m_targetType != Gui::TT_DirectAccess)
        return false;
    quorvel::RemLib::RemoteDriver::CControlFunctionInfo info;
    if (!remote->controlFunctionInfo(m_record.controlType(), m_function, info) || !(info.m_flags & 1))
        return false;
    DataModel::CDeviceChannelRecord channel;
    channel.setValidMembers(DataModel::VM_Flags | DataModel::CDeviceChannelRecord::M_SpeakerSetup);
    channel.setUniqueId(m_target.toString());
    if (!controller->getRecord(&channel) || !channel.isMultiWay() || !channel.isFirstChMultiWay())
        return false;
    quorvel::RemLib::RemoteDriver::CSpeakerSetupInfo setup;
    return controller->speakerSetupInfo(channel.speakerSetupId(), setup) && setup.wayCount() > 1;
}

PropertiesChoiceList CSingleRemoteControlProperties::dropDownContent(PropertiesTableRow row) const
{
    Controller::CRemoteManager *remote = remoteManager();
    const PropertiesChoice unassigned(QString(), QCoreApplication::translate("QObject", "<< UNASSIGNED >>"));
    switch (row) {
    case PTR_Function: {
        if (!remote || (m_targetType != Gui::TT_Group && m_targetType != Gui::TT_DirectAccess))
            return {};
        PropertiesChoiceList list{ unassigned };
        if (!m_function.isEmpty() && remote->isPropertyOfDisabledFeature(m_function))
            list.append({ hiddenFunctionToken, QCoreApplication::translate("QObject", "<< HIDDEN FUNCTION >>") });
        PropertiesChoiceList functions = remote->availableFunctions(
            m_record.controlType(), Gui::TargetType(m_targetType), m_target.toString());
        sortChoices(functions);
        return list + functions;
    }
    case PTR_Subfunction: {
        quint16 device = 0;
        if (m_targetType == Gui::TT_DirectAccess)
            device = CDeviceChannelKey(m_target.toString()).deviceId();
        else if (m_targetType == Gui::TT_Group)
            device = firstGroupDevice(m_target.toULongLong());
        CDeviceProperty property;
        if (!remote || !lookUpProperty(device, m_function, property) || property.record() <= 1
            || property.record() == 0xFFFF)
            return {};
        return remote->availableRecords(m_record.functionKey());
    }
    case PTR_Target: {
        PropertiesChoiceList targets = availableTargets();
        sortChoices(targets);
        return PropertiesChoiceList{ unassigned } + targets;
    }
    default:
        return commonDropDownContent(row, m_record.controlType());
    }
}

PropertiesChoiceList CSingleRemoteControlProperties::availableTargets() const
{
    Controller::CRemoteManager *remote = remoteManager();
    if (!remote)
        return {};
    PropertiesChoiceList list = remote->availableTargets(Gui::TargetType(m_targetType));
    const CKey function = m_record.functionKey();
    if (function.propertyName().isEmpty())
        return list;
    for (int n = list.count() - 1; n >= 0; --n) {
        const QVariant value = list.at(n).first;
        if (m_targetType == Gui::TT_Group) {
            CGroupPropertyKey key(value.toULongLong(), function.propertyName(), function.recordNumber());
            if (firstGroupDevice(value.toULongLong()) != 0 && !remote->isPropertySupported(&key, true))
                list.removeAt(n);
        } else if (m_targetType == Gui::TT_DirectAccess) {
            const CDeviceChannelKey channel(value.toString());
            CDevicePropertyKey key(channel.deviceId(), channel.channelNumber(), function.propertyName(),
                                   function.recordNumber());
            CDeviceProperty property;
            if (!lookUpProperty(channel.deviceId(), function.propertyName(), property)
                || !remote->isPropertySupported(&key, true))
                list.removeAt(n);
        }
    }
    return list;
}

QPair<double, double> CSingleRemoteControlProperties::limits(PropertiesTableRow row) const
{
    switch (row) {
    case PTR_Height:
    case PTR_PositionX:
    case PTR_PositionY:
    case PTR_Width:
        return geometryLimits(m_record, row);
    case PTR_LimitMin:
        return { -60000.0, m_record.limitMaxLocalUnit().toDouble() };
    case PTR_LimitMax:
        return { m_record.limitMinLocalUnit().toDouble(), 60000.0 };
    case PTR_LineThickness:
    case PTR_MarkerPosition:
        return { m_record.limitMinLocalUnit().toDouble(), m_record.limitMaxLocalUnit().toDouble() };
    case PTR_FontSize:
        return { 1.0, 400.0 };
    default:
        qWarning("Unknown Limits requested in %s %d", __FILE__, __LINE__);
        return { 0.0, 0.0 };
    }
}

double CSingleRemoteControlProperties::stepWidth(PropertiesTableRow row) const
{
    if (row == PTR_LimitMin || row == PTR_LimitMax || row == PTR_MarkerPosition)
        return m_record.step();
    return 1.0;
}

} // namespace P7742::GUI::Views::RemoteView::Dock
