#pragma once

#include "strund_global.h"

namespace quorvel::CoreLib::DataTypes {

// One band of one curve of an EQ data set.
class STRUND_EXPORT CEqBandAddress
{
public:
    CEqBandAddress() = default;
    CEqBandAddress(quint16 curveIndex, quint16 band);

    quint16 curveIndex() const { return m_curveIndex; }
    quint16 band() const { return m_band; }
    void setCurveIndex(quint16 curveIndex) { m_curveIndex = curveIndex; }
    void setBand(quint16 band) { m_band = band; }

    bool operator==(const CEqBandAddress &other) const;
    bool operator!=(const CEqBandAddress &other) const { return !(*this == other); }

private:
    quint16 m_curveIndex = 0;
    // Bands count from 1.
    quint16 m_band = 1;
};

} // namespace quorvel::CoreLib::DataTypes
