#pragma once

#include "OcaEnumTraits.h"

enum OcaUnitOfMeasure : int {
    OCAUNITOFMEASURE_NONE = 0,
    OCAUNITOFMEASURE_HERTZ = 1,
    OCAUNITOFMEASURE_DEGREE_CELSIUS = 2,
    OCAUNITOFMEASURE_VOLT = 3,
    OCAUNITOFMEASURE_AMPERE = 4,
    OCAUNITOFMEASURE_OHM = 5,
};

OCA_ENUM_TRAITS(OcaUnitOfMeasure, unsigned char, 0, 5, 0, "None", "Hertz", "DegreeCelsius", "Volt",
                "Ampere", "Ohm");
