#include "CqvOcaFilterLxBand.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace {
constexpr unsigned int FirstWord = 4;
constexpr unsigned int EnableOffset = 88;
constexpr unsigned int OrderOffset = 92;

void PutWord(unsigned char *bytes, std::uint32_t word)
{
    bytes[0] = static_cast<unsigned char>(word >> 24);
    bytes[1] = static_cast<unsigned char>(word >> 16);
    bytes[2] = static_cast<unsigned char>(word >> 8);
    bytes[3] = static_cast<unsigned char>(word);
}

std::uint32_t Word(unsigned char const *bytes)
{
    return (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) |
        (std::uint32_t(bytes[2]) << 8) | std::uint32_t(bytes[3]);
}

// The eighteen float members in record order; the three shapes follow them.
template<typename Band> auto Floats(Band &band)
{
    return std::array<decltype(&band.frequency), 18> {
        &band.frequency,
        &band.minFrequency,
        &band.maxFrequency,
        &band.secondFrequency,
        &band.minSecondFrequency,
        &band.maxSecondFrequency,
        &band.q,
        &band.minQ,
        &band.maxQ,
        &band.secondQ,
        &band.minSecondQ,
        &band.maxSecondQ,
        &band.passbandGain,
        &band.minPassbandGain,
        &band.maxPassbandGain,
        &band.secondPassbandGain,
        &band.minSecondPassbandGain,
        &band.maxSecondPassbandGain,
    };
}
template<typename Band> auto Shapes(Band &band)
{
    return std::array<decltype(&band.shape), 3> { &band.shape, &band.minShape, &band.maxShape };
}
template<typename Band> auto Orders(Band &band)
{
    return std::array<decltype(&band.order), 6> { &band.order,          &band.minOrder,
                                                  &band.maxOrder,       &band.secondOrder,
                                                  &band.minSecondOrder, &band.maxSecondOrder };
}
} // namespace

void CqvOcaFilterLxBand::toBlob(OcaBlob &blob) const
{
    unsigned char bytes[BLOB_SIZE] = {};
    PutWord(bytes, 1);
    unsigned char *cursor = bytes + FirstWord;
    for (float const *value : Floats(*this)) {
        std::uint32_t word = 0;
        std::memcpy(&word, value, sizeof word);
        PutWord(cursor, word);
        cursor += 4;
    }
    for (OcaParametricEQShape const *value : Shapes(*this)) {
        PutWord(cursor, static_cast<std::uint32_t>(static_cast<std::int32_t>(*value)));
        cursor += 4;
    }
    PutWord(cursor, filterEnabled ? 1 : 0);
    cursor += 4;
    for (std::uint8_t const *value : Orders(*this)) {
        *cursor++ = *value;
    }
    blob = OcaBlob(BLOB_SIZE, bytes);
}

bool CqvOcaFilterLxBand::fromBlob(OcaBlob blob)
{
    if (blob.GetDataSize() == 0) {
        return true;
    }
    if (blob.GetDataSize() < BLOB_SIZE) {
        return false;
    }
    unsigned char const *cursor = blob.GetData() + FirstWord;
    for (float *value : Floats(*this)) {
        const std::uint32_t word = Word(cursor);
        std::memcpy(value, &word, sizeof word);
        cursor += 4;
    }
    for (OcaParametricEQShape *value : Shapes(*this)) {
        *value = static_cast<OcaParametricEQShape>(static_cast<std::int32_t>(Word(cursor)));
        cursor += 4;
    }
    filterEnabled = static_cast<std::int32_t>(Word(blob.GetData() + EnableOffset)) > 0;
    cursor = blob.GetData() + OrderOffset;
    for (std::uint8_t *value : Orders(*this)) {
        *value = *cursor++;
    }
    return true;
}

CqvOcaFilterLxBandBlob::CqvOcaFilterLxBandBlob(CqvOcaFilterLxBand const &band)
{
    band.toBlob(*this);
}

bool CqvOcaFilterLxBandBlob::Unmarshal(unsigned int &bytesLeft, unsigned char const **cursor,
                                       IOcaReader const &reader)
{
    unsigned int const left = bytesLeft;
    unsigned char const *const start = *cursor;
    if (!OcaBlob::Unmarshal(bytesLeft, cursor, reader)) {
        return false;
    }
    if (GetDataSize() == 0 || GetDataSize() >= CqvOcaFilterLxBand::BLOB_SIZE) {
        return true;
    }
    static_cast<OcaBlob &>(*this) = OcaBlob();
    bytesLeft = left;
    *cursor = start;
    return false;
}
