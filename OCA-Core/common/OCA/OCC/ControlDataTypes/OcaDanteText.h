#pragma once

#include "astrel_global.h"

#include "OcaBlob.h"
#include "OcaString.h"

// Dante port and node IDs carry a text inside their blob: a big-endian uint16 byte length,
// then the UTF-8 bytes.
namespace OcaDanteText {
ASTREL_EXPORT OcaBlob ToBlob(OcaString const &text);
// False when the blob holds no text. A declared length beyond the blob is cut to the blob.
ASTREL_EXPORT bool FromBlob(OcaBlob const &blob, OcaString &text);
} // namespace OcaDanteText
