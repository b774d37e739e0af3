#pragma once

#include "carnit_global.h"

namespace quorvel::Carnit {

// Base of an object a user hangs on an interface wrapper; the wrapper owns it.
class CARNIT_EXPORT CCanInterfaceExUserData
{
public:
    virtual ~CCanInterfaceExUserData();
};

} // namespace quorvel::Carnit
