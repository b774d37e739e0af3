#pragma once

#include "OcaEnumTraits.h"

enum OcaRelationalOperator : int {
    OCARELATIONALOPERATOR_NONE = 0,
    OCARELATIONALOPERATOR_EQUALITY = 1,
    OCARELATIONALOPERATOR_INEQUALITY = 2,
    OCARELATIONALOPERATOR_LESS_THAN = 3,
    OCARELATIONALOPERATOR_GREATER_THAN = 4,
    OCARELATIONALOPERATOR_LESS_THAN_OR_EQUAL = 5,
    OCARELATIONALOPERATOR_GREATER_THAN_OR_EQUAL = 6,
};

OCA_ENUM_TRAITS(OcaRelationalOperator, unsigned char, 0, 6, 0, "None", "Equality", "Inequality",
                "LessThan", "GreaterThan", "LessThanOrEqual", "GreaterThanOrEqual");
