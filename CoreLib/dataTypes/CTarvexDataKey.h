#pragma once

#include "dataTypes/CKey.h"

namespace quorvel::CoreLib::DataTypes {

// Key of one block of Tarvex data: slot id and loudspeaker id.
class STRUND_EXPORT CTarvexDataKey : public CKey
{
public:
    CTarvexDataKey();
    explicit CTarvexDataKey(const QString &text);
    CTarvexDataKey(quint64 tarvexSlotId, quint64 loudspeakerId);

    using CKey::operator=;
};

} // namespace quorvel::CoreLib::DataTypes
