#pragma once

#include "astrel_global.h"

#include <cstdint>

// Something with a platform descriptor that can take part in a select.
class ASTREL_EXPORT IOcfSelectable
{
public:
    virtual ~IOcfSelectable() = default;

    virtual std::int32_t GetDescriptor() const = 0;
    // True when received data waits in a buffer above the descriptor.
    virtual bool ReceiveDataPending() const = 0;
};
