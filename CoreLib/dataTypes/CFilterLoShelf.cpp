#include "CFilterLoShelf.h"

namespace quorvel::CoreLib::DataTypes {

void CFilterLoShelf::registerClass()
{
    registerType<CFilterLoShelf>();
}

int CFilterLoShelf::type() const
{
    return LoShelf;
}

} // namespace quorvel::CoreLib::DataTypes
