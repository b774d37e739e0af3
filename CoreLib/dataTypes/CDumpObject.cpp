#include "CDumpObject.h"

namespace quorvel::CoreLib {

CDumpObject::~CDumpObject() = default;

void CDumpObject::assertValid() const
{
}

void CDumpObject::dump(int) const
{
}

} // namespace quorvel::CoreLib
