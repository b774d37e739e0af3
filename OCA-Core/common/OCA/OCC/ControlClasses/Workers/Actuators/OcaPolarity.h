#pragma once

#include "OcaPolarityState.h"
#include "OcaStateActuator.h"

// Not inverted (1) or inverted (2); starts not inverted.
class ASTREL_EXPORT OcaPolarity : public OcaStateActuator<OcaPolarityState, 3>
{
public:
    using OcaStateActuator::OcaStateActuator;
};
