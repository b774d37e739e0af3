#pragma once

#include "OcaParameterMessage.h"
#include "OcaReadGuard.h"

// Reading of the sized OCP.1 messages (commands, responses, notifications): the size field,
// the fixed fields (readFixed), then the parameters within the bytes the size leaves for them.
namespace Ocp1MessageBody {
// On failure the cursor and remaining are left where they were. A size smaller than the fixed
// fields or reaching past the bytes present is refused.
template<typename ReadFixed>
bool Read(OcaParameterMessage &message, unsigned int &remaining, unsigned char const **cursor,
          IOcaReader const &reader, ReadFixed readFixed)
{
    OcaReadGuard guard(remaining, cursor);
    unsigned int const start = remaining;
    unsigned int size = 0;
    if (!reader.Read(remaining, cursor, size) || !readFixed()) {
        return false;
    }
    unsigned int const used = start - remaining;
    if (size < used || size - used > remaining) {
        return false;
    }
    unsigned int budget = size - used;
    unsigned int const budgetBefore = budget;
    if (!message.UnmarshalParameters(budget, cursor, reader)) {
        return false;
    }
    remaining -= budgetBefore - budget;
    return guard.Commit();
}
} // namespace Ocp1MessageBody
