#pragma once

#include "dataTypes/CTypedKey.h"

namespace quorvel::CoreLib::DataTypes {

// Key of one loudspeaker (cabinet).
class STRUND_EXPORT CLoudspeakerKey : public CTypedKey<KeyType::Loudspeaker>
{
public:
    using CTypedKey::CTypedKey;
    using CKey::operator=;

    CLoudspeakerKey() = default;
    explicit CLoudspeakerKey(quint64 loudspeakerId) { setLoudspeakerId(loudspeakerId); }
    CLoudspeakerKey(const CKey &other)
        : CTypedKey(other)
    { }
};

} // namespace quorvel::CoreLib::DataTypes
