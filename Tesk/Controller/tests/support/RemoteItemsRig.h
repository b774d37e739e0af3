#pragma once

// A small project for the remote manager's suites: devices of one model (four channels each)
// on the scripted modules, their model objects answering value checks from a table, a group tree (a channel in two groups, an empty group), views in
// and out of use and the large-EQ view, and items added through the real remote manager with
// the function-key texts the recording facade answers for them.

#include "ControllerFixture.h"
#include "DeviceRig.h"
#include "FakeDevice.h"

#include "DataModel/remoteControl.h"
#include "RemoteControlTypes.h"
#include "dataTypes/CKey.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <memory>

namespace P7742::Controller {
class CRemoteManager;
}

class RemoteItemsRig
{
public:
    // devices: how many amplifiers of the model, at 1.1, 1.2, ...; withRemoteManager false
    // leaves the controller's remote slot empty (no items can be added then).
    // adjustSetup changes what the controller builds, last (for example doubles in manager slots).
    RemoteItemsRig(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver, int devices,
                   const DeviceRig::Model &model = DeviceRig::kTovan, bool withRemoteManager = true,
                   const std::function<void(P7742::Controller::AController::Setup &)> &adjustSetup = {});

    // What the devices' model objects answer to value checks and fix-ups (FakeDevice).
    FakeDeviceTable table;

    ControllerFixture &fixture() { return *m_fixture; }
    P7742::Controller::CController &controller() { return *m_fixture->controller; }
    RecordingGui &gui() { return *m_fixture->gui; }
    P7742::Controller::CRemoteManager &remote();

    // The tree: root -> A (channels 1 and 2 of the first device), B (channel 2 of the first
    // device and channel 1 of the second, when there is one), Empty.
    quint64 root = 0, groupA = 0, groupB = 0, groupEmpty = 0;
    // Remote views (1000) in and out of use, and the large-EQ view (1002).
    quint64 viewInUse = 0, viewOutOfUse = 0, largeEqView = 0;
    QList<quint16> devices;

    quint64 addGroup(quint64 parent, const QString &name);
    quint64 addChannelNode(quint64 group, quint16 device, int channel);

    // Adds an item through the remote manager; functionKeys are what its view lists for it
    // (the function key's text when empty and the key is a property key). 0 when refused.
    quint64 addItem(quorvel::Gui::RemoteControlType type, quorvel::Gui::TargetType target,
                    const quorvel::CoreLib::DataTypes::CKey &functionKey, quint64 view,
                    const std::function<void(P7742::DataModel::CRemoteControlRecord &)> &adjust = {},
                    QStringList functionKeys = {});
    // The record addItem would add (its id taken, its function-key texts answered), not added.
    P7742::DataModel::CRemoteControlRecord
    prepareItem(quorvel::Gui::RemoteControlType type, quorvel::Gui::TargetType target,
                const quorvel::CoreLib::DataTypes::CKey &functionKey, quint64 view,
                const std::function<void(P7742::DataModel::CRemoteControlRecord &)> &adjust = {},
                QStringList functionKeys = {});
    // The item's stored members of the mask.
    P7742::DataModel::CRemoteControlRecord item(quint64 id, quint64 members);
    // A function the model's module lists for every item type and loudspeaker setup, with its
    // control-function row (colours and flags); readable false: the module has no row for it.
    struct Function
    {
        QString name;
        int mainColor = 3;
        int subColor = -1;
        int flags = 0;
        bool readable = true;
    };
    void offerFunctions(const QList<Function> &functions);
    // Clears the loaded flag of the project's record of the device property.
    void markUnread(const quorvel::CoreLib::DataTypes::CKey &key);
    // The key's text as the scripted modules see it (their own device ids).
    QString moduleKeyText(const quorvel::CoreLib::DataTypes::CKey &key) const;
    // Gives the project a record of the device property (when it has none) and writes the
    // value through the controller; whether the project then holds it.
    bool storeValue(const quorvel::CoreLib::DataTypes::CKey &key, const QVariant &value);

private:
    std::unique_ptr<ControllerFixture> m_fixture;
    quint64 m_nextItemId = 100;
};
