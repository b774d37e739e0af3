#pragma once

#include "OcaAgentConstructionParameters.h"
#include "OcaProperty.h"

// Construction values of OcaNumericObserver. The float64 defaults are the smallest positive normal
// value and the largest value.
class ASTREL_EXPORT OcaNumericObserverConstructionParameters
    : public OcaConstructionRecord<OcaNumericObserverConstructionParameters,
                                   OcaAgentConstructionParameters>
{
public:
    OcaProperty observedProperty;
    double value1 = 2.2250738585072014e-308;
    double value2 = 1.7976931348623157e+308;
    bool flag = false;
    double value3 = 2.2250738585072014e-308;
    double value4 = 1.7976931348623157e+308;

    static constexpr auto Fields()
    {
        return std::make_tuple(
            OcaField(&OcaNumericObserverConstructionParameters::observedProperty,
                     "observedProperty"),
            OcaField(&OcaNumericObserverConstructionParameters::value1, "value1"),
            OcaField(&OcaNumericObserverConstructionParameters::value2, "value2"),
            OcaField(&OcaNumericObserverConstructionParameters::flag, "flag"),
            OcaField(&OcaNumericObserverConstructionParameters::value3, "value3"),
            OcaField(&OcaNumericObserverConstructionParameters::value4, "value4"));
    }
};
