#pragma once

#include "DriverTypes.h"
#include "drovna_global.h"

namespace quorvel::RemLib::RemoteDriver {

// Object number: bits 0-7 object byte, 8-12 box number, 13-15 device channel.
class DROVNA_EXPORT CObjectNumber
{
public:
    CObjectNumber() = default;
    CObjectNumber(quint16 value)
        : m_value(value)
    { }
    // The box byte goes into the high byte unmasked.
    CObjectNumber(quint8 object, quint8 box)
        : m_value(quint16((box << 8) | object))
    { }
    CObjectNumber(quint8 object, quint8 box, DeviceChannel channel)
        : m_value(quint16((((channel << 5) | (box & 0x1F)) & 0xFF) << 8 | object))
    { }

    operator quint16() const { return m_value; }
    quint16 value() const { return m_value; }
    quint8 objectByte() const { return quint8(m_value); }
    quint8 boxNumber() const { return quint8((m_value >> 8) & 0x1F); }
    DeviceChannel channel() const { return DeviceChannel(m_value >> 13); }
    // The number without its device channel.
    CObjectNumber withoutChannel() const { return CObjectNumber(quint16(m_value & 0x1FFF)); }

private:
    quint16 m_value = 0;
};

} // namespace quorvel::RemLib::RemoteDriver
