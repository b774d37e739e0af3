#pragma once

#include "OcaCompound.h"
#include "OcaEventID.h"

// An event of an object.
class OcaEvent : public OcaCompound<OcaEvent>
{
public:
    OcaEvent() = default;
    OcaEvent(unsigned int emitterONo, OcaEventID const &eventID)
        : m_emitterONo(emitterONo)
        , m_eventID(eventID)
    { }

    unsigned int GetEmitterONo() const { return m_emitterONo; }
    void SetEmitterONo(unsigned int value) { m_emitterONo = value; }
    OcaEventID const &GetEventID() const { return m_eventID; }
    void SetEventID(OcaEventID const &value) { m_eventID = value; }

    static constexpr auto Fields()
    {
        return std::make_tuple(OcaField(&OcaEvent::m_emitterONo, "emitterONo"),
                               OcaField(&OcaEvent::m_eventID, "eventID"));
    }

private:
    unsigned int m_emitterONo = GetDefaultValue<unsigned int>();
    OcaEventID m_eventID;
};
