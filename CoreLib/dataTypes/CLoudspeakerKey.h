#pragma once

#include "dataTypes/CKey.h"

namespace quorvel::CoreLib::DataTypes {

// Key of one loudspeaker (cabinet).
class STRUND_EXPORT CLoudspeakerKey : public CKey
{
public:
    CLoudspeakerKey();
    explicit CLoudspeakerKey(const QString &text);
    explicit CLoudspeakerKey(quint64 loudspeakerId);
    // Initial state, then the conversion from other.
    CLoudspeakerKey(const CKey &other);

    using CKey::operator=;
};

} // namespace quorvel::CoreLib::DataTypes
