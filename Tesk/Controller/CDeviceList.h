#pragma once

// CDeviceList: the model objects of the project's amplifiers, one per reported device GUID,
// made on first use and owned by the list.

#include "dataTypes/CDeviceGuid.h"

#include <functional>
#include <memory>
#include <unordered_map>

namespace quorvel::RemLib::RemoteDriver {
class CRemoteDriver;
}

namespace P7742::Controller {

class ADevice;
class AController;
class CRemLib;

class CDeviceList
{
public:
    // Makes the model object of a reported GUID, owned by the caller; null when there is none.
    using Factory = std::function<ADevice *(const quorvel::RemLib::RemoteDriver::CRemoteDriver *driver,
                                            const quorvel::CoreLib::DataTypes::CDeviceGuid &guid)>;

    // controller: where the list reads device records and the remote library; the objects
    // it makes serve that controller. factory: how they are made (ADevice::createDevice
    // when empty).
    explicit CDeviceList(AController *controller, Factory factory = Factory());
    ~CDeviceList();
    CDeviceList(const CDeviceList &) = delete;
    CDeviceList &operator=(const CDeviceList &) = delete;

    // The object of the GUID, made on first use; null without a remote library or for a
    // GUID without a model class.
    ADevice *deviceAt(const quorvel::CoreLib::DataTypes::CDeviceGuid &guid);
    // The object of the device's reported GUID (read from its record in memory); null when
    // the device has no record.
    ADevice *deviceAt(quint16 deviceId);
    void remove(const quorvel::CoreLib::DataTypes::CDeviceGuid &guid);
    void clear();
    int count() const { return int(m_devices.size()); }
    CRemLib *getRemLib() const;

private:
    AController *const m_controller;
    const Factory m_factory;
    std::unordered_map<quint32, std::unique_ptr<ADevice>> m_devices;
};

} // namespace P7742::Controller
