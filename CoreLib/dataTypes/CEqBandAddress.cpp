#include "CEqBandAddress.h"

namespace quorvel::CoreLib::DataTypes {

CEqBandAddress::CEqBandAddress(quint16 curveIndex, quint16 band)
    : m_curveIndex(curveIndex)
    , m_band(band)
{ }

bool CEqBandAddress::operator==(const CEqBandAddress &other) const
{
    return m_curveIndex == other.m_curveIndex && m_band == other.m_band;
}

} // namespace quorvel::CoreLib::DataTypes
