#pragma once

#include "OcaEnumTraits.h"

enum OcaGrouperStatusChangeType : int {
    OCAGROUPERSTATUSCHANGETYPE_CITIZEN_ADDED = 1,
    OCAGROUPERSTATUSCHANGETYPE_CITIZEN_DELETED = 2,
    OCAGROUPERSTATUSCHANGETYPE_CITIZEN_CONNECTION_LOST = 3,
    OCAGROUPERSTATUSCHANGETYPE_CITIZEN_CONNECTION_RE_ESTABLISHED = 4,
    OCAGROUPERSTATUSCHANGETYPE_CITIZEN_ERROR = 5,
    OCAGROUPERSTATUSCHANGETYPE_ENROLLMENT = 6,
    OCAGROUPERSTATUSCHANGETYPE_UN_ENROLLMENT = 7,
};

OCA_ENUM_TRAITS(OcaGrouperStatusChangeType, unsigned char, 1, 7, 0, nullptr, "CitizenAdded",
                "CitizenDeleted", "CitizenConnectionLost", "CitizenConnectionReEstablished",
                "CitizenError", "Enrollment", "UnEnrollment");
