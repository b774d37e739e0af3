#pragma once

// A project of amplifiers (four channels each) with the real source and Tarvex managers, for
// the source and array-data cases of the group and template suite.
#include "DeviceRig.h"
#include "RemoteItemsRig.h"

#include "Controller/CSourceManager.h"
#include "DataModel/loudspeaker.h"
#include "DataModel/sourceGroup.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CLoudspeakerKey.h"
#include "dataTypes/CSourceGroupKey.h"

#include <QStringList>

// The suite's sources share these names.
using namespace P7742;
using namespace P7742::Controller;
using namespace P7742::DataModel;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CKey;
using quorvel::CoreLib::DataTypes::CLoudspeakerKey;
using quorvel::CoreLib::DataTypes::CSourceGroupKey;

// Amplifiers (four channels each), the real source manager, and helpers for groups and loudspeakers.
struct SourceRig
{
    explicit SourceRig(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver, int devices = 2)
        : rig(driver, devices, DeviceRig::kTovan, false)
    {
        manager = CSourceManager::getInstance();
    }

    quint64 group(quint64 id, quint64 previous = 0, quint64 next = 0)
    {
        CSourceGroupRecord r;
        r.setUniqueId(QVariant::fromValue(id));
        r.setName(QStringLiteral("G%1").arg(id));
        r.setPreviousSourceGroupId(previous);
        r.setNextSourceGroupId(next);
        return manager->addSourceGroup(r);
    }
    // A loudspeaker of the group on the channel (none: unassigned), linked to another.
    quint64 speaker(quint64 id, quint64 group, const CDeviceChannelKey &channel, int position = 1, int stack = 0,
                    quint64 linkedTo = 0)
    {
        CLoudspeakerRecord r;
        r.setUniqueId(QVariant::fromValue(id));
        r.setSourceGroupKey(CSourceGroupKey(group));
        r.setDeviceChannelKey(channel);
        r.setPositionIndex(position);
        r.setPositionStackOrderIndex(stack);
        r.setLinkedToLoudspeaker(CLoudspeakerKey(linkedTo));
        return manager->addLoudspeaker(r);
    }
    CLoudspeakerRecord read(quint64 id, quint64 members)
    {
        CLoudspeakerRecord r(members);
        r.setUniqueId(QVariant::fromValue(id));
        found = rig.controller().getRecord(&r);
        return r;
    }
    CSourceGroupRecord readGroup(quint64 id)
    {
        CSourceGroupRecord r(VM_NextId | VM_PreviousId);
        r.setUniqueId(QVariant::fromValue(id));
        found = rig.controller().getRecord(&r);
        return r;
    }
    quorvel::CoreLib::DataTypes::CDeviceChannelKey channel(int device, int number) const { return quorvel::CoreLib::DataTypes::CDeviceChannelKey(rig.devices.at(device), number); }
    QStringList gui(const QString &prefix) { return rig.gui().lines(prefix); }

    RemoteItemsRig rig;
    CSourceManager *manager = nullptr;
    bool found = false;
};

