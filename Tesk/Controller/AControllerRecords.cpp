// The controller's record API: reading and writing records of the current project with the
// per-type rules, lists and counts, and the project's modified flag.
#include "Controller/AController.h"

#include "Controller/AGuiInterface.h"
#include "Controller/ARemoteItemHooks.h"
#include "Controller/ATemplateRecords.h"
#include "Controller/CRemLib.h"
#include "Controller/P7742Globals.h"
#include "Controller/P7742Text.h"
#include "DataModel/commonData.h"
#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/group.h"
#include "DataModel/project.h"
#include "DataModel/projectInfo.h"
#include "DataModel/projectSettings.h"
#include "DataModel/remoteControl.h"
#include "DataModel/templateRecord.h"
#include "DataModel/view.h"
#include "CDeviceProperty.h"
#include "Controller/ADevice.h"
#include "CMonitorPropertyInfo.h"
#include "dataTypes/ListTools.h"

#include <QDataStream>

namespace P7742::Controller {

using namespace P7742::DataModel;

namespace {

// The notification kind of a record type.
DataType dataTypeOf(ARecord::RecordType type)
{
    switch (type) {
    case ARecord::RT_Device:
        return DT_Device;
    case ARecord::RT_DeviceChannel:
        return DT_DeviceChannel;
    case ARecord::RT_Interface:
        return DT_Interface;
    case ARecord::RT_Firmware:
        return DT_Firmware;
    case ARecord::RT_DeviceProperty:
        return DT_DeviceProperty;
    case ARecord::RT_Loudspeaker:
        return DT_Loudspeaker;
    case ARecord::RT_ServicePorts:
        return DT_ServicePort;
    case ARecord::RT_ViewProperties:
        return DT_View;
    case ARecord::RT_RemoteControl:
        return DT_RemoteItem;
    case ARecord::RT_Group:
        return DT_Group;
    case ARecord::RT_ProjectInfo:
        return DT_ProjectInfo;
    case ARecord::RT_Picture:
        return DT_Picture;
    case ARecord::RT_Snapshot:
        return DT_Snapshot;
    case ARecord::RT_SnapshotEntry:
        return DT_SnapshotEntry;
    case ARecord::RT_TarvexSlot:
        return DT_TarvexSlot;
    case ARecord::RT_SourceGroup:
        return DT_SourceGroup;
    case ARecord::RT_TemplateItem:
        return DT_TemplateItem;
    case ARecord::RT_TarvexData:
        return DT_TarvexData;
    case ARecord::RT_ProjectSettings:
        return DT_ProjectSettings;
    case ARecord::RT_Undefined:
        break;
    }
    return DT_Undefined;
}

// Device members whose change is also announced for the device's channels.
constexpr quint64 kChannelRelevantDeviceMembers = CDeviceRecord::M_RemId | CDeviceRecord::M_InterfaceName
    | CDeviceRecord::M_OutputMode | CDeviceRecord::M_Model;
// Changed device-status bits travel above the member bits.
constexpr int kDeviceStatusShift = 48;

} // namespace

bool AController::getRecord(ARecord *record, void *context) const
{
    if (record && record->type() == ARecord::RT_TemplateItem) {
        const ATemplateRecords *templates = templateRecords();
        if (templates == nullptr)
            qWarning("AController::getRecord: no templates manager for a template record");
        return templates && templates->getRecord(record, context);
    }
    CProject *project = currentProject();
    if (project == nullptr || record == nullptr)
        return false;
    if (!project->dataSet().getRecord(record, context))
        return false;
    auto *property = qobject_cast<CDevicePropertyRecord *>(record);
    if (property && property->checkValidMembers(CDevicePropertyRecord::M_ReferenceCount)) {
        quorvel::RemLib::CMonitorPropertyInfo info;
        quorvel::RemLib::RemoteDriver::CDeviceProperty remote;
        remote.setKey(property->constKey());
        if (m_remLib && m_remLib->monitorDevicePropertyInfo(remote, info))
            property->setReferenceCount(info.monitorCount, info.pollingCount);
        else
            property->removeValidMembers(CDevicePropertyRecord::M_ReferenceCount);
    }
    return true;
}

bool AController::deviceGuid(quint16 deviceId, quorvel::CoreLib::DataTypes::CDeviceGuid *guid) const
{
    CProject *project = currentProject();
    return project && project->dataSet().commonData()->deviceGuid(deviceId, guid);
}

bool AController::deviceEnabled(quint16 deviceId) const
{
    CProject *project = currentProject();
    DataModel::DeviceFlags flags;
    return project && project->dataSet().commonData()->deviceFlags(deviceId, &flags)
        && !flags.testFlag(DataModel::DF_Disabled);
}

quint64 AController::setRecord(const QVariant &id, const ARecord *record, bool *modified, void *context,
                               bool notify)
{
    if (modified)
        *modified = false;
    if (record && record->type() == ARecord::RT_TemplateItem)
        return setTemplateRecord(id, record, modified, context, notify);
    CProject *project = currentProject();
    if (project == nullptr || record == nullptr) {
        qWarning("AController::setRecord: %s", project ? "no record" : "no project");
        return 0;
    }
    CProjectDataSet &dataSet = project->dataSet();

    // Rules that change what is written work on a copy.
    std::unique_ptr<ARecord> adjusted;
    if (const auto *view = qobject_cast<const CViewPropertiesRecord *>(record)) {
        if (const auto *remoteView = qobject_cast<const CRemoteViewPropertiesRecord *>(view))
            adjusted = std::make_unique<CRemoteViewPropertiesRecord>(*remoteView);
        else
            adjusted = std::make_unique<CViewPropertiesRecord>(*view);
        applyViewRules(id, *adjusted);
        record = adjusted.get();
    }

    // What the announcement needs of the state before the write.
    DeviceStatusFlags oldStatus;
    const auto *device = qobject_cast<const CDeviceRecord *>(record);
    if (device && device->checkValidMembers(CDeviceRecord::M_Status)) {
        CDeviceRecord before(CDeviceRecord::M_Status);
        before.setUniqueId(id);
        if (dataSet.getRecord(&before))
            oldStatus = before.status();
    }
    const auto *group = qobject_cast<const CGroupRecord *>(record);
    quint64 oldParent = 0;
    if (group && group->checkValidMembers(VM_ParentId)) {
        CGroupRecord before(VM_ParentId);
        before.setUniqueId(id);
        if (dataSet.getRecord(&before))
            oldParent = before.parentId();
    }
    QList<quint64> ancestorsBefore;
    if (group && group->checkValidMembers(VM_ParentId))
        ancestorsBefore = dataSet.listGroupTreeParentNodes(id.toULongLong());

    if (record->type() == ARecord::RT_DeviceChannel)
        announceSpeakerChange(id, *record);

    // A device property goes through the device object of its model: the value before the
    // store, then the mirrored records and the offline simulation after it.
    const auto *property = qobject_cast<const CDevicePropertyRecord *>(record);
    const ADevice *deviceModel = property ? deviceObject(property->deviceId()) : nullptr;
    QVariant oldValue;
    if (deviceModel)
        deviceModel->devicePropertyPreSimulate(record, oldValue);

    // Rows that do not report it count every change.
    bool changed = true;
    quint64 mask = dataSet.setRecord(id, record, &changed, context);
    if (mask == 0)
        return 0;
    if (deviceModel) {
        deviceModel->devicePropertySync(record, modified, notify);
        deviceModel->simulate(record, oldValue, modified, notify);
    }
    // A change the data set does not count (a view's active state) leaves the project as it is.
    if (changed && record->processModifyProject()) {
        if (modified)
            *modified = true;
        if (record->type() != ARecord::RT_ProjectInfo || !(mask & CProjectInfoRecord::M_Modified))
            setProjectModified(true);
        else if (static_cast<const CProjectInfoRecord *>(record)->modified())
            ++m_projectModifications;
    }

    // Project-wide values that follow the write.
    if (const auto *info = qobject_cast<const CProjectInfoRecord *>(record)) {
        // A new or removed password: whoever just set it in clear text knows it. A digest alone
        // (a project file being read, a rename re-deriving it) unlocks nothing.
        if ((mask & (CProjectInfoRecord::M_PasswordClearText | CProjectInfoRecord::M_PasswordEncrypted
                     | CProjectInfoRecord::M_PasswordActive))
            && info->checkValidMembers(CProjectInfoRecord::M_PasswordClearText)) {
            CProjectInfoRecord now(CProjectInfoRecord::M_PasswordActive);
            m_passwordUnlocked = dataSet.getRecord(&now) && now.passwordActive();
        }
        if (mask & (CProjectInfoRecord::M_PasswordEncrypted | CProjectInfoRecord::M_PasswordActive))
            announcePasswordState();
    }
    if (const auto *settings = qobject_cast<const CProjectSettingsRecord *>(record)) {
        if (settings->checkValidMembers(CProjectSettingsRecord::M_UnitDelay))
            unitDelay = settings->unitDelay();
        if (settings->checkValidMembers(CProjectSettingsRecord::M_UnitLength))
            unitLength = settings->unitLength();
        if (settings->checkValidMembers(CProjectSettingsRecord::M_UnitTemperature))
            unitTemperature = settings->unitTemperature();
    }

    if (!notify)
        return mask;

    QVariant extra;
    if (device && device->checkValidMembers(CDeviceRecord::M_Status)) {
        const quint64 statusChanges = quint64(int(oldStatus) ^ int(device->status())) & 0xffff;
        mask |= statusChanges << kDeviceStatusShift;
    }
    if (group && group->checkValidMembers(VM_ParentId) && group->parentId() != oldParent) {
        QList<quint64> after = dataSet.listGroupTreeParentNodes(id.toULongLong());
        quorvel::CoreLib::except(ancestorsBefore, after);
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream << qint32(ancestorsBefore.size());
        for (quint64 ancestor : qAsConst(ancestorsBefore))
            stream << ancestor;
        extra = bytes;
    }
    if (record->type() == ARecord::RT_RemoteControl) {
        // A remote item's notification names the view that holds it.
        CRemoteControlRecord stored(VM_ParentId);
        stored.setUniqueId(id);
        if (dataSet.getRecord(&stored))
            extra = stored.viewId();
    }
    const DataType dataType = dataTypeOf(record->type());
    emitDataChanged(dataType, id, mask, extra);
    if (device && (mask & kChannelRelevantDeviceMembers)) {
        QStringList channels;
        dataSet.listDeviceChannelIdsForDevice(quint16(id.toUInt()), channels);
        for (const QString &channel : qAsConst(channels))
            emitDataChanged(DT_DeviceChannel, channel, mask & kChannelRelevantDeviceMembers);
    }
    return mask;
}

ATemplateRecords *AController::templateRecords() const
{
    return dynamic_cast<ATemplateRecords *>(slotObject(MS_Templates));
}

ARemoteItemHooks *AController::remoteItemHooks() const
{
    return m_remoteItemHooks;
}

quint64 AController::setTemplateRecord(const QVariant &id, const ARecord *record, bool *modified, void *context,
                                       bool notify)
{
    Q_UNUSED(modified) // the template databases are not the project: it stays unmodified
    ATemplateRecords *templates = templateRecords();
    if (templates == nullptr) {
        qWarning("AController::setRecord: no templates manager for a template record");
        return 0;
    }
    const quint64 mask = templates->setRecord(id, record, nullptr, context);
    if (mask == 0 || !notify)
        return mask;
    // A template item's notification names its table.
    QVariant table;
    const auto *item = qobject_cast<const Templates::CTemplateItemRecord *>(record);
    if (item && item->checkValidMembers(Templates::CTemplateItemRecord::VM_Table))
        table = item->table();
    emitDataChanged(DT_TemplateItem, id, mask, table);
    return mask;
}

void AController::announceSpeakerChange(const QVariant &id, const ARecord &record) const
{
    const auto *channel = qobject_cast<const CDeviceChannelRecord *>(&record);
    ARemoteItemHooks *remote = remoteItemHooks();
    if (remote == nullptr || channel == nullptr || !channel->checkValidMembers(CDeviceChannelRecord::M_SpeakerSetup))
        return;
    CDeviceChannelRecord stored(CDeviceChannelRecord::M_SpeakerSetup);
    stored.setUniqueId(id);
    if (!getRecord(&stored) || stored.speakerSetupId() == channel->speakerSetupId())
        return;
    remote->onSpeakerAboutToChange(stored.deviceChannelId(), channel->speakerSetupId(), stored.speakerSetupId());
}

bool AController::listValueRecordIdentifiers(DataGroup group, QStringList &ids) const
{
    CProject *project = currentProject();
    return project && project->dataSet().listValueRecordIds(group, ids);
}

bool AController::listValueRecordIdentifiers(DataGroup group, QList<quint64> &ids) const
{
    CProject *project = currentProject();
    return project && project->dataSet().listValueRecordIds(group, ids);
}

bool AController::listValueRecordIdentifiers(DataGroup group, QList<quorvel::CoreLib::DataTypes::CKey> &ids) const
{
    CProject *project = currentProject();
    return project && project->dataSet().listValueRecordIds(group, ids);
}

bool AController::listPropertyRecordIdentifiers(DataGroup group, quint16 deviceId, QStringList &ids,
                                                int fullKey) const
{
    CProject *project = currentProject();
    return project && project->dataSet().listPropertyRecordIds(group, deviceId, ids, fullKey);
}

int AController::count(DataGroup group) const
{
    CProject *project = currentProject();
    return project ? project->dataSet().count(group) : 0;
}

void AController::setProjectModified(bool modified)
{
    CProject *project = currentProject();
    if (project == nullptr)
        return;
    if (modified) {
        ++m_projectModifications;
        // Marked already: the write would change no member and announce nothing (the
        // project's changes mark it again and again, one stored value after another).
        const DataModel::CCommonData *held = project->dataSet().commonData();
        if (held && held->projectModified())
            return;
    }
    CProjectInfoRecord info;
    info.setModified(modified);
    info.setProcessModifyProject(false);
    const quint64 mask = project->dataSet().setRecord(info.uniqueId(), &info, nullptr, nullptr);
    if (mask)
        emitDataChanged(DT_ProjectInfo, info.uniqueId(), mask);
}

bool AController::isProjectModified() const
{
    CProjectInfoRecord info(CProjectInfoRecord::M_Modified);
    return getRecord(&info) && info.modified();
}

void AController::applyViewRules(const QVariant &id, ARecord &record)
{
    auto &view = static_cast<CViewPropertiesRecord &>(record);
    if (!view.checkValidMembers(VM_Status))
        return;
    CViewPropertiesRecord stored(VM_Type | VM_Status | CViewPropertiesRecord::VM_NaviBarIndex);
    stored.setUniqueId(id);
    const bool exists = getRecord(&stored);
    if (view.isInUse() && exists && stored.naviBarIndex() == -1
        && !view.checkValidMembers(CViewPropertiesRecord::VM_NaviBarIndex))
        view.setNaviBarIndex(currentProject()->dataSet().nextNaviBarIndex());
    if (!view.isActive())
        return;
    const int type = view.checkValidMembers(VM_Type) ? int(view.viewType()) : int(stored.viewType());
    if (!exists || isViewTypeBlocked(type, view.isInUse())) {
        // A file's stored active view is no user's choice: a project opening in a mode that
        // blocks it shows its other views without a word.
        CProjectInfoRecord info(CProjectInfoRecord::M_ProjectState);
        const bool opening = getRecord(&info) && info.GetProjectState() == CProjectInfoRecord::PS_Opening;
        GUI::CMessageBoxButtons::StandardButtons buttons = GUI::CMessageBoxButtons::Ok;
        if (m_gui && !opening) {
            emit m_gui->displayMessage(
                tr("Changing the active view is not permitted.\n\nPossible reasons might be:\n- the "
                   "selected view is protected.\n- the view is blocked in %1 mode.\n- the view is "
                   "blocked in %2 mode.")
                    .arg(P7742Text::tuning(), P7742Text::show()),
                tr("Warning"), buttons, AGuiInterface::MT_Warning);
        }
        view.setActive(false);
    } else if (isPasswordProtectionActive(false, id)) {
        view.setActive(false);
    }
}

} // namespace P7742::Controller
