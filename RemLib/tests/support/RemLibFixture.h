#pragma once

// The library object over scripted modules: a module fake that holds devices, monitor and
// polling counts and speakers, and a subclass of the library that opens its members to
// the tests.

#include "ARemLib.h"
#include "FakeRemoteModule.h"
#include "HavrelFixture.h"

#include "dataTypes/CDeviceIdManager.h"

#include <QMap>

// A scripted module that also keeps devices: added offline by addDevice or found by found().
// Every operation is logged in calls as FakeRemoteModule does.
class DeviceFake : public FakeRemoteModule
{
public:
    using CRemId = quorvel::CoreLib::DataTypes::CRemId;
    using DeviceSource = quorvel::RemLib::DeviceSource;
    using CMonitorPropertyInfo = quorvel::RemLib::CMonitorPropertyInfo;
    using CDeviceProperty = quorvel::RemLib::RemoteDriver::CDeviceProperty;

    struct Device
    {
        CDeviceInfo info;
        DeviceState state;
        QList<QPair<int, SpeakerId>> speakers;
        QMap<QString, QPair<CDeviceProperty, CMonitorPropertyInfo>> refs;
    };

    explicit DeviceFake(const QString &type, quint16 firstLocalId = 1,
                        CRemId lowest = CRemId(0, 1), CRemId highest = CRemId(7, 63))
        : FakeRemoteModule(type)
        , nextId(firstLocalId)
        , low(lowest)
        , high(highest)
    {
    }

    QMap<quint16, Device> devices;
    quint16 nextId;
    CRemId low;
    CRemId high;

    // The module finds a device on its network: it enters the list and deviceAdded goes out.
    quint16 found(const CRemId &remId, quorvel::CoreLib::DeviceType type,
                  DeviceSource source = quorvel::RemLib::DS_Scan,
                  const QString &interfaceName = QStringLiteral("eth0"), quint8 guidVersion = 1)
    {
        CDeviceInfo info(QStringLiteral("amp"), type);
        info.remId = remId;
        info.source = source;
        info.interfaceName = interfaceName;
        info.guidVersion = guidVersion;
        const quint16 id = nextId++;
        devices[id].info = info;
        emit deviceAdded(id, info);
        return id;
    }

    // A monitor and polling count held by the module for a property of a device.
    void hold(quint16 id, const QString &name, quint16 monitors, quint16 polls)
    {
        CMonitorPropertyInfo counts;
        counts.monitorCount = monitors;
        counts.pollingCount = polls;
        devices[id].refs[name] = qMakePair(HavrelFixture::prop(id, 1, name), counts);
    }

    // Answers answers["addDevice"] (0 by default); on 0 the device takes the next local id.
    int addDevice(const CRemId &remId, const CDeviceInfo &info, DeviceUniqueId &id) override
    {
        calls << QStringLiteral("addDevice(%1)").arg(remId.toString());
        const int answer = answers.value(QStringLiteral("addDevice"), 0).toInt();
        if (answer != 0)
            return answer;
        id = nextId++;
        Device &device = devices[id];
        device.info = info;
        device.info.remId = remId;
        device.info.source = quorvel::RemLib::DS_Offline;
        emit deviceAdded(id, device.info);
        return answer;
    }
    bool containsDevice(DeviceUniqueId d) const override
    {
        FakeRemoteModule::containsDevice(d);
        return devices.contains(d);
    }
    using FakeRemoteModule::containsDevice;
    int deviceCount() const override { return devices.size(); }
    bool deviceInfo(DeviceUniqueId d, CDeviceInfo &info) const override
    {
        FakeRemoteModule::deviceInfo(d, info);
        if (!devices.contains(d))
            return false;
        info = devices[d].info;
        return true;
    }
    QList<DeviceUniqueId> deviceIdList() const override { return devices.keys(); }
    QList<CDeviceInfo> deviceInfoList() const override
    {
        QList<CDeviceInfo> list;
        for (const Device &device : devices)
            list << device.info;
        return list;
    }
    QList<CRemId> deviceList() const override
    {
        QList<CRemId> list;
        for (const Device &device : devices)
            list << device.info.remId;
        return list;
    }
    // Every held reference of every device; answers answers["enumMonitorDevicePropertyInfo"]
    // (true by default).
    bool enumMonitorDevicePropertyInfo(PropertyInfoList &list) override
    {
        calls << QStringLiteral("enumMonitorDevicePropertyInfo()");
        for (const Device &device : devices) {
            for (const auto &entry : device.refs)
                list.append(entry);
        }
        return answers.value(QStringLiteral("enumMonitorDevicePropertyInfo"), true).toBool();
    }
    DeviceState deviceState(DeviceUniqueId d) const override { return devices.value(d).state; }
    bool removeDevice(DeviceUniqueId d) override
    {
        FakeRemoteModule::removeDevice(d);
        if (devices.remove(d) == 0)
            return false;
        emit deviceRemoved(d);
        return true;
    }
    void remIdRange(CRemId &lowest, CRemId &highest) const override
    {
        FakeRemoteModule::remIdRange(lowest, highest);
        lowest = low;
        highest = high;
    }
    QList<quint16> remIds() const override
    {
        QList<quint16> ids;
        for (const Device &device : devices)
            ids << device.info.remId.id();
        return ids;
    }
    int replaceRemId(DeviceUniqueId d, const CRemId &remId) override
    {
        const int answer = FakeRemoteModule::replaceRemId(d, remId);
        if (answer == 0 && devices.contains(d))
            devices[d].info.remId = remId;
        return answer;
    }
    bool listMonitorDevicePropertyInfo(DeviceUniqueId d, PropertyInfoList &list) const override
    {
        FakeRemoteModule::listMonitorDevicePropertyInfo(d, list);
        for (const auto &entry : devices.value(d).refs)
            list.append(entry);
        return devices.contains(d);
    }
    bool monitorDeviceProperty(bool on, const CDeviceProperty &p) override
    {
        FakeRemoteModule::monitorDeviceProperty(on, p);
        return count(p, on ? 1 : -1, 0);
    }
    // Logged as "monitorDeviceProperties(on,<device ids>)", then each property as
    // monitorDeviceProperty takes it.
    QVector<bool> monitorDeviceProperties(bool on, const QList<CDeviceProperty> &list) override
    {
        QStringList ids;
        for (const CDeviceProperty &p : list)
            ids << QString::number(p.deviceId());
        calls << QStringLiteral("monitorDeviceProperties(%1,%2)")
                     .arg(on ? QStringLiteral("true") : QStringLiteral("false"), ids.join(QLatin1Char(' ')));
        return ARemoteModule::monitorDeviceProperties(on, list);
    }
    // Each run noted in runs as the module's own id and the objects it got, then taken as the
    // base module takes it.
    QVector<bool> monitorDevicePropertiesOf(bool on, DeviceUniqueId d, const QList<CDeviceProperty> &list) override
    {
        QVector<const CDeviceProperty *> objects;
        for (const CDeviceProperty &p : list)
            objects << &p;
        runs << qMakePair(d, objects);
        return ARemoteModule::monitorDevicePropertiesOf(on, d, list);
    }
    QVector<QPair<DeviceUniqueId, QVector<const CDeviceProperty *>>> runs;
    // The same for the runs of counts and of polling changes.
    QVector<bool> monitorDevicePropertiesInfoOf(DeviceUniqueId d, const QList<CDeviceProperty> &list,
                                                QVector<quorvel::RemLib::CMonitorPropertyInfo> &infos) override
    {
        QVector<const CDeviceProperty *> objects;
        for (const CDeviceProperty &p : list)
            objects << &p;
        infoRuns << qMakePair(d, objects);
        return ARemoteModule::monitorDevicePropertiesInfoOf(d, list, infos);
    }
    QVector<QPair<DeviceUniqueId, QVector<const CDeviceProperty *>>> infoRuns;
    QVector<bool> setDevicePropertiesPollingOf(PollingMode m, DeviceUniqueId d, const PropertyPollList &list) override
    {
        QVector<const CDevicePropertyKey *> objects;
        for (const auto &entry : list)
            objects << &entry.first;
        pollRuns << qMakePair(d, objects);
        return ARemoteModule::setDevicePropertiesPollingOf(m, d, list);
    }
    QVector<QPair<DeviceUniqueId, QVector<const CDevicePropertyKey *>>> pollRuns;
    bool setDevicePropertyPolling(PollingMode m, const CDeviceProperty &p) override
    {
        FakeRemoteModule::setDevicePropertyPolling(m, p);
        return count(p, 0, m == PM_Cyclic ? 1 : m == PM_Off ? -1 : 0);
    }
    using FakeRemoteModule::setDevicePropertyPolling;
    // Logged as "setDevicePropertiesPolling(mode,<device ids>)", then each entry as
    // setDevicePropertyPolling takes it.
    QVector<bool> setDevicePropertiesPolling(PollingMode m, const PropertyPollList &list) override
    {
        QStringList ids;
        for (const auto &entry : list)
            ids << QString::number(entry.first.deviceId());
        calls << QStringLiteral("setDevicePropertiesPolling(%1,%2)").arg(int(m)).arg(ids.join(QLatin1Char(' ')));
        return ARemoteModule::setDevicePropertiesPolling(m, list);
    }
    int addSpeaker(DeviceUniqueId d, int channel, SpeakerId speaker) override
    {
        FakeRemoteModule::addSpeaker(d, channel, speaker);
        if (!devices.contains(d))
            return 1;
        devices[d].speakers.append(qMakePair(channel, speaker));
        return 0;
    }
    bool listCurrentDeviceSpeakerSetups(DeviceUniqueId d,
                                        QList<QPair<int, SpeakerId>> &list) override
    {
        FakeRemoteModule::listCurrentDeviceSpeakerSetups(d, list);
        list += devices.value(d).speakers;
        return devices.contains(d);
    }

private:
    bool count(const CDeviceProperty &p, int monitors, int polls)
    {
        if (!devices.contains(p.deviceId()))
            return false;
        auto &refs = devices[p.deviceId()].refs;
        auto &entry = refs[p.uniquePropertyName()];
        entry.first = HavrelFixture::prop(p.deviceId(), p.deviceChannel(), p.uniquePropertyName());
        entry.second.monitorCount = quint16(entry.second.monitorCount + monitors);
        entry.second.pollingCount = quint16(entry.second.pollingCount + polls);
        if (entry.second.monitorCount == 0 && entry.second.pollingCount == 0)
            refs.remove(p.uniquePropertyName());
        return true;
    }
};

// The library over ready modules, its members open to the tests.
class TestRemLib : public quorvel::RemLib::ARemLib
{
public:
    explicit TestRemLib(const QList<quorvel::RemLib::ARemoteModule *> &modules,
                        QObject *parent = nullptr)
        : ARemLib(nullptr, modules, parent)
    {
    }
    using ARemLib::checkForOverallRemIdConflicts;
    using ARemLib::m_deviceIdManager;
    using ARemLib::m_interfaces;
    using ARemLib::m_moduleDeviceManager;
    using ARemLib::m_remoteModules;
    using ARemLib::m_scannedInterfaces;
    using ARemLib::m_scanningModules;
    using ARemLib::remIdTallyComplete;
};
