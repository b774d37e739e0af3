#pragma once

#include "OcaClassIdentification.h"
#include "OcaCompound.h"

// An object number with the identification of its class.
class OcaObjectIdentification : public OcaCompound<OcaObjectIdentification>
{
public:
    OcaObjectIdentification() = default;
    OcaObjectIdentification(unsigned int oNo, OcaClassIdentification const &classIdentification)
        : m_oNo(oNo)
        , m_classIdentification(classIdentification)
    { }

    unsigned int GetONo() const { return m_oNo; }
    void SetONo(unsigned int value) { m_oNo = value; }
    OcaClassIdentification const &GetClassIdentification() const { return m_classIdentification; }
    void SetClassIdentification(OcaClassIdentification const &value)
    {
        m_classIdentification = value;
    }

    static constexpr auto Fields()
    {
        return std::make_tuple(
            OcaField(&OcaObjectIdentification::m_oNo, "oNo"),
            OcaField(&OcaObjectIdentification::m_classIdentification, "classIdentification"));
    }

private:
    unsigned int m_oNo = GetDefaultValue<unsigned int>();
    OcaClassIdentification m_classIdentification;
};
