#pragma once

#include "dataTypes/CKey.h"

namespace quorvel::CoreLib::DataTypes {

// Base of the typed keys: every constructor starts from the initial state of Kind.
template<KeyType Kind> class CTypedKey : public CKey
{
public:
    CTypedKey()
        : CKey(Kind)
    { }
    // Parses text in the key's own form; text that does not parse leaves the initial state.
    explicit CTypedKey(const QString &text)
        : CKey(Kind, text)
    { }

    using CKey::operator=;

protected:
    // The conversion from any key; the keys that offer it make it public.
    explicit CTypedKey(const CKey &other)
        : CKey(Kind, other)
    { }
};

} // namespace quorvel::CoreLib::DataTypes
