#include "COcaDeviceAddress.h"

namespace quorvel::RemLib::OcaLib {

int COcaDeviceAddress::m_metaId = 0;

void COcaDeviceAddress::registerOnce()
{
    if (m_metaId == 0) {
        m_metaId = qRegisterMetaType<COcaDeviceAddress>("COcaDeviceAddress");
    }
}

COcaDeviceAddress::COcaDeviceAddress()
{
    registerOnce();
}

COcaDeviceAddress::COcaDeviceAddress(const CoreLib::DataTypes::CRemId &remId, OcaIfcHandle handle)
    : COcaDeviceAddress(remId.id(), handle)
{ }

COcaDeviceAddress::COcaDeviceAddress(unsigned short remId, OcaIfcHandle handle)
    : m_key(quint32(remId) | (quint32(quint8(handle)) << 16))
{
    registerOnce();
}

COcaDeviceAddress::COcaDeviceAddress(unsigned char subnet, unsigned char device,
                                     OcaIfcHandle handle)
    : COcaDeviceAddress(quint16(subnet * 64 + (device & 0x3F)), handle)
{ }

COcaDeviceAddress::COcaDeviceAddress(unsigned int addressKey)
    : m_key(addressKey)
{
    registerOnce();
}

} // namespace quorvel::RemLib::OcaLib
