#pragma once

// AServiceFunctionsAccess: what the service-functions control uses of the controller, the
// device manager, the GUI facade and the clock (CServiceFunctionsAccess forwards to them).

#include "DataGroup.h"
#include "ARemoteModule.h"
#include "dataTypes/CDevicePropertyKey.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QVariant>

namespace quorvel::RemLib::RemoteDriver {
class CDeviceProperty;
}

namespace P7742::DataModel {
class ARecord;
}

namespace P7742::Controller {

class AGuiInterface;

class AServiceFunctionsAccess
{
public:
    using CDevicePropertyKey = quorvel::CoreLib::DataTypes::CDevicePropertyKey;
    using CDeviceProperty = quorvel::RemLib::RemoteDriver::CDeviceProperty;
    using ObjectResetType = quorvel::RemLib::ARemoteModule::ObjectResetType;

    virtual ~AServiceFunctionsAccess() = default;

    // --- the controller ---
    // The facade the runs talk through; null while there is none.
    virtual AGuiInterface *gui() const = 0;
    virtual bool hasProject() const = 0;
    // Fills the record by its type and id from the current project; false without one.
    virtual bool getRecord(DataModel::ARecord *record) const = 0;
    // The selected access level (1, 5 or 7).
    virtual int accessLevel() const = 0;
    // The driver properties of the names on the device that the remote library supports on
    // channel 0, in the order of the names.
    virtual QList<CDeviceProperty> supportedProperties(quint16 deviceId, const QStringList &names) const = 0;
    virtual void addToMonitoring(const CDeviceProperty &property, int mode) = 0;
    virtual void removeFromMonitoring(const CDeviceProperty &property, int mode) = 0;
    // A write reports nothing back; its outcome shows in a later read.
    virtual void setProperty(const CDevicePropertyKey &key, const QVariant &value) = 0;
    virtual QVariant getProperty(DataGroup group, int column, const QString &text, const QString &key) const = 0;

    // --- the device manager ---
    virtual bool objectReset(quint16 deviceId, ObjectResetType type, int index) = 0;
    virtual bool rebootDevice(quint16 deviceId) = 0;
    virtual bool setClock(quint16 deviceId, const QDateTime &utc) = 0;

    // --- the clock of the waits ---
    // Milliseconds on a monotonic scale.
    virtual qint64 elapsedMs() const = 0;
    // Processes the pending events, waiting a short moment for new ones.
    virtual void processEvents() = 0;
    virtual QDateTime currentUtc() const = 0;
};

} // namespace P7742::Controller
