#pragma once

#include "OcaCompound.h"
#include "OcaPortID.h"
#include "OcaString.h"

// A port of an object.
class OcaPort : public OcaCompound<OcaPort>
{
public:
    OcaPort() = default;
    OcaPort(unsigned int owner, OcaPortID const &id, OcaString const &name)
        : m_owner(owner)
        , m_id(id)
        , m_name(name)
    { }

    unsigned int GetOwner() const { return m_owner; }
    void SetOwner(unsigned int value) { m_owner = value; }
    OcaPortID const &GetID() const { return m_id; }
    void SetID(OcaPortID const &value) { m_id = value; }
    OcaString const &GetName() const { return m_name; }
    void SetName(OcaString const &value) { m_name = value; }

    virtual bool operator==(OcaPort const &other) const
    {
        return OcaCompound<OcaPort>::operator==(other);
    }

    static constexpr auto Fields()
    {
        return std::make_tuple(OcaField(&OcaPort::m_owner, "owner"), OcaField(&OcaPort::m_id, "id"),
                               OcaField(&OcaPort::m_name, "name"));
    }

private:
    unsigned int m_owner = GetDefaultValue<unsigned int>();
    OcaPortID m_id;
    OcaString m_name;
};
