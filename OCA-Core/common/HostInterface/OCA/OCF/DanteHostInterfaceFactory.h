#pragma once

#include "astrel_global.h"

class IDanteNode;

class ASTREL_EXPORT DanteHostInterfaceFactory
{
public:
    virtual ~DanteHostInterfaceFactory() = default;

    // A new node owned by the caller, or null when the platform has none.
    virtual IDanteNode *CreateDanteNode() const = 0;
};
