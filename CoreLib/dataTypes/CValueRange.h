#pragma once

#include "strund_global.h"

#include <QMetaType>
#include <QVariant>

namespace quorvel::CoreLib::DataTypes {

// Value range of a control; fields are read directly. Each starts invalid.
class STRUND_EXPORT CValueRange
{
public:
    CValueRange();
    CValueRange(const QVariant &minimum, const QVariant &maximum);
    CValueRange(const QVariant &minimum, const QVariant &maximum, const QVariant &step);
    CValueRange(const CValueRange &other);
    CValueRange &operator=(const CValueRange &other);
    ~CValueRange();

    QVariant m_maximum;
    QVariant m_minimum;
    QVariant m_step;
};

} // namespace quorvel::CoreLib::DataTypes

Q_DECLARE_METATYPE(quorvel::CoreLib::DataTypes::CValueRange)
