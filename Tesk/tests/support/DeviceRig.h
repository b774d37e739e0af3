#pragma once

// Devices of one model on the controller fixture's scripted modules, for the suites of the
// device lifecycle: a fixture whose modules answer as the model and support every property,
// devices added as a file loader adds them, their status, and what the modules were asked.

#include "ControllerFixture.h"
#include "Controller/CDeviceManager.h"
#include "DataModel/device.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/DeviceType.h"

#include <QList>
#include <QVariant>

#include <QString>
#include <QStringList>

#include <memory>

namespace DeviceRig {

// The model of a test device: its type and the GUID (with its version byte) it reports.
struct Model
{
    quorvel::CoreLib::DeviceType type;
    quint32 guid;
};

inline constexpr Model kTovan { quorvel::CoreLib::DeviceType::Tovan, 0xA7000707u };
inline constexpr Model kLx { quorvel::CoreLib::DeviceType::Lx, 0xA7000108u };
inline constexpr Model kUlvo { quorvel::CoreLib::DeviceType::Ulvo, 0xA700030Au };
inline constexpr Model kPessa { quorvel::CoreLib::DeviceType::Pessa, 0xA7000209u };
inline constexpr Model kHolma { quorvel::CoreLib::DeviceType::Holma, 0xA7000104u };

// Points the home at a private folder (ControllerFixture::usePrivateHome), copies the driver
// database beside the program, where the application reads it, and opens a driver on it;
// null when the copy fails.
std::unique_ptr<quorvel::RemLib::RemoteDriver::CRemoteDriver> driverBesideTheProgram(const QString &database);

// "Lx", "Ulvo", "Pessa", "Holma"; any other name is the Tovan.
Model modelNamed(const QString &name);

// A device manager that records every property change the controller passes on to it.
class RecordingDeviceManager : public P7742::Controller::CDeviceManager
{
public:
    struct Change
    {
        quorvel::CoreLib::DataTypes::CDevicePropertyKey key;
        bool hasValue;
        QVariant value;
    };

    using CDeviceManager::CDeviceManager;
    void devicePropertyChanged(const quorvel::RemLib::RemoteDriver::CDeviceProperty &property) const override;

    // The keys of the announcements that carried only their key, as "name@channel:record".
    QStringList announced() const;

    mutable QList<Change> changes;
};

// Puts a RecordingDeviceManager into the controller's device-manager slot.
void recordDeviceChanges(ControllerFixture::Options &options);

// A fresh controller on the driver (the caller's) whose scripted modules answer as the model;
// with a RecordingDeviceManager when asked.
std::unique_ptr<ControllerFixture> fixture(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver,
                                           const Model &model = kTovan, bool recordingDevices = false);
// Adds a device at subnet.device as a file loader does (held by the library, every property
// supported from then on); its id.
quint16 addDevice(ControllerFixture &f, const Model &model, quint8 subnet, quint8 device, bool inProject);
// Marks the device as read from a device-settings file.
void markFileDevice(ControllerFixture &f, quint16 id);
// Writes the whole status of the device record.
void setStatus(ControllerFixture &f, quint16 id, P7742::DataModel::DeviceStatusFlags flags);
// The status of the device record; 0xFFFF when there is none.
P7742::DataModel::DeviceStatusFlags status(ControllerFixture &f, quint16 id);
// The values written to the devices: "name@channel/record=value", in order.
QStringList written(ControllerFixture &f);
void clearCalls(ControllerFixture &f);
// The calls of the operation to both modules, CAN first.
QStringList calls(ControllerFixture &f, const QString &operation);

} // namespace DeviceRig
