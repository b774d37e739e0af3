#pragma once

#include "dataTypes/AFilterShelf.h"

namespace quorvel::CoreLib::DataTypes {

// Low shelving filter.
class STRUND_EXPORT CFilterLoShelf : public AFilterShelf
{
    Q_OBJECT

public:
    CFilterLoShelf() = default;
    using AFilterShelf::AFilterShelf;
    CFilterLoShelf(const CFilterLoShelf &other) = default;
    CFilterLoShelf &operator=(const CFilterLoShelf &other) = default;
    using CEqFilter::operator=;

    static void registerClass();

    int type() const override;
};

} // namespace quorvel::CoreLib::DataTypes
