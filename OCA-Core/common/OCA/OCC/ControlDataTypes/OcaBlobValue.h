#pragma once

#include "OcaBlob.h"
#include "OcaCompound.h"

// A network value held as an opaque blob.
template<typename Derived> class OcaBlobValue : public OcaCompound<Derived>
{
public:
    OcaBlobValue() = default;
    explicit OcaBlobValue(OcaBlob const &value)
        : m_value(value)
    { }

    OcaBlob const &GetValue() const { return m_value; }
    void SetValue(OcaBlob const &value) { m_value = value; }

    static constexpr auto Fields()
    {
        return std::make_tuple(OcaField(&OcaBlobValue::m_value, "value"));
    }

private:
    OcaBlob m_value;
};
