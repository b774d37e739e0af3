#pragma once

#include "astrel_global.h"

#include <cstdint>
#include <string>

// A key store that reports the length of a stored pre-shared key. A configuration object
// whose GetPsk answers only found or not found offers this as well.
class ASTREL_EXPORT IOcfPskLengthStore
{
public:
    virtual ~IOcfPskLengthStore() = default;
    // Copies at most capacity bytes of the key; answers the stored key's full length, 0 when
    // there is none.
    virtual std::uint16_t GetPskLength(std::string const &identity, std::uint8_t *buffer,
                                       std::uint16_t capacity) const = 0;
};
