#pragma once

#include "OcaClassID.h"

// A class ID as a literal, so that each class's CLASS_ID is constant-initialised. Its field
// count is the class's level.
struct OcaStaticClassID
{
    unsigned short fieldCount;
    unsigned short fields[OcaClassID::MaxFields];

    constexpr unsigned short GetLevel() const { return fieldCount; }
    OcaClassID ToClassID() const { return OcaClassID(fieldCount, fields); }
    operator OcaClassID() const { return ToClassID(); }
};

// The OcaClassID of a CLASS_ID constant, built once on first use.
template<OcaStaticClassID const &ID> OcaClassID const &OcaClassIDOf()
{
    static OcaClassID const classID(ID.fieldCount, ID.fields);
    return classID;
}
