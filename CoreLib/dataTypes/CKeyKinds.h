#pragma once

#include "dataTypes/CKeyData.h"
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

private:
    // The fields each kind holds, indexed by kind.
    static constexpr Fields HeldByKind[] = {
        0,
        DeviceId,
        DeviceId | Channel,
        RemId | Channel,
        DeviceId | Channel | Name | Record,
        RemId | Channel | Name | Record,
        GroupId,
        GroupId | Name | Record,
        RemoteItemId,
        ViewId,
        Name | Record,
        SnapshotId,
        SourceGroupId,
        LoudspeakerId,
        TarvexSlotId | LoudspeakerId,
    };

public:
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

    // Inline: every field access of a key asks these two.
    static constexpr Fields heldFields(KeyType kind)
    {
        return kindBit(kind) ? HeldByKind[quint32(kind)] : 0;
    }
    static Fields requiredFields(KeyType kind);
    static bool acceptsForm(KeyType kind, KeyType form);
    static Fields convertedFields(KeyType target, KeyType source);

    static constexpr int fieldOffset(KeyType kind, Field field)
    {
        switch (field) {
        case Channel:
            return CKeyData::ChannelOffset;
        case Record:
            return CKeyData::RecordOffset;
        case Name:
            return CKeyData::NameOffset;
        case LoudspeakerId:
            // The Tarvex data key keeps its slot id first and the loudspeaker id behind it.
            return kind == KeyType::TarvexData ? CKeyData::ChannelOffset : CKeyData::FirstIdOffset;
        default:
            return CKeyData::FirstIdOffset;
        }
    }
    static int fieldWidth(Field field);

    // Layout of a text form; null for KeyType::None and values above 14.
    static const Form *form(KeyType form);
};

} // namespace quorvel::CoreLib::DataTypes
