#include "CFilterPeq.h"

namespace quorvel::CoreLib::DataTypes {

const qint16 CFilterPeq::m_streamVersion = 1;

void CFilterPeq::registerClass()
{
    registerType<CFilterPeq>();
}

int CFilterPeq::type() const
{
    return Peq;
}

} // namespace quorvel::CoreLib::DataTypes
