#pragma once

#include "OcaActuatorConstructionParameters.h"
#include "OcaList.h"

// Construction values of OcaSwitch. Its setters keep one name and one enabled flag per
// position; a successful read takes the lists as read.
class ASTREL_EXPORT OcaSwitchConstructionParameters
    : public OcaConstructionRecord<OcaSwitchConstructionParameters,
                                   OcaActuatorConstructionParameters>
{
public:
    // Positions 1 and 2, two empty names, both enabled.
    OcaSwitchConstructionParameters();

    unsigned short GetMinPosition() const { return m_minPosition; }
    unsigned short GetMaxPosition() const { return m_maxPosition; }
    OcaList<OcaString> const &GetPositionNames() const { return m_positionNames; }
    OcaList<bool> const &GetPositionEnable() const { return m_positionEnable; }

    void SetMinPosition(unsigned short position);
    // The position is the count the lists are cut to.
    void SetMaxPosition(unsigned short position);
    // The other list follows the given list's length.
    void SetPositionNames(OcaList<OcaString> const &names);
    void SetPositionEnable(OcaList<bool> const &enables);
    // Grows each list to count entries (empty names, true) and/or cuts it to at most count.
    void UpdateLists(unsigned short count, bool grow, bool shrink);

    static constexpr auto Fields()
    {
        return std::make_tuple(
            OcaField(&OcaSwitchConstructionParameters::m_minPosition, "MinPosition"),
            OcaField(&OcaSwitchConstructionParameters::m_maxPosition, "MaxPosition"),
            OcaField(&OcaSwitchConstructionParameters::m_positionNames, "PositionNames"),
            OcaField(&OcaSwitchConstructionParameters::m_positionEnable, "PositionEnable"));
    }

private:
    unsigned short m_minPosition = 1;
    unsigned short m_maxPosition = 2;
    OcaList<OcaString> m_positionNames;
    OcaList<bool> m_positionEnable;
};
