#pragma once

#include "OcaEnumTraits.h"

// How an interface got its IP parameters.
enum Ocp1IPParametersType {
    OCP1IPPARAMETERSTYPE_UNKNOWN = 0,
    OCP1IPPARAMETERSTYPE_LINK_LOCAL = 1,
    OCP1IPPARAMETERSTYPE_DHCP = 2,
    OCP1IPPARAMETERSTYPE_STATIC = 3,
};

OCA_ENUM_TRAITS(Ocp1IPParametersType, unsigned char, 0, 3, 0, "Unknown", "LinkLocal", "Dhcp",
                "Static");
