#pragma once

#include "havrel_global.h"

#include "COcaObjectNumber.h"
#include "OcaLibTypes.h"
#include "dataTypes/CRemId.h"

namespace quorvel::RemLib::OcaLib {

// One property of one device on one interface: object number in bits 0-31, interface handle
// in bits 32-47, RemId value in bits 48-63.
class HAVREL_EXPORT CPropertyKey
{
public:
    CPropertyKey() = default;
    explicit CPropertyKey(quint64 value)
        : m_value(value)
    { }
    CPropertyKey(const CoreLib::DataTypes::CRemId &remId, const COcaObjectNumber &ono,
                 OcaIfcHandle handle)
        : m_value((quint64(remId.id()) << 48) | (quint64(quint8(handle)) << 32)
                  | quint64(ono.value()))
    { }

    quint64 value() const { return m_value; }
    quint16 remId() const { return quint16(m_value >> 48); }
    OcaIfcHandle ifcHandle() const { return OcaIfcHandle((m_value >> 32) & 0xFF); }
    COcaObjectNumber objectNumber() const { return COcaObjectNumber(quint32(m_value)); }

private:
    quint64 m_value = 0;
};

} // namespace quorvel::RemLib::OcaLib
