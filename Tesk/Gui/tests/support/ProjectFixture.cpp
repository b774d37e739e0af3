#include "ProjectFixture.h"

#include "DeviceRoadSupport.h"

#include "CRemoteDriver.h"
#include "CSpeakerSetupInfo.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/group.h"
#include "DataModel/project.h"
#include "DataModel/projectSettings.h"
#include "DataModel/remoteControl.h"
#include "DataModel/sourceGroup.h"
#include "types/RemoteControlTypes.h"

using namespace P7742;
using namespace P7742::DataModel;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;

namespace {

GuiFixture::Options withDriver(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver,
                               std::function<void(P7742::Controller::AController::Setup &)> adjustSetup)
{
    GuiFixture::Options options;
    options.driver = driver;
    options.adjustSetup = std::move(adjustSetup);
    return options;
}

} // namespace

ProjectFixture::ProjectFixture(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver,
                               std::function<void(P7742::Controller::AController::Setup &)> adjustSetup)
    : m_driver(driver)
    , m_gui(withDriver(driver, std::move(adjustSetup)))
{
    ControllerFixture &base = m_gui.base();
    // What every device answers alike; the GUID and channels come per device.
    answerAsAmplifier(base, DeviceRig::kTovan.guid, 4);
    tovan = addDevice(DeviceRig::kTovan, 1, 5, true);
    pessa = addDevice(DeviceRig::kPessa, 1, 6, true);
    holma = addDevice(DeviceRig::kHolma, 1, 7, true);
    unassigned = addDevice(DeviceRig::kUlvo, 1, 8, false);

    setSpeakerSetup(CDeviceChannelKey(tovan, 1), kOneWaySetup);
    setSpeakerSetup(CDeviceChannelKey(tovan, 2), kTwoWaySetup);
    setSpeakerSetup(CDeviceChannelKey(tovan, 4), kTarvexSetup);

    // Properties exist while monitored; the level counts as read from the device, the mute
    // as not read yet.
    Controller::AController &c = controller();
    loaded = CDevicePropertyKey(tovan, 1, QStringLiteral("Config_PotiLevel"));
    unloaded = CDevicePropertyKey(tovan, 1, QStringLiteral("Config_Mute"));
    for (const CDevicePropertyKey &key : { loaded, unloaded }) {
        c.addToMonitoring(key, 2);
        CDevicePropertyRecord flags(CDevicePropertyRecord::M_Flags);
        flags.setUniqueId(key.toString());
        if (!c.getRecord(&flags))
            continue;
        const DevicePropertyFlags wanted =
            key == loaded ? flags.flags() | DPF_Loaded : flags.flags() & ~DevicePropertyFlags(DPF_Loaded);
        flags.setValidMembers(0);
        flags.setFlags(wanted);
        c.setRecord(key.toString(), &flags);
    }

    CProjectDataSet &set = c.currentProject()->dataSet();
    auto node = [&set](quint64 parent, GroupType type, const QString &name, const CDeviceChannelKey &channel) {
        CGroupRecord record;
        record.setDisplayName(name);
        record.setGroupType(type);
        record.setParentId(parent);
        if (type == GT_DeviceChannel)
            record.setDeviceChannel(channel);
        return set.addGroupTreeNode(&record);
    };
    stageGroup = node(set.rootGroupTreeId(), GT_Group, QStringLiteral("Stage"), {});
    stageChannelNode = node(stageGroup, GT_DeviceChannel, QString(), CDeviceChannelKey(tovan, 1));
    delayGroup = node(set.rootGroupTreeId(), GT_Group, QStringLiteral("Delay"), {});

    remoteView = m_gui.addView(VT_RemoteView, QStringLiteral("Stage"), CViewPropertiesRecord::VS_InUse);
    devicesView = m_gui.addView(VT_DeviceManagerView, QStringLiteral("Devices"), 0);
    CRemoteControlRecord item;
    item.setUniqueId(quint64(500));
    item.setViewId(remoteView);
    item.setControlType(quorvel::Gui::RCT_Fader);
    item.setDisplayName(QStringLiteral("Level"));
    item.setValue(loaded, 0.5);
    if (set.addRemoteItem(item))
        fader = 500;

    // Source groups are a list in project order: the array, then the subs.
    auto sourceGroup = [&set](quint64 id, const QString &name, CSourceGroupRecord::SourceGroupType type, bool tarvex,
                              quint64 previous, quint64 next) {
        CSourceGroupRecord record;
        record.setUniqueId(id);
        record.setName(name);
        record.setType(type);
        record.setTarvexEnable(tarvex);
        record.setPreviousSourceGroupId(previous);
        record.setNextSourceGroupId(next);
        return set.addSourceGroup(record);
    };
    arraySourceGroup = sourceGroup(1, QStringLiteral("Main array"), CSourceGroupRecord::SGT_Array, true, 0, 2);
    subSourceGroup = sourceGroup(2, QStringLiteral("Subs"), CSourceGroupRecord::SGT_SubArray, false, 1, 0);

    CProjectSettingsRecord settings;
    settings.setDetailView(CProjectSettingsRecord::DetailViews(kDetailViews));
    c.setRecord(settings.uniqueId(), &settings);
}

quint16 ProjectFixture::addDevice(const DeviceRig::Model &model, quint8 subnet, quint8 number, bool inProject)
{
    ControllerFixture &base = m_gui.base();
    // The id the modules give out (DeviceRig::addDevice asks for the same).
    const quint16 local = quint16(subnet * 64 + number);
    for (FakeRemoteModule *module : { static_cast<FakeRemoteModule *>(base.can), static_cast<FakeRemoteModule *>(base.oca) }) {
        module->guids.insert(local, model.guid);
        module->channelCounts.insert(local, channelCount(model.type));
    }
    return DeviceRig::addDevice(base, model, subnet, number, inProject);
}

int ProjectFixture::channelCount(quorvel::CoreLib::DeviceType type)
{
    using T = quorvel::CoreLib::DeviceType;
    switch (type) {
    case T::Holma:
    case T::Vantor:
        return 1;
    case T::Mirra:
    case T::Kelo:
        return 2;
    default:
        return 4;
    }
}

bool ProjectFixture::setSpeakerSetup(const CDeviceChannelKey &channel, quint16 setupId)
{
    quorvel::RemLib::RemoteDriver::CSpeakerSetupInfo setup;
    if (m_driver == nullptr || !m_driver->SpeakerSetupInfo(setupId, setup))
        return false;
    CDeviceChannelRecord record;
    record.setValidMembers(0);
    record.setDeviceChannelId(channel);
    record.setSpeakerSetup(&setup);
    return controller().setRecord(channel.toString(), &record) != 0;
}

quint16 ProjectFixture::speakerSetup(const CDeviceChannelKey &channel) const
{
    CDeviceChannelRecord record(CDeviceChannelRecord::M_SpeakerSetup);
    record.setDeviceChannelId(channel);
    return controller().getRecord(&record) ? record.speakerSetupId() : 0;
}
