#pragma once

#include "OcaEnumTraits.h"

enum OcaNetworkMediaSourceOrSink : int {
    OCANETWORKMEDIASOURCEORSINK_NONE = 0,
    OCANETWORKMEDIASOURCEORSINK_SOURCE = 1,
    OCANETWORKMEDIASOURCEORSINK_SINK = 2,
};

OCA_ENUM_TRAITS(OcaNetworkMediaSourceOrSink, unsigned char, 0, 2, 0, "None", "Source", "Sink");
