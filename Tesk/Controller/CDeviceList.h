#pragma once

// CDeviceList: the model objects of the project's amplifiers, one per reported device GUID,
// made on first use and owned by the list.

#include "dataTypes/CDeviceGuid.h"


#include <memory>
#include <unordered_map>

namespace P7742::Controller {

class ADevice;
class AController;
class CRemLib;

class CDeviceList
{
public:
    // controller: where the list reads device records and the remote library.
    explicit CDeviceList(AController *controller);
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
    std::unordered_map<quint32, std::unique_ptr<ADevice>> m_devices;
};

} // namespace P7742::Controller
