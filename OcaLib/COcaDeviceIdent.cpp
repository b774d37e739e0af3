#include "COcaDeviceIdent.h"

namespace quorvel::RemLib::OcaLib {

COcaDeviceIdent::COcaDeviceIdent()
{
    registerMetaType();
}

COcaDeviceIdent::~COcaDeviceIdent() = default;

COcaDeviceIdent::COcaDeviceIdent(const COcaDeviceIdent &other)
    : m_guid(other.m_guid)
    , m_ipAddress(other.m_ipAddress)
    , m_port(other.m_port)
    , m_remId(other.m_remId)
    , m_secure(other.m_secure)
    , m_serialNumber(other.m_serialNumber)
    , m_serviceName(other.m_serviceName)
{ }

COcaDeviceIdent &COcaDeviceIdent::operator=(const COcaDeviceIdent &other)
{
    m_guid = other.m_guid;
    m_interfaceIndex = 0;
    m_ipAddress = other.m_ipAddress;
    m_port = other.m_port;
    m_remId = other.m_remId;
    m_secure = other.m_secure;
    m_serialNumber = other.m_serialNumber;
    m_serviceName = other.m_serviceName;
    return *this;
}

void COcaDeviceIdent::registerMetaType()
{
    static const int id = qRegisterMetaType<COcaDeviceIdent>("COcaDeviceIdent");
    Q_UNUSED(id)
}

} // namespace quorvel::RemLib::OcaLib
