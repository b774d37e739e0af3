#pragma once

// Doubles and helpers of the device suites and the device-road benchmark: a model object that
// notes the road's hooks, managers that stand in the remote, templates and source slots, the
// scripted modules answering as one amplifier model, and the look-up of an interface record.

#include "CDeviceInfo.h"
#include "Controller/ADevice.h"
#include "Controller/AControllerManager.h"
#include "Controller/ALoudspeakerRecords.h"
#include "Controller/ARemoteItemHooks.h"
#include "Controller/ATemplateRecords.h"
#include "DataModel/interface.h"

#include <QStringList>

#include <functional>

class ControllerFixture;

// A model's rules (a copy of the model object) that note each hook of the road, with the value
// the project holds at that moment, as "spy:<hook> <value>" in a log ("-": none stored).
class SpyDevice : public P7742::Controller::ADevice
{
public:
    SpyDevice(const ADevice &model, QStringList *log);

    int channelCount() const override { return rowChannelCount(); }
    int inputCount() const override { return rowInputCount(); }
    QString inputName(int input) const override { return rowInputName(input); }
    bool devicePropertyPreSimulate(const P7742::DataModel::ARecord *record, QVariant &oldValue) const override;
    void devicePropertySync(const P7742::DataModel::ARecord *record, bool *modified, bool emitChanged) const override;
    bool devicePropertySimulate(const P7742::DataModel::ARecord *record, const QVariant &oldValue, bool *modified,
                                bool emitChanged) const override;
    bool setDeviceProperty(const CKey &key, const QVariant &value) const override;

private:
    void note(const char *hook, const P7742::DataModel::ARecord *record) const;
    QStringList *m_log;
};

// A remote manager that names the same members for every group property.
class GroupMembers : public P7742::Controller::AControllerManager, public P7742::Controller::ARemoteItemHooks
{
public:
    using AControllerManager::AControllerManager;
    void onSpeakerAboutToChange(const quorvel::CoreLib::DataTypes::CDeviceChannelKey &, quint16, quint16) override {}
    void validateOnDataChanged(P7742::DataType, const QVariant &, quint64, const QVariant &) override {}
    QList<quorvel::CoreLib::DataTypes::CDevicePropertyKey>
    propertyKeysOfGroupProperty(const quorvel::CoreLib::DataTypes::CKey &) const override
    {
        return members;
    }
    QList<quorvel::CoreLib::DataTypes::CDevicePropertyKey> members;
};

// A templates or source manager that writes down the removals asked of it,
// "removeTemplate(<id>,<table>)" and "removeLoudspeakers(<id>)"; a template removal answers
// templateAnswer.
class RecordRemovals : public P7742::Controller::AControllerManager,
                       public P7742::Controller::ATemplateRecords,
                       public P7742::Controller::ALoudspeakerRecords
{
public:
    using AControllerManager::AControllerManager;
    bool getRecord(P7742::DataModel::ARecord *, void *) const override { return false; }
    quint64 setRecord(const QVariant &, const P7742::DataModel::ARecord *, bool *, void *) override { return 0; }
    bool removeTemplate(quint64 id, int table) override;
    void removeLoudspeakers(const quorvel::CoreLib::DataTypes::CLoudspeakerKey &key) override;

    QStringList calls;
    bool templateAnswer = true;
};

// Both scripted modules answer as an amplifier of the GUID with that many channels; writes
// and winks succeed.
void answerAsAmplifier(ControllerFixture &f, quint32 guid, int channels);
void answerBoth(ControllerFixture &f, const QString &name, const QVariant &value);
// From now on the library holds every device it is asked about.
void holdDevices(ControllerFixture &f);
// Adds a device as a file loader does, under remote id subnet.number; the library gives out
// the number as its id. The device id, 0 when refused.
quint16 addAmplifier(ControllerFixture &f, quorvel::CoreLib::DeviceType type, const QString &name, quint8 subnet,
                     quint8 number, bool inProject, quint8 guidVersion = 0);

// The record id of the first interface whose first description the predicate takes; empty
// when none.
QString interfaceRecord(P7742::Controller::AController *controller,
                        const std::function<bool(const P7742::DataModel::CInterfaceRecord::Info &)> &wanted);

// The application's remote library on the loopback CAN plug-in: interface "loop1" on the
// named virtual bus added and opened, devices scanned from then on; false when refused.
bool openLoopInterface(ControllerFixture &f, const QString &bus);
