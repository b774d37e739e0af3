// The source manager: source groups and loudspeakers, their links, chains and assignments.
#include "Controller/CSourceManager.h"

#include "Controller/CController.h"
#include "CWaitCursor.h"
#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/loudspeaker.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"
#include "DataModel/sourceGroup.h"
#include "dataTypes/CDeviceKey.h"
#include "dataTypes/ListTools.h"

#include <algorithm>

namespace P7742::Controller {

using DataModel::CDeviceChannelRecord;
using DataModel::CDeviceRecord;
using DataModel::CLoudspeakerRecord;
using DataModel::CSourceGroupRecord;
using quorvel::CoreLib::DataTypes::CDeviceKey;
using quorvel::CoreLib::DataTypes::KeyType;
using quorvel::Gui::CWaitCursor;

namespace {

// The loudspeaker members each question needs.
constexpr quint64 kLinkState = DataModel::VM_Count | DataModel::VM_Key | 0x4000000ull;
constexpr quint64 kPosition = 0x1000000ull | 0x2000000ull;
constexpr quint64 kLinkRepair = DataModel::VM_Count | 0x4000000ull | 0x8000000ull;


// A loudspeaker that contributes its channel: not linked, or the head of its set.
bool feedsItsChannel(const CLoudspeakerRecord &speaker)
{
    return speaker.deviceChannelKey().isValid() && (!speaker.isLinked() || speaker.isLinkFirst());
}

} // namespace

CSourceManager::CSourceManager(CController *controller)
    : AControllerManager(controller)
    , ASingleManager(this)
{
}

CSourceManager::~CSourceManager() = default;

bool CSourceManager::readLoudspeaker(quint64 id, CLoudspeakerRecord &record) const
{
    record.setUniqueId(idVariant(id));
    return id != 0 && controller()->getRecord(&record);
}

bool CSourceManager::deviceInProject(quint16 deviceId) const
{
    CDeviceRecord device(CDeviceRecord::M_Flags);
    device.setDeviceId(deviceId);
    return deviceId != 0 && controller()->getRecord(&device) && device.isInProject();
}

quint64 CSourceManager::addLoudspeaker(const CLoudspeakerRecord &record)
{
    DataModel::CProjectDataSet *set = projectDataSet();
    if (!set)
        return 0;
    const CWaitCursor busy;
    const quint64 id = set->addLoudspeaker(record);
    announceAdded(DT_Loudspeaker, id);
    return id;
}

quint64 CSourceManager::addSourceGroup(const CSourceGroupRecord &record)
{
    if (record.uniqueId().toULongLong() == 0)
        return 0;
    DataModel::CProjectDataSet *set = projectDataSet();
    if (!set)
        return 0;
    const CWaitCursor busy;
    const quint64 id = set->addSourceGroup(record);
    announceAdded(DT_SourceGroup, id);
    return id;
}

bool CSourceManager::removeLoudspeaker(quint64 id)
{
    if (id == 0)
        return false;
    const CWaitCursor busy;
    CLoudspeakerRecord exists;
    DataModel::CProjectDataSet *set = projectDataSet();
    if (!set || !readLoudspeaker(id, exists))
        return false;
    removeLoudspeakerLinkToFrom(CLoudspeakerKey(id));
    // The notices and the modified flag follow whatever the data set answers.
    return removeAnnounced(DT_Loudspeaker, DG_Loudspeaker, id);
}

bool CSourceManager::removeLoudspeakers(const CKey &key)
{
    if (key.type() == KeyType::SourceGroup) {
        bool any = false;
        for (const quint64 id : listLoudspeakers(key))
            any = removeLoudspeaker(id) || any;
        return any;
    }
    if (key.type() == KeyType::Loudspeaker)
        return removeLoudspeaker(key.loudspeakerId());
    return false;
}

void CSourceManager::removeLoudspeakers(const CLoudspeakerKey &key)
{
    removeLoudspeakers(static_cast<const CKey &>(key));
}

bool CSourceManager::removeLoudspeakerAssignment(const CKey &key)
{
    switch (key.type()) {
    case KeyType::Device:
    case KeyType::DeviceChannel:
        for (const quint64 id : listLoudspeakers(key))
            removeLoudspeakerAssignment(CLoudspeakerKey(id));
        return false;
    case KeyType::Loudspeaker: {
        CLoudspeakerRecord speaker(DataModel::VM_Key);
        if (!readLoudspeaker(key.loudspeakerId(), speaker))
            return false;
        CLoudspeakerRecord change;
        change.setDeviceChannelKey(CDeviceChannelKey());
        controller()->setRecord(idVariant(key.loudspeakerId()), &change);
        return true;
    }
    default:
        return false;
    }
}

void CSourceManager::removeLoudspeakerLinkToFrom(const CLoudspeakerKey &key)
{
    CLoudspeakerRecord speaker(kLinkRepair);
    if (!readLoudspeaker(key.loudspeakerId(), speaker) || !speaker.isLinked())
        return;
    if (!speaker.isLinkFirst()) {
        CLoudspeakerRecord change;
        change.setLinkedToLoudspeaker(CLoudspeakerKey());
        controller()->setRecord(idVariant(key.loudspeakerId()), &change);
        return;
    }
    // The first follower becomes the head, every later one is linked to it.
    CLoudspeakerKey newHead;
    for (const CLoudspeakerKey &member : speaker.linkedFromLoudspeakers()) {
        CLoudspeakerRecord change;
        change.setLinkedToLoudspeaker(newHead);
        if (!newHead.isValid())
            newHead = member;
        controller()->setRecord(idVariant(member.loudspeakerId()), &change);
    }
}

bool CSourceManager::removeSourceGroup(quint64 id)
{
    if (id == 0)
        return false;
    const CWaitCursor busy;
    DataModel::CProjectDataSet *set = projectDataSet();
    CSourceGroupRecord group(DataModel::VM_NextId | DataModel::VM_PreviousId);
    group.setUniqueId(idVariant(id));
    if (!set || !controller()->getRecord(&group))
        return false;
    if (group.previousSourceGroupId() != 0) {
        CSourceGroupRecord previous;
        previous.setNextSourceGroupId(group.nextSourceGroupId());
        controller()->setRecord(idVariant(group.previousSourceGroupId()), &previous);
    }
    if (group.nextSourceGroupId() != 0) {
        CSourceGroupRecord next;
        next.setPreviousSourceGroupId(group.previousSourceGroupId());
        controller()->setRecord(idVariant(group.nextSourceGroupId()), &next);
    }
    // The fan-out removes the group's loudspeakers (here) and its Tarvex slots.
    return removeAnnounced(DT_SourceGroup, DG_SourceGroup, id);
}

QList<CSourceManager::CDeviceChannelKey> CSourceManager::listChannels(CSourceGroupKey key, bool sorted) const
{
    QList<CDeviceChannelKey> channels;
    if (!projectDataSet())
        return channels;
    if (key.isValid()) {
        QList<CLoudspeakerRecord> kept;
        for (const quint64 id : listLoudspeakers(key)) {
            CLoudspeakerRecord speaker(sorted ? kLinkState | kPosition : kLinkState);
            if (readLoudspeaker(id, speaker) && feedsItsChannel(speaker)
                && deviceInProject(speaker.deviceChannelKey().deviceId()))
                kept.append(speaker);
        }
        if (sorted)
            std::stable_sort(kept.begin(), kept.end(), &CLoudspeakerRecord::lessThanPositionIndex);
        for (const CLoudspeakerRecord &speaker : qAsConst(kept))
            channels.append(speaker.deviceChannelKey());
        return channels;
    }

    // Channels of every source group's loudspeakers, whether or not their device is still
    // in the project.
    QList<CDeviceChannelKey> assigned;
    for (const quint64 group : projectDataSet()->listSourceGroupIds()) {
        for (const quint64 id : listLoudspeakers(CSourceGroupKey(group))) {
            CLoudspeakerRecord speaker(kLinkState);
            if (readLoudspeaker(id, speaker) && feedsItsChannel(speaker))
                assigned.append(speaker.deviceChannelKey());
        }
    }
    QList<CKey> all;
    controller()->listValueRecordIdentifiers(DG_DeviceChannel, all);
    for (const CKey &channelKey : qAsConst(all)) {
        CDeviceChannelRecord channel(CDeviceChannelRecord::M_DeviceModel | CDeviceChannelRecord::M_Flags);
        channel.setDeviceChannelId(CDeviceChannelKey(channelKey));
        if (controller()->getRecord(&channel) && CDeviceRecord::IsAmplifier(channel.deviceModel())
            && channel.isInProject() && (!channel.isMultiWay() || channel.isFirstChMultiWay()))
            channels.append(CDeviceChannelKey(channelKey));
    }
    quorvel::CoreLib::except(channels, assigned);
    return channels;
}

QList<quint64> CSourceManager::listSourceGroups() const
{
    const DataModel::CProjectDataSet *set = projectDataSet();
    return set ? set->listSourceGroupIds() : QList<quint64>();
}

QList<quint64> CSourceManager::listLoudspeakers(const CKey &key) const
{
    QList<quint64> ids;
    const DataModel::CProjectDataSet *set = projectDataSet();
    if (set
        && (key.type() == KeyType::Device || key.type() == KeyType::DeviceChannel
            || key.type() == KeyType::SourceGroup))
        set->listLoudspeakerIds(key, ids);
    return ids;
}

QList<quint64> CSourceManager::listLoudspeakers() const
{
    QList<quint64> ids;
    if (const DataModel::CProjectDataSet *set = projectDataSet())
        set->listLoudspeakerIds(ids);
    return ids;
}

QList<quint64> CSourceManager::listSourceGroupSiblings(quint64 id) const
{
    const DataModel::CProjectDataSet *set = projectDataSet();
    return set ? set->listSourceGroupIdSiblings(id) : QList<quint64>();
}

quint64 CSourceManager::sourceGroup(const QDateTime &dateTime) const
{
    const DataModel::CProjectDataSet *set = projectDataSet();
    return set ? set->sourceGroup(dateTime) : 0;
}

bool CSourceManager::devicePropertyChanged(const quorvel::RemLib::RemoteDriver::CDeviceProperty &)
{
    return false;
}

void CSourceManager::onDataAboutToBeRemoved(DataType dataType, const QVariant &id, const QVariant &)
{
    if (dataType != DT_SourceGroup)
        return;
    bool ok = false;
    const quint64 group = id.toULongLong(&ok);
    if (ok && group != 0)
        removeLoudspeakers(static_cast<const CKey &>(CSourceGroupKey(group)));
}

void CSourceManager::onDataChanged(DataType dataType, const QVariant &id, quint64 changes, const QVariant &)
{
    if (dataType == DT_DeviceChannel && (changes & CDeviceChannelRecord::M_SpeakerSetup) != 0) {
        CDeviceChannelKey channel;
        if (channel.fromString(id.toString()) && channel.isValid())
            removeLoudspeakerAssignment(channel);
        return;
    }
    if (dataType == DT_Device && (changes & CDeviceRecord::M_Flags) != 0) {
        const quint16 deviceId = deviceIdOf(id);
        if (deviceId == 0)
            return;
        CDeviceRecord device(CDeviceRecord::M_Flags);
        device.setDeviceId(deviceId);
        if (controller()->getRecord(&device) && !device.isInProject())
            removeLoudspeakerAssignment(CDeviceKey(deviceId));
    }
}

bool CSourceManager::hearsEach(DataType dataType, bool added, quint64 changes) const
{
    if (added)
        return false;
    if (dataType == DT_DeviceChannel)
        return (changes & CDeviceChannelRecord::M_SpeakerSetup) != 0;
    return dataType == DT_Device && (changes & CDeviceRecord::M_Flags) != 0;
}

} // namespace P7742::Controller
