#pragma once

#include "OcaBlob.h"
#include "OcaParametricEQShape.h"
#include "OcaRootProxy.h"
#include "astrel_global.h"

// The values of one EQ band with their ranges, as the band record of 98 big-endian bytes
// carries them. A new record is all zero.
class ASTREL_EXPORT CqvOcaFilterLxBand
{
public:
    static constexpr unsigned short BLOB_SIZE = 98;

    float frequency = 0, minFrequency = 0, maxFrequency = 0;
    float secondFrequency = 0, minSecondFrequency = 0, maxSecondFrequency = 0;
    float q = 0, minQ = 0, maxQ = 0;
    float secondQ = 0, minSecondQ = 0, maxSecondQ = 0;
    float passbandGain = 0, minPassbandGain = 0, maxPassbandGain = 0;
    float secondPassbandGain = 0, minSecondPassbandGain = 0, maxSecondPassbandGain = 0;
    OcaParametricEQShape shape {}, minShape {}, maxShape {};
    bool filterEnabled = false;
    std::uint8_t order = 0, minOrder = 0, maxOrder = 0;
    std::uint8_t secondOrder = 0, minSecondOrder = 0, maxSecondOrder = 0;

    // Replaces the blob's content with the 98-byte record.
    void toBlob(OcaBlob &blob) const;
    // Empty: true, nothing changes. 1 to 97 bytes: false, nothing changes. Otherwise bytes 4
    // to 97 are decoded (0 to 3 and anything past 97 are not read) and the result is true.
    bool fromBlob(OcaBlob blob);
};

// The band on the wire: one blob, refused when it holds 1 to 97 bytes.
class ASTREL_EXPORT CqvOcaFilterLxBandBlob : public OcaBlob
{
public:
    CqvOcaFilterLxBandBlob() = default;
    // The record's blob, so that a band goes where its wire form is expected.
    CqvOcaFilterLxBandBlob(CqvOcaFilterLxBand const &band); // NOLINT: implicit on purpose

    bool Unmarshal(unsigned int &bytesLeft, unsigned char const **cursor,
                   IOcaReader const &reader) override;
};

template<> struct OcaProxyLocal<CqvOcaFilterLxBand>
{
    using Type = CqvOcaFilterLxBandBlob;
};

// A band read from the wire reaches the caller's record; an empty blob leaves it as it was.
inline void OcaProxyStore(CqvOcaFilterLxBand &band, CqvOcaFilterLxBandBlob const &blob)
{
    band.fromBlob(blob);
}
