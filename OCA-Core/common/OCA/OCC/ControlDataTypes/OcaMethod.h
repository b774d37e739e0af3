#pragma once

#include "OcaCompound.h"
#include "OcaMethodID.h"

// A method of an object.
class OcaMethod : public OcaCompound<OcaMethod>
{
public:
    OcaMethod() = default;
    OcaMethod(unsigned int ono, OcaMethodID const &methodID)
        : m_ono(ono)
        , m_methodID(methodID)
    { }

    unsigned int GetONo() const { return m_ono; }
    void SetONo(unsigned int value) { m_ono = value; }
    OcaMethodID const &GetMethodID() const { return m_methodID; }
    void SetMethodID(OcaMethodID const &value) { m_methodID = value; }

    static constexpr auto Fields()
    {
        return std::make_tuple(OcaField(&OcaMethod::m_ono, "ono"),
                               OcaField(&OcaMethod::m_methodID, "methodID"));
    }

private:
    unsigned int m_ono = GetDefaultValue<unsigned int>();
    OcaMethodID m_methodID;
};
