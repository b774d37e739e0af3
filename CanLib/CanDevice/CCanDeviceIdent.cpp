// The ident a device reports.
#include "CCanDeviceIdent.h"

namespace quorvel::RemLib::CanLib::CanDevice {

int CCanDeviceIdent::m_metaId = 0;

void CCanDeviceIdent::ensureMetaType()
{
    if (!m_metaId)
        m_metaId = qRegisterMetaType<CCanDeviceIdent>("CCanDeviceIdent");
}

CCanDeviceIdent::CCanDeviceIdent()
{
    ensureMetaType();
}

CCanDeviceIdent::CCanDeviceIdent(const CoreLib::DataTypes::CDeviceGuid &guid, quint8 info,
                                 quint8 random1, quint8 random2)
    : m_guid(guid.value())
    , m_info(info)
    , m_random1(random1)
    , m_random2(random2)
{
    ensureMetaType();
}

CCanDeviceIdent::CCanDeviceIdent(const CCanDeviceIdent &other)
    : m_guid(other.m_guid)
    , m_info(other.m_info)
    , m_random1(other.m_random1)
    , m_random2(other.m_random2)
{
    ensureMetaType();
}

bool CCanDeviceIdent::operator==(const CCanDeviceIdent &other) const
{
    return m_guid == other.m_guid && m_info == other.m_info && m_random1 == other.m_random1 &&
        m_random2 == other.m_random2;
}

} // namespace quorvel::RemLib::CanLib::CanDevice
