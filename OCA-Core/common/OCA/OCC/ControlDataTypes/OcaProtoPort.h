#pragma once

#include "OcaCompound.h"
#include "OcaProtoPortID.h"
#include "OcaString.h"

// A port of a prototype object.
class OcaProtoPort : public OcaCompound<OcaProtoPort>
{
public:
    OcaProtoPort() = default;
    OcaProtoPort(unsigned int owner, OcaProtoPortID const &protoID, OcaString const &name)
        : m_owner(owner)
        , m_protoID(protoID)
        , m_name(name)
    { }

    unsigned int GetOwner() const { return m_owner; }
    void SetOwner(unsigned int value) { m_owner = value; }
    OcaProtoPortID const &GetProtoID() const { return m_protoID; }
    void SetProtoID(OcaProtoPortID const &value) { m_protoID = value; }
    OcaString const &GetName() const { return m_name; }
    void SetName(OcaString const &value) { m_name = value; }

    static constexpr auto Fields()
    {
        return std::make_tuple(OcaField(&OcaProtoPort::m_owner, "owner"),
                               OcaField(&OcaProtoPort::m_protoID, "protoID"),
                               OcaField(&OcaProtoPort::m_name, "name"));
    }

private:
    unsigned int m_owner = GetDefaultValue<unsigned int>();
    OcaProtoPortID m_protoID;
    OcaString m_name;
};
