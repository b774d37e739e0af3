#pragma once

#include "OcaCompound.h"

// A level in dB relative to a reference level.
class OcaDBr : public OcaCompound<OcaDBr>
{
public:
    OcaDBr() = default;
    OcaDBr(float value, float ref)
        : m_value(value)
        , m_ref(ref)
    { }

    float GetValue() const { return m_value; }
    void SetValue(float value) { m_value = value; }
    float GetRef() const { return m_ref; }
    void SetRef(float value) { m_ref = value; }

    float GetActualLevel() const { return m_value + m_ref; }

    // Equality and order compare the actual levels.
    bool operator==(OcaDBr const &other) const
    {
        return CompareValue(GetActualLevel(), other.GetActualLevel());
    }
    bool operator<(OcaDBr const &other) const { return GetActualLevel() < other.GetActualLevel(); }
    bool operator<=(OcaDBr const &other) const
    {
        return GetActualLevel() <= other.GetActualLevel();
    }
    bool operator>(OcaDBr const &other) const { return GetActualLevel() > other.GetActualLevel(); }
    bool operator>=(OcaDBr const &other) const
    {
        return GetActualLevel() >= other.GetActualLevel();
    }

    static constexpr auto Fields()
    {
        return std::make_tuple(OcaField(&OcaDBr::m_value, "value"),
                               OcaField(&OcaDBr::m_ref, "ref"));
    }

private:
    float m_value = GetDefaultValue<float>();
    float m_ref = GetDefaultValue<float>();
};
