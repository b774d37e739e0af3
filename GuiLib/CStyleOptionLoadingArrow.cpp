#include "CStyleOptionLoadingArrow.h"

namespace quorvel::Gui {

CStyleOptionLoadingArrow::CStyleOptionLoadingArrow()
    : CStyleOptionLoadingArrow(Version)
{ }

CStyleOptionLoadingArrow::CStyleOptionLoadingArrow(int version)
    : QStyleOption(version, Type)
{ }

CStyleOptionLoadingArrow::CStyleOptionLoadingArrow(const QStyleOption &other)
    : QStyleOption(other)
{
    version = Version;
    type = Type;
}

} // namespace quorvel::Gui
