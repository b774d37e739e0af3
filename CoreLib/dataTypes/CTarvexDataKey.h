#pragma once

#include "dataTypes/CTypedKey.h"

namespace quorvel::CoreLib::DataTypes {

// Key of one block of Tarvex data: slot id and loudspeaker id.
class STRUND_EXPORT CTarvexDataKey : public CTypedKey<KeyType::TarvexData>
{
public:
    using CTypedKey::CTypedKey;
    using CKey::operator=;

    CTarvexDataKey() = default;
    CTarvexDataKey(quint64 tarvexSlotId, quint64 loudspeakerId)
    {
        setTarvexSlotId(tarvexSlotId);
        setLoudspeakerId(loudspeakerId);
    }
};

} // namespace quorvel::CoreLib::DataTypes
