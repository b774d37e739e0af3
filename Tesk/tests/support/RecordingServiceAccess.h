#pragma once

// The service-functions control's road for its tests: a project of devices, service ports and
// properties held here, the access level, and every call that reaches a device noted in calls
// with the virtual time ("set <key>=<value> @<ms>", "get ...", "reset ...", "reboot ...",
// "clock ..."; monitoring as "monitor"/"unmonitor <key> <mode>"). processEvents moves the
// virtual time on by step; a property's value counts as loaded from its arrival time on.

#include "Controller/AServiceFunctionsAccess.h"
#include "RecordingGui.h"

#include "CDeviceProperty.h"
#include "DataModel/device.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/serviceData.h"

#include <QMap>

class RecordingServiceAccess : public P7742::Controller::AServiceFunctionsAccess
{
public:
    // A property of the project: its value and the virtual time at which the device's value
    // arrives (-1: never).
    struct Property
    {
        QVariant value;
        qint64 arrivesAt = 0;
    };

    RecordingGui gui_;
    bool project = true;
    int level = 5;
    QMap<quint16, QPair<quorvel::CoreLib::DeviceType, quint32>> devices;
    QMap<QString, quorvel::CoreLib::DeviceType> ports;
    QMap<QString, Property> properties; // by key text
    QStringList supported { QStringLiteral("Fixed_HardwareVariant"), QStringLiteral("Fixed_SerNr"),
                            QStringLiteral("Fixed_OwnerName") };
    bool resetResult = true;
    bool rebootResult = true;
    bool clockResult = true;
    QStringList calls;
    qint64 now = 0;
    qint64 step = 100;
    int eventPasses = 0;
    QDateTime utc = QDateTime(QDate(2026, 12, 19), QTime(13, 45, 7), Qt::UTC);

    void note(const QString &call) { calls.append(QStringLiteral("%1 @%2").arg(call).arg(now)); }

    P7742::Controller::AGuiInterface *gui() const override { return const_cast<RecordingGui *>(&gui_); }
    bool hasProject() const override { return project; }
    // Fills only the members the record asks for, as the project does.
    bool getRecord(P7742::DataModel::ARecord *record) const override
    {
        if (!project)
            return false;
        const auto asked = record->validMembers();
        if (auto *device = qobject_cast<P7742::DataModel::CDeviceRecord *>(record)) {
            const auto it = devices.find(device->deviceId());
            if (it == devices.end())
                return false;
            if (asked & P7742::DataModel::CDeviceRecord::M_Model)
                device->setModel(it->first);
            if (asked & P7742::DataModel::CDeviceRecord::M_Guid)
                device->setGuid(it->second);
            return true;
        }
        if (auto *port = qobject_cast<P7742::DataModel::CServicePortsRecord *>(record)) {
            if (!ports.contains(port->port()))
                return false;
            if (asked & P7742::DataModel::CServicePortsRecord::M_Model)
                port->setModel(ports.value(port->port()));
            return true;
        }
        if (auto *property = qobject_cast<P7742::DataModel::CDevicePropertyRecord *>(record)) {
            const auto it = properties.find(property->uniqueId().toString());
            if (it == properties.end())
                return false;
            if (asked & P7742::DataModel::CDevicePropertyRecord::M_Flags)
                property->setIsLoaded(it->arrivesAt >= 0 && now >= it->arrivesAt);
            return true;
        }
        return false;
    }
    int accessLevel() const override { return level; }
    QList<CDeviceProperty> supportedProperties(quint16 deviceId, const QStringList &names) const override
    {
        QList<CDeviceProperty> list;
        for (const QString &name : names) {
            if (supported.contains(name)) {
                CDeviceProperty property;
                property.setKey(CDevicePropertyKey(deviceId, 0, name, 0));
                list.append(property);
            }
        }
        return list;
    }
    void addToMonitoring(const CDeviceProperty &property, int mode) override
    {
        calls.append(QStringLiteral("monitor %1 %2").arg(property.key().toString()).arg(mode));
    }
    void removeFromMonitoring(const CDeviceProperty &property, int mode) override
    {
        calls.append(QStringLiteral("unmonitor %1 %2").arg(property.key().toString()).arg(mode));
    }
    void setProperty(const CDevicePropertyKey &key, const QVariant &value) override
    {
        const QString shown = value.type() == QVariant::UInt ? QStringLiteral("0x%1").arg(value.toUInt(), 4, 16, QLatin1Char('0'))
                                                             : value.toString();
        note(QStringLiteral("set %1=%2").arg(key.toString(), shown));
    }
    QVariant getProperty(P7742::Controller::DataGroup group, int column, const QString &text,
                         const QString &key) const override
    {
        const_cast<RecordingServiceAccess *>(this)->note(QStringLiteral("get %1 %2 %3 %4").arg(int(group)).arg(column).arg(text, key));
        return properties.value(key).value;
    }
    bool objectReset(quint16 deviceId, ObjectResetType type, int index) override
    {
        note(QStringLiteral("reset %1 %2 %3").arg(deviceId).arg(int(type)).arg(index));
        return resetResult;
    }
    bool rebootDevice(quint16 deviceId) override
    {
        note(QStringLiteral("reboot %1").arg(deviceId));
        return rebootResult;
    }
    bool setClock(quint16 deviceId, const QDateTime &time) override
    {
        note(QStringLiteral("clock %1 %2").arg(deviceId).arg(time.toString(Qt::ISODate)));
        return clockResult;
    }
    qint64 elapsedMs() const override { return now; }
    void processEvents() override
    {
        ++eventPasses;
        now += step;
    }
    QDateTime currentUtc() const override { return utc; }
};

