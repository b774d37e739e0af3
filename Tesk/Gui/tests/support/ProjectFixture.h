#pragma once

// ProjectFixture: a working project of the kind the views show, on the real data model and
// controller (GuiFixture: the project lives in the program's private home, a temporary
// folder), its devices standing on the scripted modules, each answering its own model's GUID:
//  - a Tovan in the project with channel 1 on a one-way setup, channel 2 on a two-way setup
//    and channel 4 on a Tarvex setup; a Pessa and a Holma in the project; an Ulvo not in it;
//  - two monitored properties of the Tovan's channel 1, one marked loaded (0x10000), one not;
//  - a group tree: "Stage" under the root holding the Tovan's channel 1, and "Delay";
//  - a remote view with one fader on the loaded property, and the devices view's record;
//  - two source groups (an array with Tarvex on, a sub array);
//  - the project's detail-view flags.
// The shipping driver (the caller's) describes models, properties and setups.

#include "DeviceRig.h"
#include "GuiFixture.h"

#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CDevicePropertyKey.h"

namespace quorvel::RemLib::RemoteDriver {
class CRemoteDriver;
}

class ProjectFixture
{
public:
    // Loudspeaker setups of the shipping driver.
    static constexpr quint16 kOneWaySetup = 7;
    static constexpr quint16 kTwoWaySetup = 11;
    static constexpr quint16 kTarvexSetup = 72;
    static constexpr int kDetailViews = 0x2B;

    // adjustSetup: changes what the controller builds, last (the device models, say).
    explicit ProjectFixture(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver,
                            std::function<void(P7742::Controller::AController::Setup &)> adjustSetup = {});

    // The channels a device of the type has here: Holma and Vantor 1, Mirra and Kelo 2, the
    // others (the Lx family, which the model table leaves without any, too) 4.
    static int channelCount(quorvel::CoreLib::DeviceType type);

    GuiFixture &gui() { return m_gui; }
    ControllerDouble &controller() const { return m_gui.controller(); }

    // Adds a device of the model at subnet.number, its modules answering the model's GUID and
    // channel count for it alone; its id, 0 when refused.
    quint16 addDevice(const DeviceRig::Model &model, quint8 subnet, quint8 number, bool inProject);
    // Puts the channel on the driver's loudspeaker setup; false when refused.
    bool setSpeakerSetup(const quorvel::CoreLib::DataTypes::CDeviceChannelKey &channel, quint16 setupId);
    // The channel's loudspeaker setup id; 0 when it cannot be read.
    quint16 speakerSetup(const quorvel::CoreLib::DataTypes::CDeviceChannelKey &channel) const;

    quint16 tovan = 0;
    quint16 pessa = 0;
    quint16 holma = 0;
    quint16 unassigned = 0; // an Ulvo
    quorvel::CoreLib::DataTypes::CDevicePropertyKey loaded;   // the Tovan's channel 1 level
    quorvel::CoreLib::DataTypes::CDevicePropertyKey unloaded; // the Tovan's channel 1 mute
    quint64 stageGroup = 0;
    quint64 stageChannelNode = 0;
    quint64 delayGroup = 0;
    quint64 remoteView = 0;
    quint64 devicesView = 0;
    quint64 fader = 0;
    quint64 arraySourceGroup = 0;
    quint64 subSourceGroup = 0;

private:
    quorvel::RemLib::RemoteDriver::CRemoteDriver *m_driver;
    GuiFixture m_gui;
};
