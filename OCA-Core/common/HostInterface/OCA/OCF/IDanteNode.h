#pragma once

#include "astrel_global.h"

#include <string>

// A Dante node of the platform.
class ASTREL_EXPORT IDanteNode
{
public:
    virtual ~IDanteNode() = default;

    virtual bool Initialize(const std::string &name) = 0;
    virtual void Terminate() = 0;
    virtual void Run() = 0;
};
