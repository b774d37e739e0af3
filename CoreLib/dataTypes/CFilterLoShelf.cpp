#include "CFilterLoShelf.h"

namespace quorvel::CoreLib::DataTypes {

CFilterLoShelf::CFilterLoShelf(quint16 band, double frequency, double gain, quint8 order,
                               bool enabled, bool markChanged)
    : AFilterShelf(band, frequency, gain, order, enabled, markChanged)
{ }

void CFilterLoShelf::registerClass()
{
    registerType<CFilterLoShelf>();
}

int CFilterLoShelf::type() const
{
    return LoShelf;
}

} // namespace quorvel::CoreLib::DataTypes
