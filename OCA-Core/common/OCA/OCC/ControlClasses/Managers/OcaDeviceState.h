#pragma once

#include "OcaEnumTraits.h"
#include "OcaValueTemplates.h"

// The state bits of a device; any 16-bit value is accepted when read.
enum OcaDeviceState : unsigned short {
    OCADEVICESTATE_NONE = 0x0000,
    OCADEVICESTATE_OPERATIONAL = 0x0001,
    OCADEVICESTATE_DISABLED = 0x0002,
    OCADEVICESTATE_ERROR = 0x0004,
    OCADEVICESTATE_INITIALIZING = 0x0008,
    OCADEVICESTATE_UPDATING = 0x0010,
};

OCA_ENUM_TRAITS(OcaDeviceState, unsigned short, 0, 0xFFFF, 0, nullptr);

// The names of the set bits joined by ", "; "None" without bits.
template<> inline OcaString ValueToString<OcaDeviceState>(OcaDeviceState const &value)
{
    static char const *const names[] = { "Operational", "Disabled", "Error", "Initializing",
                                         "Updating" };
    OcaString text;
    for (unsigned int bit = 0; bit < sizeof(names) / sizeof(names[0]); ++bit) {
        if ((value & (1u << bit)) != 0) {
            if (text.GetByteLength() > 0) {
                text += OcaString(", ");
            }
            text += OcaString(names[bit]);
        }
    }
    return text.GetByteLength() > 0 ? text : OcaString("None");
}
