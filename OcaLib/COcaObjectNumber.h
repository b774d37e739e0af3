#pragma once

#include "tolvar_global.h"

#include <QString>

namespace quorvel::RemLib::OcaLib {

// The 32-bit object number of a device object. Type (bits 28-31) 1 is a driver object:
// record 20-27, channel 15-19, box 8-14, object 0-7. Type 0 is a plain number in bits 0-27;
// other types carry nothing.
class TOLVAR_EXPORT COcaObjectNumber
{
public:
    COcaObjectNumber(quint32 value = 0) // NOLINT: implicit on purpose
        : m_value(value)
    { }
    ~COcaObjectNumber() = default;

    quint32 value() const { return m_value; }
    operator quint32() const { return m_value; } // NOLINT
    unsigned int type() const { return m_value >> 28; }
    void setType(unsigned int type) { m_value = (m_value & 0x0FFFFFFFu) | ((type & 0xFu) << 28); }

    unsigned int recordNumber() const;
    unsigned int channelNumber() const;
    unsigned int boxNumber() const;
    unsigned int driverObjectNumber() const;
    unsigned int objectNumber() const;
    void setRecordNumber(unsigned int record);
    void setChannelNumber(unsigned int channel);
    void setBoxNumber(unsigned int box);
    void setObjectNumber(unsigned int object);
    void clear();

    QString toDebugString() const;

private:
    bool isDriverObject() const { return type() == 1; }
    unsigned int driverField(int shift, quint32 mask) const;
    void setDriverField(int shift, quint32 mask, unsigned int value);

    quint32 m_value;
};

} // namespace quorvel::RemLib::OcaLib
