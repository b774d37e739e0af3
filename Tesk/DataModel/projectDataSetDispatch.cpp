// CProjectDataSet: the dispatch tables by RecordType and by DataGroup.
#include "DataModel/projectDataSet.h"

#include "DataModel/commonData.h"
#include "DataModel/loudspeaker.h"
#include "DataModel/remoteData.h"
#include "DataModel/serviceData.h"
#include "DataModel/simulationData.h"

#include <iterator>

namespace P7742::DataModel {

namespace {
const char kProjectDataSetDispatchUnit[] = "DataModel/projectDataSet";
const char kUndefined[] = "Using undefined RecordType %d in %s %d";
constexpr unsigned long long kLoudspeakerId = 0x1000000;

using DS = CProjectDataSet;
using Key = CProjectDataSet::Key;

quint64 id64(const QVariant &id)
{
    return id.toULongLong();
}

// Tarvex data with the driving channel of its loudspeaker.
bool getTarvexData(const DS &ds, ARecord *record)
{
    auto *data = qobject_cast<CTarvexDataRecord *>(record);
    if (!data || !data->checkValidMembers(VM_Key))
        return ds.remoteData()->tarvexDataRecord(record);
    data->addValidMembers(kLoudspeakerId);
    if (!ds.remoteData()->tarvexDataRecord(data))
        return false;
    CLoudspeakerRecord speaker(VM_Key);
    speaker.setUniqueId(QVariant::fromValue(data->loudspeakerId()));
    if (ds.simulationData()->loudspeakerRecord(&speaker)) {
        data->setDeviceChannelKey(speaker.deviceChannelKey());
    } else {
        data->setDeviceChannelKey(CTarvexDataRecord::DeviceChannelKey());
        data->removeValidMembers(VM_Key);
    }
    return true;
}

// By the record's id text, or by the description passed as context when that is empty.
bool getInterface(const DS &ds, ARecord *record, void *context)
{
    auto *r = qobject_cast<CInterfaceRecord *>(record);
    if (!r)
        return false;
    const QString id = r->uniqueId().toString();
    if (id.isEmpty() && context)
        return ds.commonData()->interfaceRecord(*static_cast<const CInterfaceRecord::Info *>(context), *r);
    return ds.commonData()->interfaceRecord(id, *r);
}

// One row per RecordType; a null operation has no holder.
struct RecordRow
{
    bool (*get)(const DS &, ARecord *, void *);
    unsigned long long (*set)(DS &, const QVariant &, const ARecord *, bool *, void *);
};

const RecordRow kRecordRows[] = {
    /* 0 device */
    {[](const DS &ds, ARecord *r, void *) { return ds.commonData()->deviceRecord(r); },
     [](DS &ds, const QVariant &id, const ARecord *r, bool *c, void *) {
         return ds.commonData()->setDeviceRecord(id, r, c);
     }},
    /* 1 device channel */
    {[](const DS &ds, ARecord *r, void *) { return ds.commonData()->deviceChannelRecord(r); },
     [](DS &ds, const QVariant &id, const ARecord *r, bool *c, void *) {
         return ds.commonData()->setDeviceChannelRecord(id, r, c);
     }},
    /* 2 interface */
    {[](const DS &ds, ARecord *r, void *context) { return getInterface(ds, r, context); },
     [](DS &ds, const QVariant &id, const ARecord *r, bool *c, void *) {
         return ds.commonData()->setInterfaceRecord(id, r, c);
     }},
    /* 3 firmware */
    {[](const DS &ds, ARecord *r, void *) { return ds.serviceData()->firmwareRecord(r); },
     [](DS &, const QVariant &, const ARecord *, bool *, void *) -> unsigned long long {
         qWarning("CProjectDataSet::setRecord does not support CFirmwareRecord. Use CFimwareCtrl::firmwareRecord "
                  "instead.");
         return 0;
     }},
    /* 4 device property */
    {[](const DS &ds, ARecord *r, void *) { return ds.commonData()->devicePropertyRecord(r); },
     [](DS &ds, const QVariant &id, const ARecord *r, bool *c, void *) {
         // Device properties live in no table of the project file: a new value (an amplifier's
         // report, a write) is no change of the project. What the file keeps of a setting goes
         // through the device's own record.
         return ds.commonData()->setDevicePropertyRecord(id, r, c);
     }},
    /* 5 loudspeaker */
    {[](const DS &ds, ARecord *r, void *) { return ds.simulationData()->loudspeakerRecord(r); },
     [](DS &ds, const QVariant &id, const ARecord *r, bool *c, void *) {
         return ds.simulationData()->setLoudspeakerRecord(id, r, c);
     }},
    /* 6 service port */
    {[](const DS &ds, ARecord *r, void *) { return ds.serviceData()->servicePortRecord(r); },
     [](DS &ds, const QVariant &id, const ARecord *r, bool *c, void *context) {
         return ds.serviceData()->setRecord(id, r, c, context);
     }},
    /* 7 view properties */
    {[](const DS &ds, ARecord *r, void *) { return ds.commonData()->viewPropertiesRecord(r); },
     [](DS &ds, const QVariant &id, const ARecord *r, bool *c, void *) {
         return ds.commonData()->setViewPropertiesRecord(id, r, c);
     }},
    /* 8 remote-control item */
    {[](const DS &ds, ARecord *r, void *) { return ds.remoteData()->itemRecord(r); },
     [](DS &ds, const QVariant &id, const ARecord *r, bool *c, void *) {
         return ds.remoteData()->setItemRecord(id, r, c, false);
     }},
    /* 9 group node */
    {[](const DS &ds, ARecord *r, void *) { return ds.commonData()->groupRecord(r); },
     [](DS &ds, const QVariant &id, const ARecord *r, bool *c, void *) {
         return ds.commonData()->setGroupRecord(id, r, c, nullptr, false);
     }},
    /* 10 project information */
    {[](const DS &ds, ARecord *r, void *) { return ds.commonData()->projectInfoRecord(r); },
     [](DS &ds, const QVariant &, const ARecord *r, bool *c, void *) {
         return ds.commonData()->setProjectInfoRecord(r, c);
     }},
    /* 11 picture */
    {[](const DS &ds, ARecord *r, void *) { return ds.commonData()->pictureRecord(r); },
     [](DS &ds, const QVariant &id, const ARecord *r, bool *c, void *) {
         return ds.commonData()->setPictureRecord(id, r, c);
     }},
    /* 12 snapshot */
    {[](const DS &ds, ARecord *r, void *) { return ds.remoteData()->snapshotRecord(r); },
     [](DS &ds, const QVariant &id, const ARecord *r, bool *c, void *) {
         return ds.remoteData()->setSnapshotRecord(id, r, c);
     }},
    /* 13 snapshot entry */
    {[](const DS &ds, ARecord *r, void *) { return ds.remoteData()->snapshotEntryRecord(r); },
     [](DS &ds, const QVariant &id, const ARecord *r, bool *c, void *) {
         return ds.remoteData()->setSnapshotEntryRecord(id, r, c, false);
     }},
    /* 14 Tarvex slot */
    {[](const DS &ds, ARecord *r, void *) { return ds.remoteData()->tarvexSlotRecord(r); },
     [](DS &ds, const QVariant &id, const ARecord *r, bool *c, void *) {
         return ds.remoteData()->setTarvexSlotRecord(id, r, c);
     }},
    /* 15 source group */
    {[](const DS &ds, ARecord *r, void *) { return ds.commonData()->sourceGroupRecord(r); },
     [](DS &ds, const QVariant &id, const ARecord *r, bool *c, void *) {
         return ds.commonData()->setSourceGroupRecord(id, r, c);
     }},
    /* 16 template item: the templates manager's */ {nullptr, nullptr},
    /* 17 Tarvex data */
    {[](const DS &ds, ARecord *r, void *) { return getTarvexData(ds, r); },
     [](DS &ds, const QVariant &id, const ARecord *r, bool *c, void *) {
         return ds.remoteData()->setTarvexDataRecord(id, r, c);
     }},
    /* 18 project settings */
    {[](const DS &ds, ARecord *r, void *) { return ds.commonData()->projectSettingsRecord(r); },
     [](DS &ds, const QVariant &, const ARecord *r, bool *c, void *) {
         return ds.commonData()->setProjectSettingsRecord(r, c);
     }},
};
static_assert(std::size(kRecordRows) == ARecord::RT_ProjectSettings + 1, "one row per RecordType");

const RecordRow *recordRow(int type)
{
    return type >= 0 && type < int(std::size(kRecordRows)) ? &kRecordRows[type] : nullptr;
}

// One row per DataGroup from -1; a null operation: remove and count log kUndefined, the
// lists answer false.
struct GroupRow
{
    bool (*remove)(DS &, const QVariant &id, const bool *flag);
    int (*count)(const DS &);
    bool (*texts)(const DS &, QStringList &);
    bool (*numbers)(const DS &, QList<quint64> &);
    bool (*keys)(const DS &, QList<Key> &);
};

bool notImplemented(const char *format, int line)
{
    qCritical(format, kProjectDataSetDispatchUnit, line);
    return false;
}

const GroupRow kGroupRows[] = {
    /* -1 undefined */ {},
    /* 0 devices */
    {[](DS &ds, const QVariant &id, const bool *) { return ds.commonData()->removeDevice(quint16(id.toUInt())); },
     [](const DS &ds) { return ds.commonData()->deviceCount(); },
     [](const DS &ds, QStringList &ids) { return ds.commonData()->listDeviceIds(ids); }, nullptr,
     [](const DS &ds, QList<Key> &keys) { return ds.commonData()->listDeviceIds(keys); }},
    /* 1 device channels */
    {[](DS &, const QVariant &, const bool *) {
         return notImplemented("Removing DeviceChannel not implemented yet in %s %d", __LINE__);
     },
     [](const DS &ds) { return ds.commonData()->deviceChannelCount(); },
     [](const DS &ds, QStringList &ids) { return ds.commonData()->listDeviceChannelIds(ids); }, nullptr,
     [](const DS &ds, QList<Key> &keys) { return ds.commonData()->listDeviceChannelIds(keys); }},
    /* 2 interfaces */
    {[](DS &ds, const QVariant &id, const bool *) { return ds.commonData()->removeInterface(id.toString()); },
     [](const DS &ds) { return ds.commonData()->interfaceCount(); },
     [](const DS &ds, QStringList &ids) { return ds.commonData()->listInterfaceIds(ids); }, nullptr, nullptr},
    /* 3 amplifier firmwares */
    {[](DS &ds, const QVariant &id, const bool *) { return ds.serviceData()->removeAmplifierFirmware(id.toString()); },
     nullptr, [](const DS &ds, QStringList &ids) { return ds.serviceData()->listAmplifierFirmwares(ids); }, nullptr,
     nullptr},
    /* 4 interface firmwares */
    {[](DS &ds, const QVariant &id, const bool *) { return ds.serviceData()->removeInterfaceFirmware(id.toString()); },
     nullptr, [](const DS &ds, QStringList &ids) { return ds.serviceData()->listInterfaceFirmwares(ids); }, nullptr,
     nullptr},
    /* 5 amplifier properties */
    {[](DS &ds, const QVariant &id, const bool *flag) {
         return ds.commonData()->removeAmplifierProperty(id.toString(), flag && *flag);
     },
     [](const DS &ds) { return ds.commonData()->amplifierPropertyCount(0); },
     [](const DS &ds, QStringList &ids) { return ds.commonData()->listAmplifierPropertyIds(ids, true); }, nullptr,
     [](const DS &ds, QList<Key> &keys) { return ds.commonData()->listAmplifierPropertyIds(keys); }},
    /* 6 interface properties */
    {[](DS &, const QVariant &, const bool *) {
         return notImplemented("Removing InterfaceProperty is not implemented yet in %s %d", __LINE__);
     },
     nullptr, nullptr, nullptr, nullptr},
    /* 7 service ports */
    {[](DS &ds, const QVariant &id, const bool *) { return ds.serviceData()->removeServicePort(id.toString()); },
     nullptr, [](const DS &ds, QStringList &ids) { return ds.serviceData()->listPortIds(ids); }, nullptr, nullptr},
    /* 8 views */
    {[](DS &ds, const QVariant &id, const bool *) { return ds.commonData()->removeViewProperties(id64(id)); },
     [](const DS &ds) { return ds.commonData()->viewCount(); }, nullptr,
     [](const DS &ds, QList<quint64> &ids) { return ds.commonData()->listViewIds(ids, 0); }, nullptr},
    /* 9 remote-control items */
    {[](DS &ds, const QVariant &id, const bool *flag) {
         return ds.remoteData()->removeItem(id64(id), flag ? *flag : true);
     },
     [](const DS &ds) { return ds.remoteData()->itemCount(); },
     [](const DS &ds, QStringList &texts) {
         QList<quint64> ids;
         const bool ok = ds.remoteData()->listItemIds(ids);
         for (const quint64 id : ids)
             texts.append(QString::number(id));
         return ok;
     },
     [](const DS &ds, QList<quint64> &ids) { return ds.remoteData()->listItemIds(ids); }, nullptr},
    /* 10 group nodes */
    {[](DS &ds, const QVariant &id, const bool *) { return ds.commonData()->removeGroupTreeNode(id64(id)); },
     nullptr, nullptr, nullptr, nullptr},
    /* 11 project information */
    {[](DS &, const QVariant &, const bool *) {
         return notImplemented("Removing ProjectInfo not implemented yet in %s %d", __LINE__);
     },
     nullptr, nullptr, nullptr, nullptr},
    /* 12 pictures */
    {[](DS &ds, const QVariant &id, const bool *) { return ds.commonData()->removePicture(id64(id)); },
     [](const DS &ds) { return ds.commonData()->pictureCount(); }, nullptr,
     [](const DS &ds, QList<quint64> &ids) { return ds.commonData()->listPictureIds(ids); }, nullptr},
    /* 13 snapshots */
    {[](DS &ds, const QVariant &id, const bool *) { return ds.remoteData()->removeSnapshot(id64(id)); },
     [](const DS &ds) { return ds.remoteData()->snapshotCount(); }, nullptr,
     [](const DS &ds, QList<quint64> &ids) { return ds.remoteData()->listSnapshotIds(ids); }, nullptr},
    /* 14 snapshot entries */
    {[](DS &ds, const QVariant &id, const bool *) { return ds.remoteData()->removeSnapshotEntry(id64(id)); },
     nullptr, nullptr, [](const DS &ds, QList<quint64> &ids) { return ds.remoteData()->snapshotEntryUniqueIds(ids); },
     nullptr},
    /* 15 Tarvex slots */
    {[](DS &ds, const QVariant &id, const bool *) { return ds.remoteData()->removeTarvexSlot(id64(id)); }, nullptr,
     nullptr, [](const DS &ds, QList<quint64> &ids) { return ds.remoteData()->listTarvexSlotIds(ids, 0); }, nullptr},
    /* 16 Tarvex data */
    {[](DS &ds, const QVariant &id, const bool *) { return ds.remoteData()->removeTarvexData(id64(id)); }, nullptr,
     nullptr,
     [](const DS &ds, QList<quint64> &ids) {
         return ds.remoteData()->listTarvexDataIds(ids, quorvel::CoreLib::DataTypes::CTarvexDataKey(), -1);
     },
     nullptr},
    /* 17 source groups */
    {[](DS &ds, const QVariant &id, const bool *) { return ds.commonData()->removeSourceGroup(id64(id)); }, nullptr,
     nullptr, [](const DS &ds, QList<quint64> &ids) { return ds.commonData()->listSourceGroupIds(ids); }, nullptr},
    /* 18 templates: the controller's */ {},
    /* 19 loudspeakers */
    {[](DS &ds, const QVariant &id, const bool *) { return ds.simulationData()->removeLoudspeaker(id64(id)); },
     nullptr, nullptr, [](const DS &ds, QList<quint64> &ids) { return ds.simulationData()->listLoudspeakers(ids); },
     nullptr},
};
static_assert(std::size(kGroupRows) == Controller::DG_Loudspeaker + 2, "one row per DataGroup from -1");

const GroupRow *groupRow(int group)
{
    const int index = group + 1;
    return index >= 0 && index < int(std::size(kGroupRows)) ? &kGroupRows[index] : nullptr;
}
} // namespace

bool CProjectDataSet::getRecord(ARecord *record, void *context) const
{
    const int type = record ? int(record->type()) : int(ARecord::RT_Undefined);
    const RecordRow *row = recordRow(type);
    if (!row || !row->get) {
        qCritical(kUndefined, type, kProjectDataSetDispatchUnit, __LINE__);
        return false;
    }
    return row->get(*this, record, context);
}

unsigned long long CProjectDataSet::setRecord(const QVariant &id, const ARecord *record, bool *changed,
                                              void *context)
{
    const int type = record ? int(record->type()) : int(ARecord::RT_Undefined);
    const RecordRow *row = recordRow(type);
    if (!row || !row->set) {
        qCritical(kUndefined, type, kProjectDataSetDispatchUnit, __LINE__);
        return 0;
    }
    return row->set(*this, id, record, changed, context);
}

bool CProjectDataSet::addRecord(const ARecord *record, void *)
{
    if (!record)
        return false;
    if (record->type() != ARecord::RT_ServicePorts) {
        qWarning("Invalid recordtype %d in %s at %d", int(record->type()), kProjectDataSetDispatchUnit, __LINE__);
        return false;
    }
    const auto *portRecord = qobject_cast<const CServicePortsRecord *>(record);
    if (!portRecord)
        return false;
    auto port = std::make_unique<CServicePortData>(*portRecord);
    if (!m_serviceData->addServicePort(port.get()))
        return false; // refused: the port is freed here
    port.release(); // owned by the service data
    return true;
}

bool CProjectDataSet::removeRecord(ARecord::RecordType type, const QVariant &id)
{
    if (type != ARecord::RT_ServicePorts) {
        qWarning("Invalid recordtype %d in %s at %d", int(type), kProjectDataSetDispatchUnit, __LINE__);
        return false;
    }
    return m_serviceData->removeServicePort(id.toString());
}

bool CProjectDataSet::forceWrite(ARecord::RecordType type, const QVariant &id, unsigned long long members,
                                 unsigned long long *written)
{
    if (type != ARecord::RT_ProjectInfo && type != ARecord::RT_ProjectSettings) {
        qCritical(kUndefined, int(type), kProjectDataSetDispatchUnit, __LINE__);
        return false;
    }
    return m_commonData->forceWrite(type, id, members, written);
}

bool CProjectDataSet::removeRecord(DataGroup group, const QVariant &id, bool *removed, bool *flag, const QVariant *)
{
    const GroupRow *row = groupRow(group);
    const bool result = row && row->remove && row->remove(*this, id, flag);
    if (!row || !row->remove)
        qCritical(kUndefined, int(group), kProjectDataSetDispatchUnit, __LINE__);
    if (removed)
        *removed = result;
    return result;
}

int CProjectDataSet::count(DataGroup group) const
{
    const GroupRow *row = groupRow(group);
    if (!row || !row->count) {
        qCritical(kUndefined, int(group), kProjectDataSetDispatchUnit, __LINE__);
        return -1;
    }
    return row->count(*this);
}

bool CProjectDataSet::listValueRecordIds(DataGroup group, QStringList &ids) const
{
    const GroupRow *row = groupRow(group);
    return row && row->texts && row->texts(*this, ids);
}

bool CProjectDataSet::listValueRecordIds(DataGroup group, QList<quint64> &ids) const
{
    const GroupRow *row = groupRow(group);
    return row && row->numbers && row->numbers(*this, ids);
}

bool CProjectDataSet::listValueRecordIds(DataGroup group, QList<Key> &ids) const
{
    const GroupRow *row = groupRow(group);
    return row && row->keys && row->keys(*this, ids);
}

bool CProjectDataSet::listPropertyRecordIds(DataGroup group, quint16 deviceId, QStringList &ids, int flag) const
{
    if (group == Controller::DG_AmplifierProperty)
        return m_commonData->listAmplifierPropertyIds(deviceId, ids, flag != 0);
    if (group == Controller::DG_InterfaceProperty)
        qWarning("CProjectDataSet::listPropertyRecordIds for InterfaceProperty not implemented\n");
    return false;
}

} // namespace P7742::DataModel
