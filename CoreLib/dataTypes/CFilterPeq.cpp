#include "CFilterPeq.h"

namespace quorvel::CoreLib::DataTypes {

const qint16 CFilterPeq::m_streamVersion = 1;

CFilterPeq::CFilterPeq(quint16 band, double frequency, double gain, double quality, bool enabled,
                       bool markChanged)
    : CSingleBandFilter(band, frequency, gain, quality, enabled, markChanged)
{ }

void CFilterPeq::registerClass()
{
    registerType<CFilterPeq>();
}

int CFilterPeq::type() const
{
    return Peq;
}

} // namespace quorvel::CoreLib::DataTypes
