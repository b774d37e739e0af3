#include "CKeyKinds.h"

#include "dataTypes/CKeyData.h"

namespace quorvel::CoreLib::DataTypes {

namespace {

using Field = CKeyKinds::Field;
using Fields = CKeyKinds::Fields;
using Kinds = CKeyKinds::Kinds;
using Part = CKeyKinds::Part;
using Form = CKeyKinds::Form;

template<typename... T> constexpr Kinds kinds(T... kind)
{
    return ((Kinds(1) << kind) | ... | Kinds(0));
}

constexpr Part part(Field field, Kinds parsedBy)
{
    return { field, parsedBy, parsedBy };
}

constexpr Part part(Field field, Kinds parsedBy, Kinds storedBy)
{
    return { field, parsedBy, storedBy };
}

constexpr Fields NameRecord = CKeyKinds::Name | CKeyKinds::Record;
constexpr Fields DeviceChannel = CKeyKinds::DeviceId | CKeyKinds::Channel;
constexpr Fields RemIdChannel = CKeyKinds::RemId | CKeyKinds::Channel;

struct KindInfo
{
    Fields required;
    Kinds acceptedForms;
};

// Indexed by kind; the held fields are CKeyKinds::heldFields.
constexpr KindInfo kindTable[] = {
    { 0, 0 },
    { CKeyKinds::DeviceId, kinds(1, 2, 4) },
    { DeviceChannel, kinds(1, 2, 4, 5) },
    { RemIdChannel, kinds(3, 5) },
    { DeviceChannel | NameRecord, kinds(1, 2, 4, 5, 10) },
    { RemIdChannel | NameRecord, kinds(3, 4, 5, 10) },
    { CKeyKinds::GroupId, kinds(6, 7) },
    { CKeyKinds::GroupId | NameRecord, kinds(6, 7, 10) },
    { CKeyKinds::RemoteItemId, kinds(8) },
    { CKeyKinds::ViewId, kinds(9) },
    { CKeyKinds::Name, kinds(4, 7, 10) },
    { CKeyKinds::SnapshotId, kinds(11) },
    { CKeyKinds::SourceGroupId, kinds(12) },
    { CKeyKinds::LoudspeakerId, kinds(13) },
    { CKeyKinds::TarvexSlotId | CKeyKinds::LoudspeakerId, kinds(14) },
};

// Indexed by form; the parts in text order.
constexpr Form formTable[] = {
    { 0, 0, {} },
    { 1, kinds(1, 2, 4), { part(CKeyKinds::DeviceId, kinds(1, 2, 4)) } },
    { 2,
      kinds(1, 2, 4, 5),
      { part(CKeyKinds::DeviceId, kinds(2, 4)), part(CKeyKinds::Channel, kinds(2, 4, 5)) } },
    { 2,
      kinds(3, 5),
      { part(CKeyKinds::RemId, kinds(3, 5)), part(CKeyKinds::Channel, kinds(3, 5)) } },
    { 4,
      kinds(1, 2, 4, 5, 10),
      { part(CKeyKinds::DeviceId, kinds(1, 2, 4)), part(CKeyKinds::Channel, kinds(2, 4, 5)),
        part(CKeyKinds::Name, kinds(4, 5, 10)),
        part(CKeyKinds::Record, kinds(4, 5, 10), kinds(4)) } },
    { 4,
      kinds(2, 4, 5),
      { part(CKeyKinds::RemId, kinds(5)), part(CKeyKinds::Channel, kinds(2, 4, 5)),
        part(CKeyKinds::Name, kinds(4, 5)), part(CKeyKinds::Record, kinds(4, 5), kinds(5)) } },
    { 1, kinds(6, 7), { part(CKeyKinds::GroupId, kinds(6, 7)) } },
    { 3,
      kinds(6, 7, 10),
      { part(CKeyKinds::GroupId, kinds(7)), part(CKeyKinds::Name, kinds(7, 10)),
        part(CKeyKinds::Record, kinds(7, 10)) } },
    { 1, kinds(8), { part(CKeyKinds::RemoteItemId, kinds(8)) } },
    { 1, kinds(9), { part(CKeyKinds::ViewId, kinds(9)) } },
    { 2,
      kinds(4, 7, 10),
      { part(CKeyKinds::Name, kinds(4, 7, 10)), part(CKeyKinds::Record, kinds(4, 7, 10)) } },
    { 1, kinds(11), { part(CKeyKinds::SnapshotId, kinds(11)) } },
    { 1, kinds(12), { part(CKeyKinds::SourceGroupId, kinds(12)) } },
    { 1, kinds(13), { part(CKeyKinds::LoudspeakerId, kinds(13)) } },
    { 2,
      kinds(14),
      { part(CKeyKinds::TarvexSlotId, kinds(14)), part(CKeyKinds::LoudspeakerId, kinds(14)) } },
};

struct Conversion
{
    int target;
    int source;
    Fields fields;
};

constexpr Conversion conversionTable[] = {
    { 1, 2, CKeyKinds::DeviceId },
    { 1, 4, CKeyKinds::DeviceId },
    { 2, 1, CKeyKinds::DeviceId },
    { 2, 4, DeviceChannel },
    { 3, 5, RemIdChannel },
    { 4, 1, CKeyKinds::DeviceId },
    { 4, 2, DeviceChannel },
    { 4, 3, CKeyKinds::Channel },
    { 4, 5, CKeyKinds::Channel | NameRecord },
    { 4, 10, NameRecord },
    { 5, 2, CKeyKinds::Channel },
    { 5, 3, RemIdChannel },
    { 5, 4, CKeyKinds::Channel | NameRecord },
    { 5, 10, NameRecord },
    { 6, 7, CKeyKinds::GroupId },
    { 7, 6, CKeyKinds::GroupId },
    { 7, 10, NameRecord },
    { 10, 4, NameRecord },
    { 10, 5, NameRecord },
    { 10, 7, NameRecord },
};

const KindInfo *kindInfo(KeyType kind)
{
    return CKeyKinds::kindBit(kind) ? &kindTable[quint32(kind)] : nullptr;
}

} // namespace

CKeyKinds::Fields CKeyKinds::requiredFields(KeyType kind)
{
    const KindInfo *info = kindInfo(kind);
    return info ? info->required : 0;
}

bool CKeyKinds::acceptsForm(KeyType kind, KeyType form)
{
    const KindInfo *info = kindInfo(kind);
    return info && (info->acceptedForms & kindBit(form)) != 0;
}

CKeyKinds::Fields CKeyKinds::convertedFields(KeyType target, KeyType source)
{
    for (const Conversion &row : conversionTable) {
        if (quint32(row.target) == quint32(target) && quint32(row.source) == quint32(source))
            return row.fields;
    }
    return 0;
}

int CKeyKinds::fieldWidth(Field field)
{
    switch (field) {
    case DeviceId:
    case RemId:
    case Record:
        return 2;
    case Channel:
        return 4;
    case Name:
        return CKeyData::NameSize;
    default:
        return 8;
    }
}

const CKeyKinds::Form *CKeyKinds::form(KeyType form)
{
    return isTyped(form) ? &formTable[quint32(form)] : nullptr;
}

} // namespace quorvel::CoreLib::DataTypes
