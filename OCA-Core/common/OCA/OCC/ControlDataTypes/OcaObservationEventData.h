#pragma once

#include "OcaEventData.h"

// An event that carries an observed reading.
class OcaObservationEventData : public OcaEventDataWith<OcaObservationEventData>
{
public:
    OcaObservationEventData() = default;
    OcaObservationEventData(OcaEvent const &event, double reading)
        : OcaEventDataWith<OcaObservationEventData>(event)
        , m_reading(reading)
    { }

    double GetReading() const { return m_reading; }

    static constexpr auto Fields()
    {
        return std::make_tuple(OcaField(&OcaObservationEventData::m_reading, "reading"));
    }

private:
    double m_reading = GetDefaultValue<double>();
};
