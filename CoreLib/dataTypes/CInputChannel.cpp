#include "CInputChannel.h"

namespace quorvel::CoreLib::DataTypes {

void CInputChannel::clear()
{
    *this = CInputChannel();
}

bool CInputChannel::operator==(const CInputChannel &other) const
{
    return m_row == other.m_row && m_column == other.m_column && m_value == other.m_value &&
        m_on == other.m_on;
}

} // namespace quorvel::CoreLib::DataTypes
