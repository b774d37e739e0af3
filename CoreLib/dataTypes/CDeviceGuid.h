#pragma once

#include "DeviceType.h"

#include <QMetaType>
#include <QString>

namespace quorvel::CoreLib::DataTypes {

// 32-bit device GUID: maker code in bits 24-31, variant in 16-23, version in 8-15,
// model code in 0-7. Converts to and from its value; 0 is the null GUID.
class STRUND_EXPORT CDeviceGuid
{
public:
    CDeviceGuid() = default;
    CDeviceGuid(quint32 value)
        : m_value(value)
    { }

    // Parses hexadecimal text; throws CInvalidArgException* and keeps the value otherwise.
    CDeviceGuid &operator=(const QString &text);
    CDeviceGuid &operator=(quint32 value)
    {
        m_value = value;
        return *this;
    }

    operator quint32() const { return m_value; }
    quint32 value() const { return m_value; }
    void setValue(quint32 value) { m_value = value; }

    quint8 makerCode() const { return quint8(m_value >> 24); }
    quint8 variant() const { return quint8(m_value >> 16); }
    quint8 version() const { return quint8(m_value >> 8); }
    quint8 modelCode() const { return quint8(m_value); }
    DeviceType deviceType() const { return DeviceType(m_value & 0xFF0000FFu); }
    bool isNull() const { return m_value == 0; }

private:
    quint32 m_value = 0;
};

inline uint qHash(const CDeviceGuid &guid, uint seed = 0)
{
    return ::qHash(guid.value(), seed);
}

} // namespace quorvel::CoreLib::DataTypes

Q_DECLARE_METATYPE(quorvel::CoreLib::DataTypes::CDeviceGuid)
