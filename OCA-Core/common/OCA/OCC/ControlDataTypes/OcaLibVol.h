#pragma once

#include "OcaCompound.h"
#include "OcaLibVolMetadata.h"

// A library volume: its metadata and its data (a parameter set or a patch).
template<typename T> class OcaLibVol : public OcaCompound<OcaLibVol<T>>
{
public:
    OcaLibVol() = default;
    OcaLibVol(OcaLibVolMetadata const &metadata, T const &data)
        : m_metadata(metadata)
        , m_data(data)
    { }

    OcaLibVolMetadata const &GetMetadata() const { return m_metadata; }
    void SetMetadata(OcaLibVolMetadata const &value) { m_metadata = value; }
    T const &GetData() const { return m_data; }
    void SetData(T const &value) { m_data = value; }

    static constexpr auto Fields()
    {
        return std::make_tuple(OcaField(&OcaLibVol::m_metadata, "metadata"),
                               OcaField(&OcaLibVol::m_data, "data"));
    }

private:
    OcaLibVolMetadata m_metadata;
    T m_data;
};
