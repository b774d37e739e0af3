#pragma once

#include "OcaString.h"
#include "astrel_global.h"

// Base of the transport-specific parameters with which a controller opens a session.
class ASTREL_EXPORT OcaConnectParameters
{
public:
    virtual ~OcaConnectParameters() = default;
    // A description of the destination; empty in the base.
    virtual OcaString ToString() const { return OcaString(); }
};
