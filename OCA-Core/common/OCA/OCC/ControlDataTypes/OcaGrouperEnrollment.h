#pragma once

#include "OcaCompound.h"

// The membership of a citizen in a group.
class OcaGrouperEnrollment : public OcaCompound<OcaGrouperEnrollment>
{
public:
    OcaGrouperEnrollment() = default;
    OcaGrouperEnrollment(unsigned short groupIndex, unsigned short citizenIndex)
        : m_groupIndex(groupIndex)
        , m_citizenIndex(citizenIndex)
    { }

    unsigned short GetGroupIndex() const { return m_groupIndex; }
    void SetGroupIndex(unsigned short value) { m_groupIndex = value; }
    unsigned short GetCitizenIndex() const { return m_citizenIndex; }
    void SetCitizenIndex(unsigned short value) { m_citizenIndex = value; }

    static constexpr auto Fields()
    {
        return std::make_tuple(OcaField(&OcaGrouperEnrollment::m_groupIndex, "groupIndex"),
                               OcaField(&OcaGrouperEnrollment::m_citizenIndex, "citizenIndex"));
    }

private:
    unsigned short m_groupIndex = GetDefaultValue<unsigned short>();
    unsigned short m_citizenIndex = GetDefaultValue<unsigned short>();
};
