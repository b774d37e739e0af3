#include "CFilterHiShelf.h"

namespace quorvel::CoreLib::DataTypes {

CFilterHiShelf::CFilterHiShelf(quint16 band, double frequency, double gain, quint8 order,
                               bool enabled, bool markChanged)
    : AFilterShelf(band, frequency, gain, order, enabled, markChanged)
{ }

void CFilterHiShelf::registerClass()
{
    registerType<CFilterHiShelf>();
}

int CFilterHiShelf::type() const
{
    return HiShelf;
}

} // namespace quorvel::CoreLib::DataTypes
