#pragma once

#include "OcaCompound.h"
#include "OcaPropertyDescriptor.h"

// A property of an object.
class OcaProperty : public OcaCompound<OcaProperty>
{
public:
    OcaProperty() = default;
    OcaProperty(unsigned int ono, OcaPropertyDescriptor const &descriptor)
        : m_ono(ono)
        , m_descriptor(descriptor)
    { }

    unsigned int GetONo() const { return m_ono; }
    void SetONo(unsigned int value) { m_ono = value; }
    OcaPropertyDescriptor const &GetDescriptor() const { return m_descriptor; }
    void SetDescriptor(OcaPropertyDescriptor const &value) { m_descriptor = value; }

    static constexpr auto Fields()
    {
        return std::make_tuple(OcaField(&OcaProperty::m_ono, "ono"),
                               OcaField(&OcaProperty::m_descriptor, "descriptor"));
    }

private:
    unsigned int m_ono = GetDefaultValue<unsigned int>();
    OcaPropertyDescriptor m_descriptor;
};
