#pragma once

#include "astrel_global.h"

// A plain, non-recursive mutex of the platform.
class ASTREL_EXPORT IOcfMutex
{
public:
    virtual ~IOcfMutex() = default;

    // True when the mutex was taken.
    virtual bool Take() = 0;
    virtual void Release() = 0;
};
