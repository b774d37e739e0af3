#pragma once

#include "OcaMessageParameters.h"
#include "OcaValueTemplates.h"
#include "Ocp1Reader.h"
#include "Ocp1Writer.h"

#include <cstdint>
#include <vector>

// Values in their OCP.1 wire form, concatenated.
template<typename... T> std::vector<unsigned char> ProxyWire(T const &...values)
{
    Ocp1Writer writer;
    std::vector<unsigned char> bytes;
    auto add = [&](auto const &value) {
        std::vector<unsigned char> part(GetSizeValue(value, writer));
        unsigned char *cursor = part.data();
        MarshalValue(value, &cursor, writer);
        bytes.insert(bytes.end(), part.begin(), part.end());
    };
    (add(values), ...);
    return bytes;
}

// The count byte, then the bytes.
inline std::vector<unsigned char> ProxyCounted(unsigned char count,
                                               std::vector<unsigned char> const &bytes)
{
    std::vector<unsigned char> out { count };
    out.insert(out.end(), bytes.begin(), bytes.end());
    return out;
}

// A parameter buffer holding exactly the count and bytes given.
inline OcaMessageParameters ProxyParameters(unsigned char count,
                                            std::vector<unsigned char> const &bytes)
{
    OcaMessageParameters parameters(6144);
    std::vector<unsigned char> raw = ProxyCounted(count, bytes);
    unsigned int remaining = static_cast<unsigned int>(raw.size());
    unsigned char const *cursor = raw.data();
    Ocp1Reader reader;
    parameters.Unmarshal(remaining, &cursor, reader);
    return parameters;
}
