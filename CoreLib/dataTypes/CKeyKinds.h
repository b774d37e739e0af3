#pragma once

#include "dataTypes/KeyType.h"
#include "strund_global.h"

namespace quorvel::CoreLib::DataTypes {

// The tables behind the key kinds: which fields a kind holds and where, which of them
// make it complete, what a conversion takes over and how each text form is laid out
// and parsed. CKey works from these tables alone.
class STRUND_EXPORT CKeyKinds
{
public:
    enum Field : quint16 {
        DeviceId = 0x0001,
        Channel = 0x0002,
        RemId = 0x0004,
        Record = 0x0008,
        Name = 0x0010,
        GroupId = 0x0020,
        RemoteItemId = 0x0040,
        ViewId = 0x0080,
        SnapshotId = 0x0100,
        SourceGroupId = 0x0200,
        LoudspeakerId = 0x0400,
        TarvexSlotId = 0x0800,
    };
    using Fields = quint16;
    // One bit per kind (bit n for kind n); kinds above 14 have no bit.
    using Kinds = quint32;

    static constexpr int MaxParts = 4;

    // One '/'-separated part of a text form: the field it carries, the key kinds that
    // parse it (the others skip it) and the kinds that store what they parsed.
    struct Part
    {
        Field field;
        Kinds parsedBy;
        Kinds storedBy;
    };
    struct Form
    {
        int partCount;
        Kinds parsableBy; // kinds that may parse this form at all
        Part parts[MaxParts];
    };

    static constexpr Kinds kindBit(KeyType kind)
    {
        return quint32(kind) <= quint32(KeyType::TarvexData) ? Kinds(1) << quint32(kind) : 0;
    }
    static bool isTyped(KeyType kind) { return kind != KeyType::None && kindBit(kind) != 0; }

    static Fields heldFields(KeyType kind);
    static Fields requiredFields(KeyType kind);
    static bool acceptsForm(KeyType kind, KeyType form);
    static Fields convertedFields(KeyType target, KeyType source);

    static int fieldOffset(KeyType kind, Field field);
    static int fieldWidth(Field field);

    // Layout of a text form; null for KeyType::None and values above 14.
    static const Form *form(KeyType form);
};

} // namespace quorvel::CoreLib::DataTypes
