#include "Controller/CDeviceList.h"

#include "Controller/ADevice.h"
#include "Controller/AController.h"
#include "Controller/CRemLib.h"
#include "DataModel/device.h"

namespace P7742::Controller {

CDeviceList::CDeviceList(AController *controller, Factory factory)
    : m_controller(controller)
    , m_factory(std::move(factory))
{
}

CDeviceList::~CDeviceList()
{
    clear();
}

CRemLib *CDeviceList::getRemLib() const
{
    return m_controller ? m_controller->remLib() : nullptr;
}

ADevice *CDeviceList::deviceAt(const quorvel::CoreLib::DataTypes::CDeviceGuid &guid)
{
    CRemLib *remLib = getRemLib();
    if (remLib == nullptr)
        return nullptr;
    const auto found = m_devices.find(guid.value());
    if (found != m_devices.end() && found->second)
        return found->second.get();
    ADevice *device = m_factory ? m_factory(remLib->remoteDriver(), guid)
                                : ADevice::createDevice(remLib->remoteDriver(), guid);
    if (device == nullptr)
        return nullptr;
    device->setController(m_controller);
    m_devices[guid.value()].reset(device);
    return device;
}

ADevice *CDeviceList::deviceAt(quint16 deviceId)
{
    if (m_controller == nullptr)
        return nullptr;
    quorvel::CoreLib::DataTypes::CDeviceGuid guid;
    if (!m_controller->deviceGuid(deviceId, &guid))
        return nullptr;
    return deviceAt(guid);
}

void CDeviceList::remove(const quorvel::CoreLib::DataTypes::CDeviceGuid &guid)
{
    m_devices.erase(guid.value());
}

void CDeviceList::clear()
{
    m_devices.clear();
}

} // namespace P7742::Controller
