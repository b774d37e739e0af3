#pragma once

#include "OcaMuteState.h"
#include "OcaStateActuator.h"

// Muted (1) or unmuted (2); starts muted.
class ASTREL_EXPORT OcaMute : public OcaStateActuator<OcaMuteState, 2>
{
public:
    using OcaStateActuator::OcaStateActuator;
};
