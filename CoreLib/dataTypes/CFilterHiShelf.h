#pragma once

#include "dataTypes/AFilterShelf.h"

namespace quorvel::CoreLib::DataTypes {

// High shelving filter.
class STRUND_EXPORT CFilterHiShelf : public AFilterShelf
{
    Q_OBJECT

public:
    CFilterHiShelf() = default;
    using AFilterShelf::AFilterShelf;
    CFilterHiShelf(const CFilterHiShelf &other) = default;
    CFilterHiShelf &operator=(const CFilterHiShelf &other) = default;
    using CEqFilter::operator=;

    static void registerClass();

    int type() const override;
};

} // namespace quorvel::CoreLib::DataTypes
