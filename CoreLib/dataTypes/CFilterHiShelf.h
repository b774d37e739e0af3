#pragma once

#include "dataTypes/AFilterShelf.h"

namespace quorvel::CoreLib::DataTypes {

// High shelving filter.
class STRUND_EXPORT CFilterHiShelf : public AFilterShelf
{
    Q_OBJECT

public:
    CFilterHiShelf() = default;
    CFilterHiShelf(quint16 band, double frequency, double gain, quint8 order, bool enabled,
                   bool markChanged);
    CFilterHiShelf(const CFilterHiShelf &other) = default;
    CFilterHiShelf &operator=(const CFilterHiShelf &other) = default;
    using CEqFilter::operator=;

    static void registerClass();

    int type() const override;
};

} // namespace quorvel::CoreLib::DataTypes
