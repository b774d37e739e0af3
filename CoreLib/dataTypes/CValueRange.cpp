#include "CValueRange.h"

namespace quorvel::CoreLib::DataTypes {

CValueRange::CValueRange() = default;

CValueRange::CValueRange(const QVariant &minimum, const QVariant &maximum)
    : m_maximum(maximum)
    , m_minimum(minimum)
{ }

CValueRange::CValueRange(const QVariant &minimum, const QVariant &maximum, const QVariant &step)
    : m_maximum(maximum)
    , m_minimum(minimum)
    , m_step(step)
{ }

CValueRange::CValueRange(const CValueRange &other) = default;
CValueRange &CValueRange::operator=(const CValueRange &other) = default;
CValueRange::~CValueRange() = default;

} // namespace quorvel::CoreLib::DataTypes
