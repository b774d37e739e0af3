#pragma once

#include "strund_global.h"

namespace quorvel::CoreLib::DataTypes {

// One cell of an input matrix: its 1-based position (0 when not placed), value and switch.
class STRUND_EXPORT CInputChannel
{
public:
    static constexpr int streamVersion = 1;

    CInputChannel() = default;

    void clear();
    // Value compared as a float: a NaN value never compares equal.
    bool operator==(const CInputChannel &other) const;
    bool operator!=(const CInputChannel &other) const { return !(*this == other); }

    quint16 m_row = 0;
    quint16 m_column = 0;
    double m_value = 0.0;
    bool m_on = false;
};

} // namespace quorvel::CoreLib::DataTypes
