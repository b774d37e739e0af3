#pragma once

#include "OcaEventData.h"

// The end of a ramp, complete or not.
class OcaRampEndEventData : public OcaEventDataWith<OcaRampEndEventData>
{
public:
    OcaRampEndEventData() = default;
    OcaRampEndEventData(OcaEvent const &event, bool complete)
        : OcaEventDataWith<OcaRampEndEventData>(event)
        , m_complete(complete)
    { }

    bool GetComplete() const { return m_complete; }

    static constexpr auto Fields()
    {
        return std::make_tuple(OcaField(&OcaRampEndEventData::m_complete, "complete"));
    }

private:
    bool m_complete = GetDefaultValue<bool>();
};
