#include "AFilterShelf.h"

namespace quorvel::CoreLib::DataTypes {

const qint16 AFilterShelf::m_streamVersion = 1;

AFilterShelf::AFilterShelf(quint16 band, double frequency, double gain, quint8 order, bool enabled,
                           bool markChanged)
    : CSingleBandFilter(band, frequency, gain, 0.0, enabled, markChanged)
{
    setOrder(order, markChanged);
}

quint16 AFilterShelf::bandConsumption() const
{
    return 2;
}

} // namespace quorvel::CoreLib::DataTypes
