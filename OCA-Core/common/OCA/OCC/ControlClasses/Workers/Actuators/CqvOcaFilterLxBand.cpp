// The band record of CqvOcaFilterLx: GetBand and SetBand.
#include "CqvOcaFilterLx.h"

#include "OcaPrimitiveCodec.h"

namespace {
using BandWriter = OcaPrimitiveWriter<OcaNetworkByteOrder>;
using BandReader = OcaPrimitiveReader<OcaNetworkByteOrder>;

// Keeps the status of the last step that failed.
void Keep(OcaStatus &result, OcaStatus status)
{
    if (status != OCASTATUS_OK) {
        result = status;
    }
}

// Writes a value with its bounds as Wire; a failed read leaves zeros, not stack bytes.
template<typename Wire, typename Band, typename C, typename T>
void PutTriple(Band const &band, OcaStatus (C::*get)(T &, T &, T &) const, unsigned char **cursor,
               OcaStatus &result)
{
    T value {}, minimum {}, maximum {};
    Keep(result, (band.*get)(value, minimum, maximum));
    BandWriter const writer;
    for (T field : { value, minimum, maximum }) {
        writer.Write(static_cast<Wire>(field), cursor);
    }
}

// A big-endian field of the record at offset; the caller has checked the record's size.
template<typename T> T Field(OcaBlob const &band, unsigned int offset)
{
    T value {};
    unsigned int left = sizeof(T);
    unsigned char const *cursor = band.GetData() + offset;
    BandReader().Read(left, &cursor, value);
    return value;
}
} // namespace

OcaStatus CqvOcaFilterLx::GetBand(OcaBlob &band) const
{
    unsigned char bytes[BAND_RECORD_SIZE] = {};
    unsigned char *cursor = bytes;
    OcaStatus result = OCASTATUS_OK;
    BandWriter().Write(1u, &cursor);
    PutTriple<float>(*this, &OcaFilterParametric::GetFrequency, &cursor, result);
    PutTriple<float>(*this, &CqvOcaFilterLx::GetSecondFrequency, &cursor, result);
    PutTriple<float>(*this, &CqvOcaFilterLx::GetQ, &cursor, result);
    PutTriple<float>(*this, &CqvOcaFilterLx::GetSecondQ, &cursor, result);
    PutTriple<float>(*this, &OcaFilterParametric::GetPassbandGain, &cursor, result);
    PutTriple<float>(*this, &CqvOcaFilterLx::GetSecondPassbandGain, &cursor, result);
    PutTriple<int>(*this, &CqvOcaFilterLx::GetShape, &cursor, result);
    bool enabled = false;
    Keep(result, GetFilterEnabled(enabled));
    BandWriter().Write(enabled ? 1 : 0, &cursor);
    PutTriple<unsigned char>(*this, &CqvOcaFilterLx::GetOrder, &cursor, result);
    PutTriple<unsigned char>(*this, &CqvOcaFilterLx::GetSecondOrder, &cursor, result);
    band = OcaBlob(BAND_RECORD_SIZE, bytes);
    return result;
}

OcaStatus CqvOcaFilterLx::SetBand(OcaBlob band)
{
    if (band.GetDataSize() < BAND_RECORD_SIZE) {
        return OCASTATUS_PARAMETER_ERROR;
    }
    OcaStatus result = OCASTATUS_OK;
    Keep(result, OcaFilterParametric::SetFrequency(Field<float>(band, 4)));
    Keep(result, SetSecondFrequency(Field<float>(band, 16)));
    Keep(result, SetQ(Field<float>(band, 28)));
    Keep(result, SetSecondQ(Field<float>(band, 40)));
    Keep(result, OcaFilterParametric::SetPassbandGain(Field<float>(band, 52)));
    Keep(result, SetSecondPassbandGain(Field<float>(band, 64)));
    Keep(result, SetShape(static_cast<OcaParametricEQShape>(Field<int>(band, 76))));
    Keep(result, SetFilterEnabled(Field<int>(band, 88) > 0));
    Keep(result, SetOrder(Field<unsigned char>(band, 92)));
    Keep(result, SetSecondOrder(Field<unsigned char>(band, 95)));
    return result;
}
