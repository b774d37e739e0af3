#pragma once

#include "strund_global.h"

class QDataStream;

namespace quorvel::CoreLib::DataTypes {

// The values of one filter.
class STRUND_EXPORT CEqBand
{
public:
    static const qint16 m_streamVersion;

    bool m_enabled = false;
    double m_frequency = 1000.0;
    double m_secondFrequency = 2000.0;
    double m_gain = 0.0;
    double m_secondGain = 0.0;
    quint8 m_order = 1;
    quint8 m_secondOrder = 1;
    double m_quality = 0.7;
    double m_secondQuality = 0.7;
    quint16 m_bandNumber = 0;

    bool operator==(const CEqBand &other) const;
    bool operator!=(const CEqBand &other) const { return !(*this == other); }
};

STRUND_EXPORT QDataStream &operator<<(QDataStream &stream, const CEqBand &band);
STRUND_EXPORT QDataStream &operator>>(QDataStream &stream, CEqBand &band);

} // namespace quorvel::CoreLib::DataTypes
