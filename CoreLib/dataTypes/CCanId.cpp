#include "CCanId.h"

#include "CRemId.h"

namespace quorvel::CoreLib::DataTypes {

CCanId::CCanId(quint8 subnet, quint8 device, quint8 messageClass)
    : m_id(quint16(((messageClass & 0x3) << 9) | ((subnet & 0x7) << 6) | (device & 0x3F)))
{ }

QString CCanId::toString() const
{
    return CRemId::formatAddress(subnet(), device());
}

} // namespace quorvel::CoreLib::DataTypes
