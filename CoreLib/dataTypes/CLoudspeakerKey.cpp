#include "CLoudspeakerKey.h"

namespace quorvel::CoreLib::DataTypes {

CLoudspeakerKey::CLoudspeakerKey()
    : CKey(KeyType::Loudspeaker)
{ }

CLoudspeakerKey::CLoudspeakerKey(const QString &text)
    : CKey(KeyType::Loudspeaker, text)
{ }

CLoudspeakerKey::CLoudspeakerKey(quint64 loudspeakerId)
    : CKey(KeyType::Loudspeaker)
{
    setLoudspeakerId(loudspeakerId);
}

CLoudspeakerKey::CLoudspeakerKey(const CKey &other)
    : CKey(KeyType::Loudspeaker, other)
{ }

} // namespace quorvel::CoreLib::DataTypes
