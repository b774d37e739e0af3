// 24-bit stream addresses.
#include "CStreamAddress.h"

#include <QtDebug>

namespace quorvel::RemLib::CanLib::CanStream {

CStreamAddress::CStreamAddress(quint8 high, quint8 middle, quint8 low)
    : m_address(quint32(high) << 16 | quint32(middle) << 8 | low)
{ }

CStreamAddress::CStreamAddress(quint32 address)
    : m_address(address & 0xFFFFFF)
{ }

CStreamAddress &CStreamAddress::operator+=(quint32 n)
{
    const quint64 sum = quint64(m_address) + n;
    if (sum < 0x1000000) {
        m_address = quint32(sum);
    } else {
        m_address = 0xFFFFFF;
        qWarning("Overrun in address!");
    }
    return *this;
}

CStreamAddress &CStreamAddress::operator-=(quint32 n)
{
    if (n > m_address) {
        m_address = 0;
        qWarning("Underrun in address!");
    } else {
        m_address -= n;
    }
    return *this;
}

} // namespace quorvel::RemLib::CanLib::CanStream
