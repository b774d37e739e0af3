#pragma once

#include "strund_global.h"

#include <QHash>
#include <QString>

namespace quorvel::CoreLib::DataTypes {

// 11-bit CAN identifier in a 16-bit word: message class in bits 9-10, subnet in 6-8,
// device in 0-5. Bits 0-8 equal the remote id of the same device.
class STRUND_EXPORT CCanId
{
public:
    CCanId(quint8 subnet, quint8 device, quint8 messageClass);
    CCanId(quint16 word = 0)
        : m_id(word & 0x7FF)
    { }

    CCanId &operator=(quint16 word)
    {
        m_id = word & 0x7FF;
        return *this;
    }

    operator quint16() const { return m_id; }
    quint16 id() const { return m_id; }
    quint8 subnet() const { return quint8((m_id >> 6) & 0x7); }
    quint8 device() const { return quint8(m_id & 0x3F); }
    quint8 messageClass() const { return quint8((m_id >> 9) & 0x3); }

    // "subnet.device", the device padded to two digits: 3.05.
    QString toString() const;

private:
    quint16 m_id = 0;
};

inline uint qHash(const CCanId &id, uint seed = 0)
{
    return uint(id.id()) ^ seed;
}

} // namespace quorvel::CoreLib::DataTypes
