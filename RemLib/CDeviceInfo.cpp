#include "CDeviceInfo.h"

namespace quorvel::RemLib {

CDeviceInfo::CDeviceInfo(QObject *parent)
    : QObject(parent)
{
}

CDeviceInfo::CDeviceInfo(const QString &name, CoreLib::DeviceType deviceType, QObject *parent)
    : QObject(parent)
    , name(name)
    , deviceType(deviceType)
{
}

CDeviceInfo::CDeviceInfo(const CDeviceInfo &other)
    : QObject(nullptr)
{
    *this = other;
}

CDeviceInfo &CDeviceInfo::operator=(const CDeviceInfo &other)
{
    brokenFirmwareUpdate = other.brokenFirmwareUpdate;
    interfaceName = other.interfaceName;
    name = other.name;
    address = other.address;
    remId = other.remId;
    guidVersion = other.guidVersion;
    source = other.source;
    deviceType = other.deviceType;
    return *this;
}

CDeviceInfo::~CDeviceInfo() = default;

void CDeviceInfo::clear()
{
    brokenFirmwareUpdate = false;
    interfaceName.clear();
    name.clear();
    address.clear();
    remId = CoreLib::DataTypes::CRemId(quint16(0));
    guidVersion = 0;
    source = DS_Unknown;
    deviceType = CoreLib::DeviceType::Unknown;
}

} // namespace quorvel::RemLib
