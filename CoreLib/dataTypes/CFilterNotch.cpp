#include "CFilterNotch.h"

namespace quorvel::CoreLib::DataTypes {

const qint16 CFilterNotch::m_streamVersion = 1;

CFilterNotch::CFilterNotch(quint16 band, double frequency, double quality, bool enabled)
    : CSingleBandFilter(band, frequency, 0.0, quality, enabled, true)
{ }

void CFilterNotch::registerClass()
{
    registerType<CFilterNotch>();
}

int CFilterNotch::type() const
{
    return Notch;
}

} // namespace quorvel::CoreLib::DataTypes
