#include "CFilterHiShelf.h"

namespace quorvel::CoreLib::DataTypes {

void CFilterHiShelf::registerClass()
{
    registerType<CFilterHiShelf>();
}

int CFilterHiShelf::type() const
{
    return HiShelf;
}

} // namespace quorvel::CoreLib::DataTypes
