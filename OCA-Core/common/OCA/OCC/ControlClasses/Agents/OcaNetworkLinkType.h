#pragma once

#include "OcaEnumTraits.h"

enum OcaNetworkLinkType {
    OCANETWORKLINKTYPE_NONE = 0,
    OCANETWORKLINKTYPE_ETHERNET_WIRED = 1,
    OCANETWORKLINKTYPE_ETHERNET_WIRELESS = 2,
    OCANETWORKLINKTYPE_USB = 3,
    OCANETWORKLINKTYPE_SERIAL_P2P = 4,
};

OCA_ENUM_TRAITS(OcaNetworkLinkType, unsigned char, 0, 4, 0, "None", "EthernetWired",
                "EthernetWireless", "Usb", "SerialP2p");
