#pragma once

#include "OcaEnumTraits.h"

enum OcaBaseDataType : int {
    OCABASEDATATYPE_NONE = 0,
    OCABASEDATATYPE_BOOLEAN = 1,
    OCABASEDATATYPE_INT8 = 2,
    OCABASEDATATYPE_INT16 = 3,
    OCABASEDATATYPE_INT32 = 4,
    OCABASEDATATYPE_INT64 = 5,
    OCABASEDATATYPE_UINT8 = 6,
    OCABASEDATATYPE_UINT16 = 7,
    OCABASEDATATYPE_UINT32 = 8,
    OCABASEDATATYPE_UINT64 = 9,
    OCABASEDATATYPE_FLOAT32 = 10,
    OCABASEDATATYPE_FLOAT64 = 11,
    OCABASEDATATYPE_STRING = 12,
    OCABASEDATATYPE_BIT_STRING = 13,
    OCABASEDATATYPE_BLOB = 14,
    OCABASEDATATYPE_BLOB_FIXED_LEN = 15,
};

OCA_ENUM_TRAITS(OcaBaseDataType, unsigned char, 0, 15, 0, "None", "Boolean", "Int8", "Int16",
                "Int32", "Int64", "Uint8", "Uint16", "Uint32", "Uint64", "Float32", "Float64",
                "String", "BitString", "Blob", "BlobFixedLen");
