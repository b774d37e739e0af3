#pragma once

#include "dataTypes/CEqFilterStream.h"
#include "dataTypes/CSingleBandFilter.h"

namespace quorvel::CoreLib::DataTypes {

// Parametric (peak) filter.
class STRUND_EXPORT CFilterPeq : public CSingleBandFilter
{
    Q_OBJECT

public:
    static const qint16 m_streamVersion;

    CFilterPeq() = default;
    using CSingleBandFilter::CSingleBandFilter;
    CFilterPeq(const CFilterPeq &other) = default;
    CFilterPeq &operator=(const CFilterPeq &other) = default;
    using CEqFilter::operator=;

    static void registerClass();

    int type() const override;
};

inline QDataStream &operator<<(QDataStream &stream, const CFilterPeq &filter)
{
    return CEqFilterStream::put(stream, filter);
}
inline QDataStream &operator>>(QDataStream &stream, CFilterPeq &filter)
{
    return CEqFilterStream::get(stream, filter);
}

} // namespace quorvel::CoreLib::DataTypes
