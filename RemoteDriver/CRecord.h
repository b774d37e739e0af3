#pragma once

#include "CObjectNumber.h"

namespace quorvel::RemLib::RemoteDriver {

// Record address: bits 0-15 an object number, 16-31 the record number.
class DROVNA_EXPORT CRecord
{
public:
    CRecord() = default;
    CRecord(quint32 value)
        : m_value(value)
    { }
    CRecord(quint16 record, quint16 objectNumber)
        : m_value(quint32(record) << 16 | objectNumber)
    { }
    CRecord(quint16 record, quint8 object, quint8 box)
        : CRecord(record, CObjectNumber(object, box))
    { }
    CRecord(quint16 record, quint8 object, quint8 box, DeviceChannel channel)
        : CRecord(record, CObjectNumber(object, box, channel))
    { }
    CRecord(quint16 record, const CObjectNumber &objectNumber)
        : CRecord(record, objectNumber.value())
    { }

    operator quint32() const { return m_value; }
    quint32 value() const { return m_value; }
    quint16 record() const { return quint16(m_value >> 16); }
    CObjectNumber objectNumber() const { return CObjectNumber(quint16(m_value)); }

private:
    quint32 m_value = 0;
};

} // namespace quorvel::RemLib::RemoteDriver
