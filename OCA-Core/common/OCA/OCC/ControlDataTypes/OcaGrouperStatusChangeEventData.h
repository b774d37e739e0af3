#pragma once

#include "OcaEventData.h"
#include "OcaGrouperStatusChangeType.h"

// A change of a citizen's status in a grouper.
class OcaGrouperStatusChangeEventData : public OcaEventDataWith<OcaGrouperStatusChangeEventData>
{
public:
    OcaGrouperStatusChangeEventData() = default;
    OcaGrouperStatusChangeEventData(OcaEvent const &event, unsigned short groupIndex,
                                    unsigned short citizenIndex,
                                    OcaGrouperStatusChangeType changeType)
        : OcaEventDataWith<OcaGrouperStatusChangeEventData>(event)
        , m_groupIndex(groupIndex)
        , m_citizenIndex(citizenIndex)
        , m_changeType(changeType)
    { }

    unsigned short GetGroupIndex() const { return m_groupIndex; }
    unsigned short GetCitizenIndex() const { return m_citizenIndex; }
    OcaGrouperStatusChangeType GetChangeType() const { return m_changeType; }

    static constexpr auto Fields()
    {
        return std::make_tuple(
            OcaField(&OcaGrouperStatusChangeEventData::m_groupIndex, "groupIndex"),
            OcaField(&OcaGrouperStatusChangeEventData::m_citizenIndex, "citizenIndex"),
            OcaField(&OcaGrouperStatusChangeEventData::m_changeType, "changeType"));
    }

private:
    unsigned short m_groupIndex = GetDefaultValue<unsigned short>();
    unsigned short m_citizenIndex = GetDefaultValue<unsigned short>();
    OcaGrouperStatusChangeType m_changeType = GetDefaultValue<OcaGrouperStatusChangeType>();
};
