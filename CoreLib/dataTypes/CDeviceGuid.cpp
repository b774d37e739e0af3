#include "CDeviceGuid.h"

#include "CInvalidArgException.h"

namespace quorvel::CoreLib::DataTypes {

CDeviceGuid &CDeviceGuid::operator=(const QString &text)
{
    bool ok = false;
    const quint32 value = text.toUInt(&ok, 16);
    if (!ok) {
        throw new CInvalidArgException(true);
    }
    m_value = value;
    return *this;
}

} // namespace quorvel::CoreLib::DataTypes
