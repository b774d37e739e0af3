#pragma once

#include "OcaClassID.h"
#include "OcaCompound.h"

// A prototype object number with its class ID.
class OcaProtoObjectIdentification : public OcaCompound<OcaProtoObjectIdentification>
{
public:
    OcaProtoObjectIdentification() = default;
    OcaProtoObjectIdentification(unsigned int protoONo, OcaClassID const &classID)
        : m_protoONo(protoONo)
        , m_classID(classID)
    { }

    unsigned int GetProtoONo() const { return m_protoONo; }
    void SetProtoONo(unsigned int value) { m_protoONo = value; }
    OcaClassID const &GetClassID() const { return m_classID; }
    void SetClassID(OcaClassID const &value) { m_classID = value; }

    static constexpr auto Fields()
    {
        return std::make_tuple(OcaField(&OcaProtoObjectIdentification::m_protoONo, "protoONo"),
                               OcaField(&OcaProtoObjectIdentification::m_classID, "classID"));
    }

private:
    unsigned int m_protoONo = GetDefaultValue<unsigned int>();
    OcaClassID m_classID;
};
