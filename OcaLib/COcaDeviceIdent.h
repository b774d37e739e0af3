#pragma once

#include "OcaLibTypes.h"

#include "dataTypes/CRemId.h"

#include <QString>

namespace quorvel::RemLib::OcaLib {

// The identity of a device as discovery reports it. Copies leave the interface index 0.
class TOLVAR_EXPORT COcaDeviceIdent
{
public:
    COcaDeviceIdent();
    ~COcaDeviceIdent();
    COcaDeviceIdent(const COcaDeviceIdent &other);
    COcaDeviceIdent &operator=(const COcaDeviceIdent &other);

    static void registerMetaType();

    quint32 m_guid = 0;
    quint32 m_interfaceIndex = 0;
    QString m_ipAddress;
    quint16 m_port = 0;
    CoreLib::DataTypes::CRemId m_remId;
    bool m_secure = false;
    QString m_serialNumber;
    QString m_serviceName;
};

} // namespace quorvel::RemLib::OcaLib

Q_DECLARE_METATYPE(quorvel::RemLib::OcaLib::COcaDeviceIdent)
