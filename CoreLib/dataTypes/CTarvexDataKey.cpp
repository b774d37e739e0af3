#include "CTarvexDataKey.h"

namespace quorvel::CoreLib::DataTypes {

CTarvexDataKey::CTarvexDataKey()
    : CKey(KeyType::TarvexData)
{ }

CTarvexDataKey::CTarvexDataKey(const QString &text)
    : CKey(KeyType::TarvexData, text)
{ }

CTarvexDataKey::CTarvexDataKey(quint64 tarvexSlotId, quint64 loudspeakerId)
    : CKey(KeyType::TarvexData)
{
    setTarvexSlotId(tarvexSlotId);
    setLoudspeakerId(loudspeakerId);
}

} // namespace quorvel::CoreLib::DataTypes
