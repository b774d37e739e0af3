#pragma once

#include "kessen_global.h"

#include <QtGlobal>

namespace quorvel::RemLib::CanLib::CanStream {

// A 24-bit address in device memory.
class KESSEN_EXPORT CStreamAddress
{
public:
    CStreamAddress(quint8 high, quint8 middle, quint8 low);
    CStreamAddress(quint32 address = 0);
    CStreamAddress(const CStreamAddress &other) = default;
    CStreamAddress &operator=(const CStreamAddress &other) = default;

    void setAddress(quint32 address) { m_address = address & 0xFFFFFF; }
    quint32 address() const { return m_address; }
    operator quint32() const { return m_address; }

    // Stops at 0xFFFFFF with the warning "Overrun in address!".
    CStreamAddress &operator+=(quint32 n);
    // Stops at 0 with the warning "Underrun in address!".
    CStreamAddress &operator-=(quint32 n);

private:
    quint32 m_address = 0;
};

} // namespace quorvel::RemLib::CanLib::CanStream
