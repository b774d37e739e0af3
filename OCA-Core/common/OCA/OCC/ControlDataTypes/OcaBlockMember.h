#pragma once

#include "OcaCompound.h"
#include "OcaObjectIdentification.h"

// A member of a block and the block that contains it.
class OcaBlockMember : public OcaCompound<OcaBlockMember>
{
public:
    OcaBlockMember() = default;
    OcaBlockMember(OcaObjectIdentification const &memberObjectIdentification,
                   unsigned int containerONo)
        : m_memberObjectIdentification(memberObjectIdentification)
        , m_containerONo(containerONo)
    { }

    OcaObjectIdentification const &GetMemberObjectIdentification() const
    {
        return m_memberObjectIdentification;
    }
    void SetMemberObjectIdentification(OcaObjectIdentification const &value)
    {
        m_memberObjectIdentification = value;
    }
    unsigned int GetContainerONo() const { return m_containerONo; }
    void SetContainerONo(unsigned int value) { m_containerONo = value; }

    static constexpr auto Fields()
    {
        return std::make_tuple(
            OcaField(&OcaBlockMember::m_memberObjectIdentification, "memberObjectIdentification"),
            OcaField(&OcaBlockMember::m_containerONo, "containerONo"));
    }

private:
    OcaObjectIdentification m_memberObjectIdentification;
    unsigned int m_containerONo = GetDefaultValue<unsigned int>();
};
