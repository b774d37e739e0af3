#pragma once

#include "OcaEnumTraits.h"

enum OcaPropertyChangeType : int {
    OCAPROPERTYCHANGETYPE_CURRENT_CHANGED = 1,
    OCAPROPERTYCHANGETYPE_MIN_CHANGED = 2,
    OCAPROPERTYCHANGETYPE_MAX_CHANGED = 3,
    OCAPROPERTYCHANGETYPE_ITEM_ADDED = 4,
    OCAPROPERTYCHANGETYPE_ITEM_CHANGED = 5,
    OCAPROPERTYCHANGETYPE_ITEM_DELETED = 6,
};

OCA_ENUM_TRAITS(OcaPropertyChangeType, unsigned char, 1, 6, 0, nullptr, "CurrentChanged",
                "MinChanged", "MaxChanged", "ItemAdded", "ItemChanged", "ItemDeleted");
