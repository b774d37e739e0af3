// The Tarvex manager: slots and data records, their status, initialisation and sending.
#include "Controller/CTarvexManager.h"

#include "Controller/ADevice.h"
#include "Controller/CController.h"
#include "CWaitCursor.h"
#include "DataModel/device.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/interface.h"
#include "DataModel/loudspeaker.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"
#include "DataModel/sourceGroup.h"
#include "DataModel/tarvex.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CLoudspeakerKey.h"
#include "dataTypes/CSourceGroupKey.h"

#include <array>
#include <functional>

namespace P7742::Controller {

using DataModel::CDevicePropertyRecord;
using DataModel::CDeviceRecord;
using DataModel::CTarvexDataRecord;
using DataModel::CTarvexSlotRecord;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::CoreLib::DataTypes::KeyType;
using quorvel::Gui::CWaitCursor;

namespace {

const QString kSessionId = QStringLiteral("Tarvex_SessionId");
const QString kName = QStringLiteral("Tarvex_Name");
const QString kComment = QStringLiteral("Tarvex_Comment");
const QString kData = QStringLiteral("Tarvex_Data");
const QString kEnable = QStringLiteral("Tarvex_Enable");
// Only devices on the OCA network take array data.
const QString kOcaInterfaceModel = QStringLiteral("OCA");

constexpr quint64 kSlotMembers = DataModel::VM_ParentId | DataModel::VM_Flags | 0x2000000ull;
constexpr quint64 kDataMembers = DataModel::VM_Data | DataModel::VM_ParentId | DataModel::VM_Key | 0x1000000ull | 0x2000000ull;


// What a data record's status is decided on, read once.
struct StatusFacts
{
    bool dataFound = false;
    CTarvexDataRecord data;
    bool deviceFound = false;
    CDeviceRecord device;
    bool propertyFound = false;
    CDevicePropertyRecord sessionId;
};

// The checks of a data record's status, in order; the first that holds gives the code.
struct StatusRow
{
    bool (*holds)(const StatusFacts &facts);
    ReturnValue code;
};

const std::array<StatusRow, 11> kStatusRows = { {
    { [](const StatusFacts &f) { return !f.dataFound; }, CTarvexManager::TS_NoRecord },
    { [](const StatusFacts &f) { return f.data.loudspeakerId() == 0 || !f.data.deviceChannelKey().isValid(); },
      CTarvexManager::TS_AssignmentLost },
    { [](const StatusFacts &f) { return !f.deviceFound; }, CTarvexManager::TS_InternalError },
    { [](const StatusFacts &f) { return f.device.isTimeout(); }, CTarvexManager::TS_Timeout },
    { [](const StatusFacts &f) { return !f.device.isConnected(); }, CTarvexManager::TS_Waiting },
    { [](const StatusFacts &f) { return f.device.isModelNotEqual() || !f.device.isFirmwareSupported(); },
      CTarvexManager::TS_Restricted },
    { [](const StatusFacts &f) { return f.device.isBrokenFirmwareUpdate(); }, CTarvexManager::TS_Restricted },
    { [](const StatusFacts &f) { return !f.propertyFound; }, CTarvexManager::TS_InternalError },
    { [](const StatusFacts &f) { return !f.sessionId.isLoaded(); }, CTarvexManager::TS_Waiting },
    { [](const StatusFacts &f) { return f.sessionId.value().toString().isEmpty(); }, CTarvexManager::TS_Mismatch },
    { [](const StatusFacts &f) { return f.sessionId.value().toString() != f.data.tarvexDataSessionIdHex(); },
      CTarvexManager::TS_Mismatch },
} };

// The rank of a status, highest first; every code not listed shares the lowest rank.
struct PriorityRow
{
    ReturnValue code;
    int rank;
};
constexpr std::array<PriorityRow, 6> kPriorityRows = { {
    { CTarvexManager::TS_InternalError, 6 },
    { CTarvexManager::TS_AssignmentLost, 5 },
    { CTarvexManager::TS_Restricted, 4 },
    { CTarvexManager::TS_Timeout, 3 },
    { CTarvexManager::TS_Waiting, 2 },
    { CTarvexManager::TS_Mismatch, 1 },
} };

int rankOf(ReturnValue code)
{
    for (const PriorityRow &row : kPriorityRows)
        if (row.code == code)
            return row.rank;
    return 0;
}

} // namespace

CTarvexManager::CTarvexManager(CController *controller)
    : AControllerManager(controller)
    , ASingleManager(this)
{
}

CTarvexManager::~CTarvexManager() = default;

bool CTarvexManager::readSlot(quint64 slotId, CTarvexSlotRecord &slot) const
{
    slot.setValidMembers(kSlotMembers);
    slot.setUniqueId(idVariant(slotId));
    return slotId != 0 && controller()->getRecord(&slot);
}

bool CTarvexManager::readData(quint64 dataId, CTarvexDataRecord &data) const
{
    data.setValidMembers(kDataMembers);
    data.setUniqueId(idVariant(dataId));
    return dataId != 0 && controller()->getRecord(&data);
}

quint64 CTarvexManager::addTarvexData(const CTarvexDataRecord &record)
{
    DataModel::CProjectDataSet *set = projectDataSet();
    if (!set)
        return 0;
    const CWaitCursor busy;
    const quint64 id = set->addTarvexData(record);
    announceAdded(DT_TarvexData, id);
    return id;
}

quint64 CTarvexManager::addTarvexSlot(const CTarvexSlotRecord &record)
{
    DataModel::CProjectDataSet *set = projectDataSet();
    if (!set)
        return 0;
    const CWaitCursor busy;
    const quint64 id = set->addTarvexSlot(record);
    announceAdded(DT_TarvexSlot, id);
    return id;
}

bool CTarvexManager::removeTarvexSlot(quint64 slotId)
{
    if (slotId == 0)
        return false;
    const CWaitCursor busy;
    DataModel::CProjectDataSet *set = projectDataSet();
    CTarvexSlotRecord slot;
    if (!set || !readSlot(slotId, slot))
        return false;
    // The fan-out reaches this manager's hook, which removes the slot's data records.
    return removeAnnounced(DT_TarvexSlot, DG_TarvexSlot, slotId);
}

ReturnValue CTarvexManager::removeTarvexSlot(const CKey &key)
{
    quint64 group = 0;
    if (key.type() == KeyType::Loudspeaker) {
        DataModel::CLoudspeakerRecord speaker(DataModel::VM_ParentId);
        speaker.setUniqueId(idVariant(key.loudspeakerId()));
        if (key.loudspeakerId() == 0 || !controller()->getRecord(&speaker))
            return TS_NoRecord;
        group = speaker.sourceGroupKey().sourceGroupId();
    } else if (key.type() == KeyType::SourceGroup) {
        group = key.sourceGroupId();
    } else {
        return TS_NoRecord;
    }
    DataModel::CProjectDataSet *set = projectDataSet();
    if (group == 0 || !set)
        return TS_Match;
    QList<quint64> slotIds;
    set->listTarvexSlotIds(slotIds, group);
    ReturnValue result = TS_Match;
    for (const quint64 slotId : qAsConst(slotIds))
        if (!removeTarvexSlot(slotId))
            result = TS_Mismatch;
    return result;
}

bool CTarvexManager::removeTarvexData(const CTarvexDataKey &key)
{
    DataModel::CProjectDataSet *set = projectDataSet();
    if (!set)
        return false;
    const CWaitCursor busy;
    QList<quint64> ids;
    set->listTarvexDataIds(ids, key, -1);
    bool result = false;
    for (const quint64 id : qAsConst(ids)) {
        CTarvexDataRecord exists;
        exists.setUniqueId(idVariant(id));
        if (!controller()->getRecord(&exists)) {
            result = false;
            continue;
        }
        result = removeAnnounced(DT_TarvexData, DG_TarvexData, id);
    }
    return result;
}

ReturnValue CTarvexManager::tarvexDataStatus(quint64 dataId) const
{
    StatusFacts facts;
    facts.dataFound = readData(dataId, facts.data);
    if (facts.dataFound) {
        const CDeviceChannelKey channel = facts.data.deviceChannelKey();
        facts.device.setValidMembers(CDeviceRecord::M_Status);
        facts.device.setDeviceId(channel.deviceId());
        facts.deviceFound = channel.deviceId() != 0 && controller()->getRecord(&facts.device);
        facts.sessionId.setValidMembers(CDevicePropertyRecord::M_Value | CDevicePropertyRecord::M_Flags);
        facts.sessionId.setKey(CDevicePropertyKey(channel.deviceId(), channel.channelNumber(), kSessionId,
                                                  quint16(facts.data.slotNumber())));
        facts.propertyFound = controller()->getRecord(&facts.sessionId);
    }
    for (const StatusRow &row : kStatusRows)
        if (row.holds(facts))
            return row.code;
    return TS_Match;
}

ReturnValue CTarvexManager::tarvexSlotStatus(quint64 slotId) const
{
    CTarvexSlotRecord slot;
    if (!readSlot(slotId, slot))
        return TS_NoRecord;
    DataModel::CSourceGroupRecord group;
    group.setUniqueId(idVariant(slot.sourceGroupId()));
    if (slot.sourceGroupId() == 0 || !controller()->getRecord(&group))
        return TS_Mismatch;
    QList<quint64> ids;
    projectDataSet()->listTarvexDataIds(ids, CTarvexDataKey(slotId, 0), slot.slotNumber());
    ReturnValue status = TS_Match;
    for (const quint64 id : qAsConst(ids))
        status = tarvexStatusPriority(tarvexDataStatus(id), status);
    return status;
}

ReturnValue CTarvexManager::tarvexStatusPriority(ReturnValue a, ReturnValue b) const
{
    return rankOf(a) > rankOf(b) ? a : b;
}

bool CTarvexManager::tarvexSupportedByDevice(const CDeviceChannelKey &channel) const
{
    CDeviceRecord device(CDeviceRecord::M_Status | CDeviceRecord::M_InterfaceId);
    device.setDeviceId(channel.deviceId());
    if (channel.deviceId() == 0 || !controller()->getRecord(&device) || !device.isConnected() || device.isTimeout())
        return false;
    DataModel::CInterfaceRecord interface(DataModel::VM_Data);
    interface.setUniqueId(device.interfaceId());
    if (!controller()->getRecord(&interface)
        || interface.model().compare(kOcaInterfaceModel, Qt::CaseInsensitive) != 0)
        return false;
    const ADevice *object = controller()->deviceObject(channel.deviceId());
    return object
        && object->isDevicePropertySupported(CDevicePropertyKey(channel.deviceId(), channel.channelNumber(), kEnable, 1));
}

ReturnValue CTarvexManager::initializeTarvexDataProperties(quint64 dataId)
{
    CTarvexDataRecord data;
    if (!readData(dataId, data))
        return TS_NoRecord;
    const CDeviceChannelKey channel = data.deviceChannelKey();
    if (!channel.isValid())
        return TS_Mismatch;
    CTarvexSlotRecord slot;
    if (!readSlot(data.slotId(), slot))
        return TS_NoRecord;
    if (slot.flags().testFlag(DataModel::TSF_Hidden) && slot.slotNumber() != 1)
        return TS_Mismatch;
    const quint16 record = quint16(slot.slotNumber());
    const std::array<std::pair<const QString *, QString>, 3> writes = { {
        { &kSessionId, data.tarvexDataSessionIdHex() },
        { &kName, data.tarvexDataName() },
        { &kComment, data.tarvexDataComment() },
    } };
    for (const auto &write : writes)
        controller()->setProperty(CDevicePropertyKey(channel.deviceId(), channel.channelNumber(), *write.first, record),
                                  QVariant(write.second));
    return TS_Match;
}

ReturnValue CTarvexManager::sendTarvexData(quint64 slotId, bool checkOnly) const
{
    CTarvexSlotRecord slot;
    if (!readSlot(slotId, slot) || slot.flags().testFlag(DataModel::TSF_Hidden))
        return TS_NoRecord;
    const CWaitCursor busy;
    QList<quint64> ids;
    projectDataSet()->listTarvexDataIds(ids, CTarvexDataKey(slotId, 0), -1);
    for (const quint64 id : qAsConst(ids)) {
        CTarvexDataRecord data;
        if (!readData(id, data) || !data.deviceChannelKey().isValid() || !tarvexSupportedByDevice(data.deviceChannelKey()))
            return TS_Mismatch;
        if (checkOnly)
            continue;
        const CDeviceChannelKey channel = data.deviceChannelKey();
        const ADevice *object = controller()->deviceObject(channel.deviceId());
        if (!object)
            continue;
        const QVariant blob = object->tarvexDataLimiting(data.tarvexData());
        if (!blob.isValid())
            return TS_Mismatch;
        object->setDeviceProperty(
            CDevicePropertyKey(channel.deviceId(), channel.channelNumber(), kData, quint16(slot.slotNumber())), blob);
    }
    return TS_Match;
}

quint64 CTarvexManager::tarvexSlot(quint64 sourceGroupId, int slotNumber) const
{
    const DataModel::CProjectDataSet *set = projectDataSet();
    return set ? set->tarvexSlot(sourceGroupId, slotNumber) : 0;
}

bool CTarvexManager::listTarvexSlots(QList<quint64> &ids, quint64 sourceGroupId) const
{
    const DataModel::CProjectDataSet *set = projectDataSet();
    return set && set->listTarvexSlotIds(ids, sourceGroupId);
}

QList<quint64> CTarvexManager::listTarvexSlotSiblings(quint64 slotId) const
{
    const DataModel::CProjectDataSet *set = projectDataSet();
    return set ? set->listTarvexSlotSiblings(slotId) : QList<quint64>();
}

bool CTarvexManager::listTarvexData(QList<quint64> &ids, const CTarvexDataKey &key, int slotNumber) const
{
    const DataModel::CProjectDataSet *set = projectDataSet();
    return set && set->listTarvexDataIds(ids, key, slotNumber);
}

QList<quint64> CTarvexManager::listTarvexData(const CTarvexDataKey &key, int slotNumber) const
{
    QList<quint64> ids;
    listTarvexData(ids, key, slotNumber);
    return ids;
}

void CTarvexManager::onDataAboutToBeRemoved(DataType dataType, const QVariant &id, const QVariant &)
{
    // The kinds whose removal takes Tarvex data along; the id is read for those only (a
    // closing rig's amplifiers and channels pass here by the thousand).
    if (dataType != DT_Loudspeaker && dataType != DT_TarvexSlot && dataType != DT_SourceGroup)
        return;
    bool ok = false;
    const quint64 number = id.toULongLong(&ok);
    if (!ok || number == 0)
        return;
    switch (dataType) {
    case DT_Loudspeaker: {
        DataModel::CLoudspeakerRecord speaker;
        speaker.setUniqueId(idVariant(number));
        if (controller()->getRecord(&speaker))
            removeTarvexSlot(quorvel::CoreLib::DataTypes::CLoudspeakerKey(number));
        break;
    }
    case DT_TarvexSlot:
        removeTarvexData(CTarvexDataKey(number, 0));
        break;
    case DT_SourceGroup: {
        DataModel::CSourceGroupRecord group;
        group.setUniqueId(idVariant(number));
        if (controller()->getRecord(&group))
            removeTarvexSlot(quorvel::CoreLib::DataTypes::CSourceGroupKey(number));
        break;
    }
    default:
        break;
    }
}

} // namespace P7742::Controller
