#pragma once

#include "OcaNetworkMediaPortID.h"
#include "OcaString.h"
#include "astrel_global.h"

// A OcaNetworkMediaPortID that carries a Dante text ID inside its blob.
class ASTREL_EXPORT OcaNetworkDanteMediaPortID : public OcaNetworkMediaPortID
{
public:
    OcaNetworkDanteMediaPortID() = default;
    explicit OcaNetworkDanteMediaPortID(OcaString const &text);

    OcaString const &GetPortID() const { return m_text; }

    // Reads the blob, then the text inside it; fails when the blob holds no text.
    bool Unmarshal(unsigned int &bytesLeft, unsigned char const **cursor,
                   IOcaReader const &reader) override;

    // A new object (owned by the caller) with the text of the base's blob, or null.
    static OcaNetworkDanteMediaPortID *CreateFromBase(OcaNetworkMediaPortID const &base);

private:
    OcaString m_text;
};
