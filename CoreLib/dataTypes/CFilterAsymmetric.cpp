#include "CFilterAsymmetric.h"

namespace quorvel::CoreLib::DataTypes {

const qint16 CFilterAsymmetric::m_streamVersion = 1;

CFilterAsymmetric::CFilterAsymmetric(quint16 band, double frequency, double secondFrequency,
                                     quint8 order, quint8 secondOrder, double gain, bool enabled,
                                     bool markChanged)
    : CSingleBandFilter(band, frequency, gain, 0.0, enabled, markChanged)
{
    setOrder(order, markChanged);
    setSecondOrder(secondOrder, markChanged);
    setSecondFrequency(secondFrequency, markChanged);
}

void CFilterAsymmetric::registerClass()
{
    registerType<CFilterAsymmetric>();
}

quint16 CFilterAsymmetric::bandConsumption() const
{
    return 4;
}

int CFilterAsymmetric::type() const
{
    return Asymmetric;
}

} // namespace quorvel::CoreLib::DataTypes
