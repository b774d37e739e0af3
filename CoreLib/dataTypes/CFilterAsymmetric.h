#pragma once

#include "dataTypes/CEqFilterStream.h"
#include "dataTypes/CSingleBandFilter.h"

namespace quorvel::CoreLib::DataTypes {

// Asymmetric filter with two slopes; it occupies four bands.
class STRUND_EXPORT CFilterAsymmetric : public CSingleBandFilter
{
    Q_OBJECT

public:
    static const qint16 m_streamVersion;

    CFilterAsymmetric() = default;
    CFilterAsymmetric(quint16 band, double frequency, double secondFrequency, quint8 order,
                      quint8 secondOrder, double gain, bool enabled, bool markChanged);
    CFilterAsymmetric(const CFilterAsymmetric &other) = default;
    CFilterAsymmetric &operator=(const CFilterAsymmetric &other) = default;
    using CEqFilter::operator=;

    static void registerClass();

    quint16 bandConsumption() const override;
    int type() const override;
};

inline QDataStream &operator<<(QDataStream &stream, const CFilterAsymmetric &filter)
{
    return CEqFilterStream::put(stream, filter);
}
inline QDataStream &operator>>(QDataStream &stream, CFilterAsymmetric &filter)
{
    return CEqFilterStream::get(stream, filter);
}

} // namespace quorvel::CoreLib::DataTypes
