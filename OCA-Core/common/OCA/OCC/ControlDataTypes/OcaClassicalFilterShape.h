#pragma once

#include "OcaEnumTraits.h"

enum OcaClassicalFilterShape : int {
    OCACLASSICALFILTERSHAPE_BUTTERWORTH = 1,
    OCACLASSICALFILTERSHAPE_BESSEL = 2,
    OCACLASSICALFILTERSHAPE_CHEBYSHEV = 3,
    OCACLASSICALFILTERSHAPE_LINKWITZ_RILEY = 4,
};

OCA_ENUM_TRAITS(OcaClassicalFilterShape, unsigned char, 1, 4, 1, nullptr, "Butterworth", "Bessel",
                "Chebyshev", "LinkwitzRiley");
