#pragma once

#include "OcaNetworkNodeID.h"
#include "OcaString.h"
#include "astrel_global.h"

// A OcaNetworkNodeID that carries a Dante text ID inside its blob.
class ASTREL_EXPORT OcaNetworkDanteNodeID : public OcaNetworkNodeID
{
public:
    OcaNetworkDanteNodeID() = default;
    explicit OcaNetworkDanteNodeID(OcaString const &text);

    OcaString const &GetNodeId() const { return m_text; }

    // Reads the blob, then the text inside it; fails when the blob holds no text.
    bool Unmarshal(unsigned int &bytesLeft, unsigned char const **cursor,
                   IOcaReader const &reader) override;

    // A new object (owned by the caller) with the text of the base's blob, or null.
    static OcaNetworkDanteNodeID *CreateFromBase(OcaNetworkNodeID const &base);

private:
    OcaString m_text;
};
